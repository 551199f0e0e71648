// Perft end to end through the real binary: exact leaf counts, the "perfttest" file reader and the
// result lines, and "perft" on the game position. Perft in-process is in diagnostics_perft_counts_test.cpp.
#include <gtest/gtest.h>

#include <sstream>

#include "board_support.h"
#include "perft_support.h"

namespace board_test {
namespace {

// The file's positions with small trees, through the real command: all six depths exact, totals
// summed, times never falling, speed only with a time.
TEST(PerftTestCommand, ExactCountsOfTheSuite) {
  // Only positions with a recorded depth-6 count of at most two million leaves are kept, so all
  // six depths stay quick. The two files must yield at least 50 of them.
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
    // Blocks come in file order, one per line, so block i must echo the i-th kept line exactly.
    EXPECT_EQ(b.echo, positions[i].line);
    ASSERT_EQ(b.lines.size(), 6u) << b.echo;
    // total is the running sum of leaves that each result line must print: 20 then 400 leaves give
    // totals 20 and 420. The times must never fall from one depth to the next.
    uint64_t total = 0, last_time = 0;
    for (int d = 1; d <= 6; ++d) {
      const ResultLine& l = b.lines[d - 1];
      total += l.leaves;
      EXPECT_EQ(l.depth, d);
      EXPECT_EQ(l.leaves, positions[i].counts.at(d)) << b.echo << " depth " << d;
      EXPECT_EQ(l.total, total);
      EXPECT_GE(l.time, last_time);
      last_time = l.time;
      // A printed speed needs a positive time and never exceeds that depth's leaves; a zero time
      // must come without a speed.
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
  // White has five king moves and e5-e6. The en passant field is not read, so e5xd6 is not
  // generated and depth 1 counts 6 rather than 7.
  const std::string ep_line = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
  // 1500 x characters follow the fields. The reader keeps the first 999 and drops the rest, so the
  // echo is that prefix and the next echo is the following position, not the tail.
  const std::string long_line = "4k3/8/8/8/8/8/8/4K3 w - - 0 1 " + std::string(1500, 'x');
  // In the first case Black has five king moves, nine rook moves and O-O, 15 in all. The same line
  // with 'k' after the '-' loses castling (14), and White to move has only its five king moves.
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
      // A position expected to be unrun that printed no result lines is passed over. One expected
      // at 0 but run, as the mate is, must still print six lines.
      if (c.depth1[i] == 0 && !run) continue;
      ASSERT_EQ(blocks[i].lines.size(), 6u) << c.what;
      EXPECT_EQ(blocks[i].lines[0].leaves, c.depth1[i]) << c.what;
      if (c.depth1[i] == 0) {
        // Both counts are unsigned, so their sum is zero only when leaves and total are both zero
        // at every depth.
        for (const ResultLine& l : blocks[i].lines) EXPECT_EQ(l.leaves + l.total, 0u) << c.what;
      }
    }
  }
}

TEST(PerftTestCommand, MissingAndEmptyFiles) {
  TempDir dir;
  // The checks search the whole output. A missing file or a directory prints the refusal and never
  // reaches "Perft -  done", while a file of lines under 7 characters reads as empty and is done
  // straight after its heading.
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
  // A sound bare-kings line follows the refusals to show that a refused line does not stop the
  // next one from being run.
  content += "4k3/8/8/8/8/8/8/4K3 w - -\n";
  TempDir dir;
  bool well_formed;
  const std::vector<Block> blocks = ParsePerftTest(RunPerftTest(dir, content), "perft.txt", &well_formed);
  EXPECT_TRUE(well_formed);
  // There is one block per input line. Each refused line is echoed with its reason and no results,
  // and the last runs all six depths with White's five king moves at depth 1.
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
  // The edit script builds White king e1 and knight b1 against Black king e8, the 1N2K3 position
  // counted in process. The board and move list are printed both before and after perft.
  const std::string out = RunEngine(
      dir.path(), "edit\n#\nKe1\nNb1\nc\nKe8\n.\ntable\nall_moves\nperft\ntable\nall_moves\nquit\n", 120000);
  const size_t perft_at = out.find("\n1 8  8  time: ");
  ASSERT_NE(perft_at, std::string::npos) << out;
  const size_t done_at = out.find("Perft -  done\n");
  ASSERT_NE(done_at, std::string::npos);
  const std::string before = out.substr(0, perft_at + 1);
  // 14 is the length of "Perft -  done\n", so after starts just past the done line. It must equal
  // the end of before, which shows the board and the 8 moves printed the same after perft as
  // before it.
  const std::string after = out.substr(done_at + 14);
  const size_t table_at = before.find("\n\n");
  ASSERT_NE(table_at, std::string::npos);
  EXPECT_EQ(before.substr(before.size() - after.size()), after);
  EXPECT_NE(after.find("All 8 moves"), std::string::npos) << after;
  const uint64_t expected[7] = {8, 40, 400, 2692, 28858, 191827, 2188255};
  // The slice holds only the result lines, each starting with depth, leaves and running total, as
  // in "2 40  48  time: " at depth 2.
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

}  // namespace
}  // namespace board_test
