#!/usr/bin/env python3
"""Writes positions from real play for the evaluation symmetry test, one FEN placement per line.

Stockfish plays itself at reduced skill and a tiny time per move after a few random opening plies,
so the games reach every phase (openings, middle games, lopsided and bare-king endings). A sample of
the positions with White to move is kept, duplicates dropped.

    scripts/eval_positions.py COUNT SEED > tests/data/eval-positions.txt
"""
import random
import sys

from uci_engine import UciEngine


class Engine(UciEngine):
    def set_position(self, moves):
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))

    def legal_moves(self, moves):
        self.set_position(moves)
        self.send("go perft 1")
        out = self.wait("Nodes searched")
        return [l.split(":")[0] for l in out if ":" in l and not l.startswith("Nodes")]

    def fen(self, moves):
        self.set_position(moves)
        self.send("d")
        for l in self.wait("Checkers"):
            if l.startswith("Fen: "):
                return l[5:]
        raise RuntimeError("no fen")

    def best(self, moves, movetime):
        self.set_position(moves)
        self.send("go movetime %d" % movetime)
        out = self.wait("bestmove")
        word = out[-1].split()[1]
        return None if word == "(none)" else word


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 2400
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    engine = Engine()
    seen = set()
    result = []
    while len(result) < count:
        engine.send("setoption name Skill Level value %d" % rng.randint(0, 12))
        engine.send("ucinewgame")
        moves = []
        for _ in range(rng.randint(2, 8)):
            legal = engine.legal_moves(moves)
            if not legal:
                break
            moves.append(rng.choice(legal))
        # Keep fewer early positions so that endings get their share.
        while len(moves) < 260 and len(result) < count:
            keep = 0.25 if len(moves) < 30 else 0.6
            # White to move only: the test scores every placement with White to move, so Black
            # must not stand in check.
            if len(moves) % 2 == 0 and rng.random() < keep:
                placement = engine.fen(moves).split()[0]
                if placement not in seen:
                    seen.add(placement)
                    result.append(placement)
            move = engine.best(moves, 2)
            if move is None:
                break
            moves.append(move)
            placement = engine.fen(moves).split()[0]
            if sum(c.isalpha() for c in placement) <= 2:
                break
    engine.close()
    for placement in result:
        print(placement)


if __name__ == "__main__":
    main()
