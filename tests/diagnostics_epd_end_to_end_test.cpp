// "epdtest" / "test" through the real binary. Only outcomes that do not depend on the clock: missing
// files, single-move positions (never searched), 0 seconds (no iteration ends) and the first
// iterations of a search, which take a few milliseconds of its second.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_process.h"

namespace {

using brivane_test::EngineProcess;
using brivane_test::RunEngine;
using brivane_test::TempDir;

std::string After(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  return at == std::string::npos ? "" : text.substr(at);
}

TEST(EpdEndToEnd, MissingFileUnderEitherCommandWord) {
  for (const char* command : {"epdtest", "test", "EpdTest"}) {
    TempDir dir;
    const std::string out = RunEngine(dir.path(), std::string(command) + " nothere.epd 2\nquit\n");
    EXPECT_NE(out.find("EPD-Test: nothere.epd\nTime:2\n\nCan't find test nothere.epd\n"), std::string::npos)
        << command << "\n" << out;
    EXPECT_EQ(out.find("Total: "), std::string::npos) << command;
  }
}

TEST(EpdEndToEnd, AllSolvedRunIsLoggedAndLeavesTheGameAlone) {
  TempDir dir;
  // White's only move is Kg1; Black's only move is Kxg7 (the queen is protected by nothing else).
  dir.Write("suite.epd",
            "7k/8/8/8/8/8/r7/7K w - - bm Kg1; id \"one\";\n"
            "7k/6Q1/8/8/8/8/8/K7 b - - bm Kxg7; id \"two\";\n");
  const std::string out = RunEngine(dir.path(), "epdtest suite.epd 1\ntable\nquit\n");
  EXPECT_NE(out.find("\n1 7k/8/8/8/8/8/r7/7K w - - bm Kg1; id \"one\";\n"), std::string::npos) << out;
  EXPECT_NE(out.find("move: h1g1 Ok Speed: 0 KNodes/sec\n"), std::string::npos) << out;
  EXPECT_NE(out.find("move: h8g7 Ok Speed: 0 KNodes/sec\n"), std::string::npos) << out;
  const std::string summary =
      "Total: 2\nSolutions: 2\nErrors: 0\nMaxSpeed: 0 KNodes/sec\nMinSpeed: 0 KNodes/sec\n"
      "Speed: 0 KNodes/sec\nSolitions\n1 2 \n\nNoSolitions\n\n";
  EXPECT_NE(out.find(summary), std::string::npos) << out;
  EXPECT_NE(dir.Read("brivane.log").find(summary), std::string::npos);

  // "table" after the run shows the game's start position, not the last test position.
  const std::string table = After(out, "NoSolitions");
  EXPECT_NE(table.find("r n b q k b n r \np p p p p p p p \n"), std::string::npos) << table;
  EXPECT_NE(table.find("xywK= 95\nxybK= 25\n"), std::string::npos) << table;
}

TEST(EpdEndToEnd, ZeroSecondsPlaysTheFirstGeneratedMove) {
  TempDir dir;
  dir.Write("suite.epd", "4k3/8/8/8/8/8/8/R3K3 w - - bm Ra8+;\n");
  const std::string out = RunEngine(dir.path(), "epdtest suite.epd 0\nquit\n");
  EXPECT_NE(out.find("Time:0\n"), std::string::npos);
  // The move list is printed first; its entry 1 is the move chosen, with no iteration line between.
  const std::string list = After(out, "1. ");
  ASSERT_GE(list.size(), 7u) << out;
  const std::string first = list.substr(3, 5);  // "a1a2 " or whichever move the generator puts first
  EXPECT_NE(out.find("Start...\nmove: " + first), std::string::npos) << out;
  EXPECT_NE(out.find("Total: 1\n"), std::string::npos);
}

TEST(EpdEndToEnd, GarbageFileNeverCrashes) {
  TempDir dir;
  std::string garbage;
  garbage += std::string(5000, 'K') + "\n";                             // over-long placement
  garbage += "QQQQQQQQQQQQ/kkkk/" + std::string(40, '/') + "pppp w\n";   // kings and ranks galore
  garbage += "4k3/8/8/8/8/8/8/4K3 w - - bm " + std::string(300, 'x') + std::string(200, ' ') + "\n";
  garbage += "\x01\x02\x03\x04\x05\x06\x07\x08\x09\n";
  garbage += "7k/8/8/8/8/8/r7/7K w - - bm Kg1;";                        // no line end at the end
  dir.Write("junk.epd", garbage);
  const std::string out = RunEngine(dir.path(), "epdtest junk.epd 0\nprotover 2\nquit\n");
  EXPECT_NE(out.find("Total: 5\nSolutions: 1\nErrors: 4\n"), std::string::npos) << After(out, "Total");
  EXPECT_NE(out.find("NoSolitions\n1 2 3 4 \n"), std::string::npos);
  EXPECT_NE(out.find("feature done=1"), std::string::npos);  // the loop goes on afterwards
}

// A refused position has no speed: the figures are those of the searched one alone. Input stays open,
// as waiting input would stop the search.
TEST(EpdEndToEnd, RefusedPositionsStayOutOfTheSpeeds) {
  TempDir dir;
  dir.Write("suite.epd",
            "8/8/8/8/8/8/8/4K3 w - - bm Kd1;\n"     // no black king: refused
            "7k/8/8/8/8/8/8/K7 w - - bm Kb2;\n");  // searched for the second
  EngineProcess engine(dir.path());
  engine.Send("epdtest suite.epd 1\n");
  ASSERT_NE(engine.WaitFor("NoSolitions", 20000), "");
  auto speed = [&](const std::string& prefix) {
    for (const std::string& line : engine.lines())
      if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size());
    ADD_FAILURE() << "no line " << prefix;
    return -1ll;
  };
  const long long highest = speed("MaxSpeed: ");
  EXPECT_GT(highest, 0);
  EXPECT_EQ(speed("MinSpeed: "), highest);
  EXPECT_EQ(speed("Speed: "), highest);  // the average (the position lines start with "move: ")
}

