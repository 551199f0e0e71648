// The book in the running engine: start-up messages, book moves, the hint, and "createbook" on a
// real PGN file whose lines the next start plays from.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_process.h"
#include "support/text_lines.h"

namespace brivane_test {
namespace {

std::string ReadData(const std::string& name) {
  std::ifstream f(std::string(BRIVANE_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Sends text and returns the lines up to and including the engine's next "move " line.
std::vector<std::string> UntilMove(EngineProcess& engine, const std::string& text) {
  engine.Send(text);
  std::vector<std::string> out;
  std::string line;
  while (engine.ReadLine(line, 20000)) {
    out.push_back(line);
    if (line.rfind("move ", 0) == 0) return out;
  }
  ADD_FAILURE() << "no move after: " << text;
  return out;
}

// Sends text then "protover 2" and returns the lines printed before the feature lines.
std::vector<std::string> UntilBarrier(EngineProcess& engine, const std::string& text) {
  engine.Send(text + "protover 2\n");
  std::vector<std::string> out;
  std::string line;
  while (engine.ReadLine(line, 20000)) {
    if (line.rfind("feature myname=", 0) == 0) {
      while (line != "feature done=1" && engine.ReadLine(line, 20000)) {
      }
      return out;
    }
    out.push_back(line);
  }
  ADD_FAILURE() << "no barrier after: " << text;
  return out;
}

bool IsCandidateLine(const std::string& line) {
  // "N move  weight ": number, blank, four-character move and its blank, blank, weight, blank.
  std::stringstream ss(line);
  int n = 0, weight = 0;
  std::string move;
  return (ss >> n >> move >> weight) && line.size() >= 4 && line.substr(line.size() - 1) == " " &&
         line.find(" " + move + "  ") != std::string::npos;
}

TEST(BookEngine, StartUpMessages) {
  struct Case {
    bool white, black;
    std::vector<std::string> present, absent;
  } cases[] = {
      {true, true, {"Loading white book...", "Loading black book..."}, {"Book for white side is missing!"}},
      {false, false, {"Book for white side is missing!", "Book for black side is missing!"}, {"Loading white book..."}},
      {true, false, {"Book for black side is missing!"}, {"Book for white side is missing!", "Loading white book..."}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.white) dir.Write("bwhite", "");
    if (c.black) dir.Write("bblack", "");
    const std::vector<std::string> out = SplitLines(RunEngine(dir.path(), "quit\n"));
    for (const auto& l : c.present) EXPECT_TRUE(Contains(out, l)) << l;
    for (const auto& l : c.absent) EXPECT_FALSE(Contains(out, l)) << l;
    // xboard treats a start-up line holding "not found" as a failed start of the engine.
    for (const auto& l : out) EXPECT_EQ(l.find("not found"), std::string::npos) << l;
  }
}

TEST(BookEngine, PlaysFromTheBookThenSearchesAfterTheFirstMiss) {
  TempDir dir;
  dir.Write("bwhite", "e2e4e7e5g1f3\ne2e4c7c5b1c3\n");
  dir.Write("bblack", "d2d4d7d5\n");
  EngineProcess engine(dir.path());
  UntilBarrier(engine, "xboard\n");
  EXPECT_EQ(UntilMove(engine, "new\nsd 1\ngo\n"), (std::vector<std::string>{"1 e2e4  2 ", "move e2e4 "}));
  // The second book move is keyed on both moves of the game so far.
  EXPECT_EQ(UntilMove(engine, "e7e5\n"), (std::vector<std::string>{"1 g1f3  1 ", "move g1f3 "}));
  // No line continues after b8c6: the engine searches, and lists no candidates.
  std::vector<std::string> out = UntilMove(engine, "b8c6\n");
  for (const auto& l : out) EXPECT_FALSE(IsCandidateLine(l)) << l;
  // The book stays off until "new".
  out = UntilMove(engine, "a7a6\n");
  for (const auto& l : out) EXPECT_FALSE(IsCandidateLine(l)) << l;
  EXPECT_EQ(UntilMove(engine, "new\nsd 1\ngo\n"), (std::vector<std::string>{"1 e2e4  2 ", "move e2e4 "}));
}

TEST(BookEngine, PlaysBlackFromItsBookAndHintsFromTheOther) {
  TempDir dir;
  dir.Write("bwhite", "e2e4c7c5b1c3\n");
  dir.Write("bblack", "e2e4c7c5\ne2e4e7e5\ne2e4c7c5\n");
  EngineProcess engine(dir.path());
  UntilBarrier(engine, "xboard\n");
  // Before the engine has moved the hint comes from the black book.
  EXPECT_EQ(UntilBarrier(engine, "new\nhint\n"), (std::vector<std::string>{"Hint: e2e4 "}));
  std::vector<std::string> out = UntilMove(engine, "sd 1\ne2e4\n");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "1 c7c5  2 ");
  EXPECT_EQ(out[1], "2 e7e5  1 ");
  EXPECT_TRUE(out[2] == "move c7c5 " || out[2] == "move e7e5 ") << out[2];
  // Now the engine plays Black, so the hint looks into the white book.
  const std::vector<std::string> hint = UntilBarrier(engine, "hint\n");
  if (out[2] == "move c7c5 ") {
    EXPECT_EQ(hint, (std::vector<std::string>{"Hint: b1c3 "}));
  } else {
    EXPECT_TRUE(hint.empty());
  }
}

TEST(BookEngine, CreateBookFromRealGamesFeedsTheNextStart) {
  TempDir dir;
  dir.Write("games.pgn", ReadData("selfplay.pgn"));
  const std::vector<std::string> built = SplitLines(RunEngine(dir.path(), "createbook games.pgn\nquit\n", 60000));
  EXPECT_TRUE(Contains(built, "Creating BOOK!"));
  EXPECT_TRUE(Contains(built, "Done"));
  // 240 games: 25 moves of each won or drawn game in each colour's file, in PGN order.
  EXPECT_EQ(dir.Read("bwhite"), ReadData("selfplay.bwhite"));
  EXPECT_EQ(dir.Read("bblack"), ReadData("selfplay.bblack"));

  std::multiset<std::string> first_moves;
  for (const std::string& line : SplitLines(dir.Read("bwhite")))
    if (line.size() >= 4) first_moves.insert(line.substr(0, 4));
  ASSERT_FALSE(first_moves.empty());

  EngineProcess engine(dir.path());
  const std::vector<std::string> start = UntilBarrier(engine, "xboard\n");
  EXPECT_TRUE(Contains(start, "Loading white book..."));
  EXPECT_TRUE(Contains(start, "Loading black book..."));
  const std::vector<std::string> out = UntilMove(engine, "new\nsd 1\ngo\n");
  ASSERT_GE(out.size(), 2u);
  std::set<std::string> listed;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    SCOPED_TRACE(out[i]);
    ASSERT_TRUE(IsCandidateLine(out[i]));
    std::stringstream ss(out[i]);
    int n = 0, weight = 0;
    std::string move;
    ss >> n >> move >> weight;
    EXPECT_EQ(n, static_cast<int>(i) + 1);
    EXPECT_EQ(weight, static_cast<int>(first_moves.count(move)));
    listed.insert(move);
  }
  EXPECT_EQ(listed.size(), std::set<std::string>(first_moves.begin(), first_moves.end()).size());
  EXPECT_EQ(listed.count(out.back().substr(5, 4)), 1u) << out.back();
}

TEST(BookEngine, DamagedBookFilesNeverStopTheEngine) {
  TempDir dir;
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += std::string(i % 7 == 0 ? 400 : 3, static_cast<char>('a' + i % 26)) + "\xff\x01\n";
  dir.Write("bwhite", garbage + "e2e4\n");
  dir.Write("bblack", std::string(300000, 'z'));
  EngineProcess engine(dir.path());
  UntilBarrier(engine, "xboard\n");
  std::vector<std::string> out = UntilMove(engine, "new\nsd 1\ngo\n");
  for (const auto& l : out) EXPECT_FALSE(IsCandidateLine(l)) << l;
  UntilBarrier(engine, "hint\n");  // still answering
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

}  // namespace
}  // namespace brivane_test
