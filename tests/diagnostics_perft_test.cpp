// Perft: exact leaf counts, the "perfttest" file reader and the result lines, end to end through the
// real binary; and Perft in-process against recorded counts and against a plain legal-move perft.
#include <gtest/gtest.h>

#include <sstream>

#include "board_support.h"
#include "perft_support.h"

namespace board_test {
namespace {

// The file's positions with small trees, through the real command: all six depths exact, totals
// summed, times never falling, speed only with a time.
TEST(PerftTestCommand, ExactCountsOfTheSuite) {
  std::vector<Recorded> positions;
  for (const char* name : {"perftsuite.epd", "perft-standard.txt"})
    for (const Recorded& r : ReadRecorded(name))
      if (r.counts.count(6) && r.counts.at(6) <= 2000000) positions.push_back(r);
  ASSERT_GE(positions.size(), 50u);
  std::string content;
  for (const Recorded& r : positions) content += r.line + "\n";
  TempDir dir;
  bool well_formed;
  const std::vector<Block> blocks = ParsePerftTest(RunPerftTest(dir, content), "perft.txt", &well_formed);
  EXPECT_TRUE(well_formed);
  ASSERT_EQ(blocks.size(), positions.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    EXPECT_EQ(b.echo, positions[i].line);
    ASSERT_EQ(b.lines.size(), 6u) << b.echo;
    uint64_t total = 0, last_time = 0;
    for (int d = 1; d <= 6; ++d) {
      const ResultLine& l = b.lines[d - 1];
      total += l.leaves;
      EXPECT_EQ(l.depth, d);
      EXPECT_EQ(l.leaves, positions[i].counts.at(d)) << b.echo << " depth " << d;
      EXPECT_EQ(l.total, total);
      EXPECT_GE(l.time, last_time);
      last_time = l.time;
      if (l.has_speed) {
        EXPECT_GT(l.time, 0u);
        EXPECT_LE(l.speed, l.leaves);
      }
      if (l.time == 0) {
        EXPECT_FALSE(l.has_speed);
      }
    }
  }
}

TEST(PerftTestCommand, FileReading) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> echoes;
    std::vector<uint64_t> depth1;  // leaves at depth 1 of each echoed position (0 when not run)
  };
  const std::string ep_line = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
  const std::string long_line = "4k3/8/8/8/8/8/8/4K3 w - - 0 1 " + std::string(1500, 'x');
  const Case cases[] = {
      {"side letter and castling letters up to the first '-'",
       "4k2r/8/8/8/8/8/8/4K3 b k - 0 1\n4k2r/8/8/8/8/8/8/4K3 b - k 0 1\n4k2r/8/8/8/8/8/8/4K3 w k - 0 1\n",
       {"4k2r/8/8/8/8/8/8/4K3 b k - 0 1", "4k2r/8/8/8/8/8/8/4K3 b - k 0 1", "4k2r/8/8/8/8/8/8/4K3 w k - 0 1"},
       {15, 14, 5}},
      {"the en passant field is not read: no e5d6", ep_line + "\n", {ep_line}, {6}},
      {"lines under 7 characters are skipped", "abc\n\n123456\n4k3/8/8/8/8/8/8/4K3 w - - 0 1\n",
       {"4k3/8/8/8/8/8/8/4K3 w - - 0 1"}, {5}},
      {"a byte 0xFF ends a line", "4k3/8/8/8/8/8/8/4K3 w - -\xFF" "4k3/8/8/8/8/8/8/3K4 w - -\n",
       {"4k3/8/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/3K4 w - -"}, {5, 5}},
      {"a byte 0xFF after a short line ends the file", "4k3/8/8/8/8/8/8/4K3 w - -\nab\xFF" "4k3/8/8/8/8/8/8/3K4 w\n",
       {"4k3/8/8/8/8/8/8/4K3 w - -"}, {5}},
      {"a last line without its line feed", "4k3/8/8/8/8/8/8/4K3 w - -\n4k3/8/8/8/8/8/8/3K4 w - -",
       {"4k3/8/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/3K4 w - -"}, {5, 5}},
      {"no '-' at all: read to the end of the line", "4k3/8/8/8/8/8/8/R3K3 w Q\n", {"4k3/8/8/8/8/8/8/R3K3 w Q"},
       {16}},
      {"over-long lines are cut at 999 characters", long_line + "\n4k3/8/8/8/8/8/8/3K4 w - -\n",
       {long_line.substr(0, 999), "4k3/8/8/8/8/8/8/3K4 w - -"}, {5, 5}},
      {"mate: no leaves at any depth", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1\n", {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1"},
       {0}},
      {"an en-passant square on the b file is no side letter", "4k3/8/8/1pP5/8/8/8/K7 w - b6 0 3\n",
       {"4k3/8/8/1pP5/8/8/8/K7 w - b6 0 3"}, {4}},
      {"castling letters the board does not back are dropped (no king on e1)", "1k6/8/8/8/8/8/8/R2K3R w KQ\n",
       {"1k6/8/8/8/8/8/8/R2K3R w KQ"}, {24}},
      {"a '-' inside the placement ends it: no White king, not run",
       "4k3/8/8/-8/8/8/8/4K3 w - - 0 1\n4k3/8/8/8/8/8/8/4K3 w - - 0 1\n",
       {"4k3/8/8/-8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"}, {0, 5}},
      {"other characters are ignored, men past the rank's end dropped",
       "9x9/PPPPPPPPPPPP/k/8/K w - -\nzzzzzzzzzzzzzz\n", {"9x9/PPPPPPPPPPPP/k/8/K w - -", "zzzzzzzzzzzzzz"},
       {35, 0}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    bool well_formed;
    const std::vector<Block> blocks = ParsePerftTest(RunPerftTest(dir, c.content), "perft.txt", &well_formed);
    EXPECT_TRUE(well_formed) << c.what;
    ASSERT_EQ(blocks.size(), c.echoes.size()) << c.what;
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].echo, c.echoes[i]) << c.what;
      const bool run = !blocks[i].lines.empty();
      if (c.depth1[i] == 0 && !run) continue;
      ASSERT_EQ(blocks[i].lines.size(), 6u) << c.what;
      EXPECT_EQ(blocks[i].lines[0].leaves, c.depth1[i]) << c.what;
      if (c.depth1[i] == 0) {
        for (const ResultLine& l : blocks[i].lines) EXPECT_EQ(l.leaves + l.total, 0u) << c.what;
      }
    }
  }
}

