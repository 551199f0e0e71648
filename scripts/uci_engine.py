"""A UCI engine (Stockfish by default) as a child process, for the scripts that make test data."""
import subprocess

STOCKFISH = "/usr/games/stockfish"


class UciEngine:
    def __init__(self, path=STOCKFISH):
        self.p = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")

    def send(self, line):
        self.p.stdin.write(line + "\n")

    def wait(self, prefix):
        """The lines (without their line ends) up to the first that starts with prefix, that one included."""
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise RuntimeError("engine ended")
            line = line.rstrip("\n")
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def close(self):
        self.send("quit")
        self.p.wait()
