#!/usr/bin/env python3
"""Plays Stockfish against itself at a short move time and writes the games as PGN.

Used to make tests/data/selfplay.pgn, the real-game input of the "createbook" tests:
    python3 scripts/selfplay_pgn.py 240 > /tmp/raw.pgn
    /usr/games/pgn-extract -Wsan -s /tmp/raw.pgn > tests/data/selfplay.pgn
Needs /usr/games/stockfish and /usr/games/pgn-extract (Debian packages stockfish, pgn-extract).
Moves are written in coordinate notation; pgn-extract turns them into short algebraic notation.
The first plies are drawn among Stockfish's near-best moves so that the openings vary, and each side
gets a random skill level so that many games are decided.
"""
import random
import sys
from concurrent.futures import ThreadPoolExecutor

from uci_engine import UciEngine

MOVETIME_MS = 15
RANDOM_PLIES = 10
MAX_PLIES = 100


class Engine(UciEngine):
    def __init__(self, skill):
        super().__init__()
        self.send("setoption name Threads value 1")
        self.send("setoption name Hash value 16")
        self.send("setoption name Skill Level value %d" % skill)
        self.send("ucinewgame")
        self.send("isready")
        self.wait("readyok")

    def think(self, moves, multipv):
        self.send("setoption name MultiPV value %d" % multipv)
        self.send("position startpos moves " + " ".join(moves) if moves else "position startpos")
        self.send("go movetime %d" % MOVETIME_MS)
        lines = self.wait("bestmove")
        best = lines[-1].split()[1]
        scores = {}  # multipv index -> (score for side to move, move)
        for line in lines:
            w = line.split()
            if "score" not in w:
                continue
            k = int(w[w.index("multipv") + 1]) if "multipv" in w else 1
            kind, val = w[w.index("score") + 1], int(w[w.index("score") + 2])
            score = val if kind == "cp" else (100000 - abs(val)) * (1 if val > 0 else -1)
            if kind == "mate" and val == 0:
                score = -100000
            scores[k] = (score, w[w.index("pv") + 1] if "pv" in w else None)
        return best, scores


def play(seed):
    rng = random.Random(seed)
    engines = [Engine(rng.randint(2, 20)), Engine(rng.randint(2, 20))]
    moves, result, lopsided = [], "1/2-1/2", 0
    while len(moves) < MAX_PLIES:
        multipv = 4 if len(moves) < RANDOM_PLIES else 1
        best, scores = engines[len(moves) % 2].think(moves, multipv)
        if best == "(none)":
            top = scores.get(1, (0, None))[0]
            if top <= -100000:  # mated
                result = "0-1" if len(moves) % 2 == 0 else "1-0"
            break
        score = scores.get(1, (0, best))[0]
        if multipv > 1:
            near = [m for s, m in scores.values() if m and s >= score - 40]
            best = rng.choice(near) if near else best
        lopsided = lopsided + 1 if abs(score) >= 900 else 0
        if lopsided >= 4 and len(moves) >= 40:
            white_to_move = len(moves) % 2 == 0
            result = "1-0" if (score > 0) == white_to_move else "0-1"
            break
        moves.append(best)
    for eng in engines:
        eng.close()
    return moves, result


def main():
    games = int(sys.argv[1]) if len(sys.argv) > 1 else 240
    with ThreadPoolExecutor(max_workers=6) as pool:
        results = list(pool.map(play, range(games)))
    for n, (moves, result) in enumerate(results, 1):
        print('[Event "selfplay"]\n[Round "%d"]\n[White "sf"]\n[Black "sf"]\n[Result "%s"]\n' % (n, result))
        print(" ".join(moves) + " " + result + "\n")


if __name__ == "__main__":
    main()