TEST(PerftTestCommand, MissingAndEmptyFiles) {
  TempDir dir;
  const std::string missing = RunEngine(dir.path(), "perfttest nosuchfile.txt\nquit\n");
  EXPECT_NE(missing.find("PerftTest: nosuchfile.txt\nSory! I cannot find or access to perfttest (nosuchfile.txt) \n"),
            std::string::npos);
  EXPECT_EQ(missing.find("Perft -  done"), std::string::npos);
  // A directory opens but reads as nothing: it is reported like a missing file.
  const std::string directory = RunEngine(dir.path(), "perfttest .\nquit\n");
  EXPECT_NE(directory.find("PerftTest: .\nSory! I cannot find or access to perfttest (.) \n"), std::string::npos);
  EXPECT_EQ(directory.find("Perft -  done"), std::string::npos);
  dir.Write("short.txt", "ab\ncdef\n\n");
  const std::string empty = RunEngine(dir.path(), "perfttest short.txt\nquit\n");
  EXPECT_NE(empty.find("PerftTest: short.txt\nPerft -  done\n"), std::string::npos);
}

// Positions the generators cannot trust are echoed with the reason and not run; the next line is.
TEST(PerftTestCommand, UnfitPositionsAreReportedAndPassedOver) {
  const struct {
    const char* line;
    const char* refusal;
  } cases[] = {
      {"4k3/8/8/8/8/8/4R3/4K3 w - -", "Illegal position (the side not to move is in check): not run"},
      {"4k3/4r3/8/8/8/8/8/4K3 b - -", "Illegal position (the side not to move is in check): not run"},
      {"8/8/8/8/8/8/8/4K3 w - -", "Illegal position (no black king): not run"},
      {"4k3/8/8/8/8/8/8/3KK3 w - -", "Illegal position (more than one king of a colour): not run"},
      {"3Pk3/8/8/8/8/8/8/4K3 w - -", "Illegal position (pawn on the first or last rank): not run"},
  };
  std::string content;
  for (const auto& c : cases) content += std::string(c.line) + "\n";
  content += "4k3/8/8/8/8/8/8/4K3 w - -\n";
  TempDir dir;
  bool well_formed;
  const std::vector<Block> blocks = ParsePerftTest(RunPerftTest(dir, content), "perft.txt", &well_formed);
  EXPECT_TRUE(well_formed);
  ASSERT_EQ(blocks.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(blocks[i].echo, cases[i].line);
    EXPECT_EQ(blocks[i].refusal, cases[i].refusal) << cases[i].line;
    EXPECT_TRUE(blocks[i].lines.empty()) << cases[i].line;
  }
  ASSERT_EQ(blocks.back().lines.size(), 6u);
  EXPECT_EQ(blocks.back().lines[0].leaves, 5u);
}

// "perft" runs depths 1 to 7 on the game position and leaves it as it was.
TEST(PerftCommand, GamePositionUnchanged) {
  TempDir dir;
  const std::string out = RunEngine(
      dir.path(), "edit\n#\nKe1\nNb1\nc\nKe8\n.\ntable\nall_moves\nperft\ntable\nall_moves\nquit\n", 120000);
  const size_t perft_at = out.find("\n1 8  8  time: ");
  ASSERT_NE(perft_at, std::string::npos) << out;
  const size_t done_at = out.find("Perft -  done\n");
  ASSERT_NE(done_at, std::string::npos);
  const std::string before = out.substr(0, perft_at + 1);
  const std::string after = out.substr(done_at + 14);
  const size_t table_at = before.find("\n\n");
  ASSERT_NE(table_at, std::string::npos);
  EXPECT_EQ(before.substr(before.size() - after.size()), after);
  EXPECT_NE(after.find("All 8 moves"), std::string::npos) << after;
  const uint64_t expected[7] = {8, 40, 400, 2692, 28858, 191827, 2188255};
  std::istringstream lines(out.substr(perft_at + 1, done_at - perft_at - 1));
  std::string line;
  uint64_t total = 0;
  for (int d = 1; d <= 7; ++d) {
    ASSERT_TRUE(std::getline(lines, line));
    total += expected[d - 1];
    const std::string head = std::to_string(d) + " " + std::to_string(expected[d - 1]) + "  " +
                             std::to_string(total) + "  time: ";
    EXPECT_EQ(line.substr(0, head.size()), head);
  }
  EXPECT_FALSE(std::getline(lines, line));
}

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
