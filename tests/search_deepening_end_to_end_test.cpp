// The two loops the product runs through the iterative-deepening driver, pinned end to end on the
// real binary: the engine's move with aspiration windows and silent fail lows, the EPD runner with a
// full window and times in milliseconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace search_test {
namespace {

using brivane_test::EngineProcess;
using brivane_test::TempDir;

// A thinking line without its time field, the only one that depends on the clock.
std::string WithoutTime(const std::string& line) {
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
  const std::size_t third = second == std::string::npos ? second : line.find(' ', second + 1);
  if (third == std::string::npos) return line;
  return line.substr(0, second) + " T" + line.substr(third);
}

bool IsThinkingLine(const std::string& line) {
  return !line.empty() && line[0] >= '1' && line[0] <= '9' && line.find(' ') != std::string::npos &&
         line.rfind("1. ", 0) != 0;
}

// The lines both loops printed before they shared the driver; the times are left out.
TEST(Deepening, EngineMoveThinkingLinesAndNodes) {
  TempDir dir;
  EngineProcess engine(dir.path());
  brivane_test::StartUp(engine);
  engine.Send("new\nsd 7\nforce\ne2e4\ne7e5\ng1f3\nb8c6\nf1b5\na7a6\ngo\n");
  std::vector<std::string> thoughts;
  std::string line;
  while (engine.ReadLine(line, 30000)) {
    if (line.rfind("move ", 0) == 0) break;
    if (IsThinkingLine(line)) thoughts.push_back(WithoutTime(line));
  }
  EXPECT_EQ(line, "move b5c6 ");
  // Depths 4 and 6 fail low first (score 83 to 30, 24 to 4): the re-searches print nothing but
  // count their nodes.
  const std::vector<std::string> expected = {
      "1 83 T 92 b5c6 d7c6 f3e5 ",
      "2 83 T 507 b5c6 d7c6 f3e5 ",
      "3 83 T 826 b5c6 d7c6 f3e5 ",
      "4 30 T 3156 b5c6 d7c6 f3e5 g8f6 ",
      "5 24 T 11951 b5d3 g8f6 b1c3 d8e7 d1e2 ",
      "6 4 T 30278 b5c6 d7c6 b1c3 c8g4 h2h3 g4h5 ",
      "7 14 T 66991 b5c6 d7c6 b1c3 f8c5 d1e2 d8e7 d2d3 ",
  };
  EXPECT_EQ(thoughts, expected);
  engine.Send("quit\n");
}

TEST(Deepening, EpdRunnerThinkingLinesAndNodes) {
  TempDir dir;
  dir.Write("pin.epd", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - bm Bb5; id \"a\";\n");
  EngineProcess engine(dir.path());
  brivane_test::StartUp(engine);
  // A budget no machine spends before depth 7; a word on standard input then ends the search.
  engine.Send("epdtest pin.epd 600\n");
  std::vector<std::string> thoughts;
  std::string line;
  bool started = false;
  while (engine.ReadLine(line, 30000)) {
    if (line.rfind("move: ", 0) == 0) break;
    if (line == "Start...") started = true;
    if (started && IsThinkingLine(line)) {
      thoughts.push_back(WithoutTime(line));
      if (thoughts.size() == 7) engine.Send("quit\n");
    }
  }
  EXPECT_EQ(line.substr(0, 17), "move: b1c3 Error ");
  // A line of depth 8 may still come in before the word is seen.
  const std::vector<std::string> expected = {
      "1 53 T 29 b1c3 ",
      "2 0 T 225 b1c3 g8f6 ",
      "3 31 T 743 b1c3 g8f6 d1e2 ",
      "4 0 T 4418 b1c3 g8f6 d1e2 d8e7 ",
      "5 25 T 9797 b1c3 g8f6 f1d3 d8e7 d1e2 ",
      "6 4 T 44642 b1c3 g8f6 d2d4 e5d4 f3d4 d8e7 ",
      "7 28 T 142412 b1c3 g8f6 d2d4 e5d4 f3d4 d8e7 d1d3 ",
  };
  ASSERT_GE(thoughts.size(), expected.size());
  thoughts.resize(expected.size());
  EXPECT_EQ(thoughts, expected);
}

}  // namespace
}  // namespace search_test
