// "evaltest" and "qevaltest" end to end through the engine binary. The position set-up of the
// symmetry test is a unit test in diagnostics_evaltest_set_up_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/text_lines.h"

namespace {

using brivane_test::CountPrefix;
using brivane_test::RunEngine;
using brivane_test::SplitLines;
using brivane_test::TempDir;

const std::string kData = BRIVANE_TEST_DATA;

// The command's output: the lines from its heading on, up to the end of the run.
std::vector<std::string> RunCommand(const TempDir& dir, const std::string& command) {
  const std::string out = RunEngine(dir.path(), command + "\nquit\n", 60000);
  const std::size_t start = out.find("Testing Evaluate function: ");
  EXPECT_NE(start, std::string::npos) << out;
  return start == std::string::npos ? std::vector<std::string>{} : SplitLines(out.substr(start));
}

TEST(EvalTest, PositionsFromPlayAreSymmetric) {
  // About 2400 placements from Stockfish self-play (scripts/eval_positions.py), all phases.
  TempDir dir;
  for (const char* command : {"evaltest", "qevaltest"}) {
    SCOPED_TRACE(command);
    const auto lines = RunCommand(dir, std::string(command) + " " + kData + "/eval-positions.txt");
    ASSERT_EQ(lines.size(), 2u) << lines.back();
    EXPECT_EQ(lines[0], "Testing Evaluate function: " + kData + "/eval-positions.txt");
    EXPECT_EQ(lines[1], "Ok!");
  }
}

TEST(EvalTest, TrappedBishopsOnBothSidesAreTheOnlyAsymmetry) {
  // Ten positions (and two short lines): two hold a trapped bishop of each colour at once, where
  // only the first matching case counts; the others (one trapped bishop, side letters, a last line
  // without a line end) pass.
  TempDir dir;
  const std::string file = kData + "/eval-trapped-bishop.txt";
  const auto lines = RunCommand(dir, "evaltest " + file);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Testing Evaluate function: " + file);
  EXPECT_EQ(CountPrefix(lines, "Position: "), 2);
  EXPECT_EQ(CountPrefix(lines, "ERROR!"), 2);
  EXPECT_EQ(lines[lines.size() - 2], "Fail!");
  EXPECT_EQ(lines.back(), "Erros: 2/10");

  // The first report, in order: the line, the board, its value, the mirror's board, its value.
  ASSERT_EQ(lines[1], "Position: 4k3/B7/1p6/8/8/6P1/7b/4K3 w - - 0 1");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], ". . . . k . . . ");
  EXPECT_EQ(lines[4], "B . . . . . . . ");
  EXPECT_EQ(lines[10], ". . . . K . . . ");
  EXPECT_EQ(lines[11].rfind("WPawns: ", 0), 0u);
  EXPECT_EQ(lines[23], "Kol_figur  is  6");
  EXPECT_EQ(lines[24], "Evaluate: 130");
  EXPECT_EQ(lines[25], "");
  EXPECT_EQ(lines[26], ". . . . k . . . ");
  EXPECT_EQ(lines[27], ". . . . . . . B ") << "the mirror keeps the files";
  EXPECT_EQ(lines[31], ". P . . . . . . ");
  EXPECT_EQ(lines[47], "Evaluate: -130");
  EXPECT_EQ(lines[48], "ERROR!");
  EXPECT_EQ(lines[49], "Position: 4k3/7B/6p1/8/8/1P6/b7/4K3");
}

TEST(EvalTest, MissingEmptyAndUnreadableFiles) {
  TempDir dir;
  dir.Write("empty.txt", "");
  dir.Write("short.txt", "\n8/8/8\nabc\r\n\n");
  struct Case {
    std::string file;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"nosuch.txt", {"Testing Evaluate function: nosuch.txt", "Sory! I cannot find or access to test!nosuch.txt"}},
      {"empty.txt", {"Testing Evaluate function: empty.txt", "Ok!"}},
      {"short.txt", {"Testing Evaluate function: short.txt", "Ok!"}},
      // A directory opens on some systems but cannot be read.
      {".", {"Testing Evaluate function: .", "Sory! I cannot find or access to test!."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(RunCommand(dir, "evaltest " + c.file), c.expected);
  }
}

TEST(EvalTest, MalformedPlacementsAreReportedNotScored) {
  TempDir dir;
  const std::string long_rank = "4k3/" + std::string(40, 'Q') + "/8/8/8/8/8/4K3";
  const std::string garbage(3000, 'x');  // cut to 999 characters by the reader
  dir.Write("bad.txt", "8/8/8/8/8/8/8/8\n"              // no kings
                       "4k3/8/8/8/8/8/8/4K3/8/8/QQQQ\n"  // more than eight ranks
                       + long_rank + "\n" + garbage + "\n"
                       "4k3/8/8/8/8/8/8/4K3\n");
  for (const char* command : {"evaltest", "qevaltest"}) {
    SCOPED_TRACE(command);
    const auto lines = RunCommand(dir, std::string(command) + " bad.txt");
    EXPECT_EQ(CountPrefix(lines, "Not a position (no white king): not scored"), 2);  // no kings, garbage
    EXPECT_EQ(CountPrefix(lines, "Not a position (men beyond the board's edge): not scored"), 1);
    // The long rank keeps its first eight queens, on the seventh rank: the Black king stands in check.
    EXPECT_EQ(CountPrefix(lines, "Not a position (the side not to move is in check): not scored"), 1);
    EXPECT_EQ(CountPrefix(lines, "ERROR!"), 0);
    // Refused positions are no asymmetry: the verdict counts real mismatches only.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Ok!");
    EXPECT_EQ(lines.back(), "Not scored: 4/5");
  }
}

TEST(EvalTest, PositionsTheSearchCannotTrustAreCountedApart) {
  // Black is in check with White to move (a king that could be taken), a pawn on the last rank; one
  // sound position between them.
  TempDir dir;
  dir.Write("unfit.txt", "8/5kp1/1p4P1/1pnp3p/7P/1P5B/r7/7K\n"
                         "4k3/8/8/8/8/8/8/4K3 w - -\n"
                         "3Pk3/8/8/8/8/8/8/4K3\n");
  for (const char* command : {"evaltest", "qevaltest"}) {
    SCOPED_TRACE(command);
    const auto lines = RunCommand(dir, std::string(command) + " unfit.txt");
    EXPECT_EQ(CountPrefix(lines, "Not a position (the side not to move is in check): not scored"), 1);
    EXPECT_EQ(CountPrefix(lines, "Not a position (pawn on the first or last rank): not scored"), 1);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Ok!");
    EXPECT_EQ(lines.back(), "Not scored: 2/3");
  }
}

}  // namespace