// Every position starts with an empty table: the same position searched second, after the table was
// filled by its first search, counts the same nodes in its first iterations.
TEST(EpdEndToEnd, EachPositionSearchesAsIfFirst) {
  TempDir dir;
  const std::string position = "5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - - bm Rg3;\n";
  dir.Write("suite.epd", position + position);
  EngineProcess engine(dir.path());
  engine.Send("epdtest suite.epd 1\n");  // input stays open: it would stop the searches
  ASSERT_NE(engine.WaitFor("NoSolitions", 30000), "");
  // Per position, its iteration lines up to depth 5 (deeper ones depend on the clock) without their
  // times: "depth score ms nodes line".
  std::vector<std::vector<std::string>> searches;
  bool searching = false;
  for (const std::string& line : engine.lines()) {
    if (line == "Start...") {
      searches.emplace_back();
      searching = true;
      continue;
    }
    if (line.rfind("move: ", 0) == 0) searching = false;
    const int depth = std::atoi(line.c_str());
    if (!searching || depth > 5) continue;
    const std::size_t score_end = line.find(' ', line.find(' ') + 1);
    const std::size_t ms_end = line.find(' ', score_end + 1);
    ASSERT_NE(ms_end, std::string::npos) << line;
    searches.back().push_back(line.substr(0, score_end) + line.substr(ms_end));
  }
  ASSERT_EQ(searches.size(), 2u);
  ASSERT_EQ(searches[0].size(), 5u);
  EXPECT_EQ(searches[1], searches[0]);
}

// Files that cannot be read, a directory among them, end the command with its message and no summary.
TEST(EpdEndToEnd, UnreadableFilesAreReported) {
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("suite.epd")));
  for (const char* name : {"suite.epd", "missing.epd"}) {
    SCOPED_TRACE(name);
    const std::string out = RunEngine(dir.path(), std::string("epdtest ") + name + " 1\nprotover 2\nquit\n");
    EXPECT_NE(out.find(std::string("Can't find test ") + name + "\n"), std::string::npos);
    EXPECT_EQ(out.find("Total:"), std::string::npos);
    EXPECT_NE(out.find("feature done=1"), std::string::npos);
  }
}

}  // namespace
