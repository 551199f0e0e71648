// Perft in-process against recorded counts, counts from an independent engine and a plain
// legal-move perft.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board_support.h"
#include "perft_support.h"

namespace board_test {
namespace {

// A perft that finds legal moves by making each candidate on a copy and testing the king: slow and
// plain, an independent check of Perft's legality shortcuts.
uint64_t PlainPerft(Table t, int depth) {
  MoveList list;
  t.GenLegalMoves(t.side, &list);
  if (depth == 1) return static_cast<uint64_t>(list.count);
  uint64_t n = 0;
  for (int i = 1; i <= list.count; ++i) {
    Table c = t;
    c.MakeMove(list.moves[i].posFrom, list.moves[i].posTo, list.moves[i].posInfo);
    c.side ^= 1;
    n += PlainPerft(c, depth - 1);
  }
  return n;
}

class PerftInProcess : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

// Every position of both files, as the file reader sees it (no en passant at the root), to the deepest
// recorded depth of at most a million leaves; the position is unchanged afterwards.
TEST_F(PerftInProcess, RecordedCounts) {
  int checked = 0;
  for (const char* name : {"perftsuite.epd", "perft-standard.txt"}) {
    for (const Recorded& r : ReadRecorded(name)) {
      int depth = 0;
      for (const auto& [d, n] : r.counts)
        if (n <= 1000000) depth = std::max(depth, d);
      ASSERT_GT(depth, 0) << r.line;
      Table t = FromFen(r.line.substr(0, r.line.find(';')));
      const Table before = t;
      EXPECT_EQ(Perft(&t, depth), r.counts.at(depth)) << r.line << " depth " << depth;
      EXPECT_EQ(TableDifference(t, before), "") << r.line;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 126 + 7);
}

// Positions of real play and special cases, with counts from an independent engine; en passant,
// promotions and castling arise inside the trees.
TEST_F(PerftInProcess, IndependentCounts) {
  struct Case {
    const char* fen;
    std::vector<uint64_t> counts;  // depths 1, 2, ...
  };
  const Case cases[] = {
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", {27, 835, 24079, 750862}},
      {"r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 8", {37, 1156, 41714}},
      {"8/5pk1/6p1/1p1P3p/1P2P2P/5KP1/8/8 w - - 0 40", {8, 72, 678, 5000, 48237}},
      {"8/8/8/8/k2p3R/8/4P3/4K3 w - - 0 1", {17, 88, 1556, 10908, 197099}},
      {"8/P1P2k2/8/8/8/8/2p2p1p/4K3 w - - 0 1", {4, 72, 841, 15857, 226874}},
      {"r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", {26, 1141, 27826}},
      {"8/2k1p3/3pP3/3P2K1/8/8/8/8 w - - 0 1", {7, 35, 210, 1091, 7028}},
      {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", {30, 678, 20729}},
      {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", {8, 40, 400, 2692, 28858}},
  };
  for (const Case& c : cases) {
    Table t = FromFen(c.fen);
    for (size_t d = 1; d <= c.counts.size(); ++d)
      EXPECT_EQ(Perft(&t, static_cast<int>(d)), c.counts[d - 1]) << c.fen << " depth " << d;
  }
}

// Perft's shortcuts (pin test through the from-square, evasion filter, full test for king moves and
// en passant) must agree with making every candidate and testing the king. In the last position
// d4xe3 en passant takes the pawn that blocks the bishop's diagonal to h7, a line that does not pass
// d4, so the pin test through the from-square alone would count it.
TEST_F(PerftInProcess, AgreesWithPlainLegalMoves) {
  const char* const fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "8/8/3k4/8/2pPp3/8/8/3QK3 b - d3 0 1",
      "8/8/8/2k5/3pP3/8/8/4K2B b - e3 0 1",
      "8/7k/8/8/3pP3/8/2B5/4K3 b - e3 0 1",
  };
  for (const char* fen : fens) {
    for (int depth = 1; depth <= 3; ++depth) {
      Table t = FromFen(fen);
      EXPECT_EQ(Perft(&t, depth), PlainPerft(t, depth)) << fen << " depth " << depth;
    }
  }
}

// The fields of a test line after the placement: side and castling letters wherever they stand in the
// first two fields, a later side letter overriding; nothing from the first '-' on, and no en passant.
TEST_F(PerftInProcess, TestLineFields) {
  struct Case {
    const char* line;
    int side, rights;
  };
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", 1, WHITE_OO | WHITE_OOO | BLACK_OO | BLACK_OOO},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kb", 1, WHITE_OO},
      {"r3k2r/8/8/8/8/8/8/R3K2R Kqw", 0, WHITE_OO | BLACK_OOO},
      {"r3k2r/8/8/8/8/8/8/R3K2R w K b6 Q", 0, WHITE_OO},
      {"r3k2r/8/8/8/8/8/8/R3K2R  b  -KQ", 1, 0},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 0, 0},
  };
  for (const Case& c : cases) {
    Table t;
    EXPECT_EQ(SetUpPerftPosition(c.line, &t), nullptr) << c.line;
    EXPECT_EQ(t.side, c.side) << c.line;
    EXPECT_EQ(t.castle_rights, c.rights) << c.line;
    EXPECT_EQ(t.ep_flag, 0) << c.line;
  }
}

TEST_F(PerftInProcess, DepthZeroCountsOneLeaf) {
  Table t = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(Perft(&t, 0), 1u);
}

}  // namespace
}  // namespace board_test
