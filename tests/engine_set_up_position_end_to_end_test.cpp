// End-to-end tests of positions a GUI user sets up with "edit": positions the generators cannot
// trust are refused word by word and never crash the engine, the king squares, en-passant state and
// castling rights follow the board, and "new" restores normal play.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

struct EngineRun {
  std::vector<std::string> lines;
  int status;
};

// Feeds the words (blank-separated) to a fresh engine, ends its input and waits for it to exit.
EngineRun RunWords(const std::string& words, int timeout_ms = 60000) {
  TempDir dir;
  EngineProcess engine(dir.path());
  std::string input;
  for (char c : words) input += c == ' ' ? '\n' : c;
  engine.Send(input + "\n");
  engine.CloseInput();
  EngineRun run;
  run.lines = SplitLines(engine.ReadAll(timeout_ms));
  run.status = engine.Wait(timeout_ms);
  return run;
}

// Each case ends with "new all_moves": play is normal again afterwards ("All 20 moves").
TEST(SetUpPosition, UnfitPositionsAreRefusedNeverCrash) {
  const struct {
    const char* what;
    const char* words;
    std::vector<std::string> expected;  // lines that must appear
    std::vector<std::string> absent;    // texts no line may contain
  } cases[] = {
      {"empty board", "edit # . force go all_moves perft analyze hint e2e4 table",
       {"Error (illegal position): go", "Error (illegal position): all_moves", "Error (illegal position): perft",
        "Error (illegal position): analyze", "Error (illegal position): hint", "Error (illegal position): e2e4",
        "Kol_figur  is  0"},
       {"move "}},
      {"the White king taken off", "edit 0e1 . go", {"Error (illegal position): go"}, {"move "}},
      {"a king placed, another placed, the second removed", "force edit # Kd1 Ke1 0e1 c ke8 . table all_moves",
       {"xywK= 94", "All 5 moves"}, {}},
      {"a man placed over a king", "edit # Ke1 c ke8 Qe1 . go e1e2", {"Error (illegal position): go",
       "Error (illegal position): e1e2"}, {"move "}},
      {"two White kings", "edit # Ke1 Kd4 c ke8 . sd 2 go", {"Error (illegal position): go"}, {"move "}},
      {"a pawn on the last rank", "edit # Ke1 Pa8 c ke8 . all_moves", {"Error (illegal position): all_moves"}, {}},
      {"the side not to move in check: go", "edit # Ke1 Re2 c ke8 . go", {"Error (illegal position): go"},
       {"move "}},
      {"the side not to move in check: analyze, fixed time, perft",
       "edit # Ke1 Re2 c ke8 . analyze st 1 go perft sd 1 go sd 2 go",
       {"Error (illegal position): analyze", "Error (illegal position): go", "Error (illegal position): perft"},
       {"move ", "Perft -  done"}},
      {"Black to move with White in check", "edit # Ke1 c ke8 re2 . black go", {"Error (illegal position): go"},
       {"move "}},
      {"\"white\" makes a sound position unfit and back", "edit # Ke1 c ke8 re2 . black white sd 1 go",
       {"move e1e2 "}, {"Error (illegal position)"}},
      {"stale en passant after edit without #", "force e2e4 d7d5 e4e5 f7f5 edit 0f5 . e5f6 table all_moves",
       {"xywK= 95"}, {"e5f6 "}},
      {"no en passant onto a knight", "force e2e4 edit Ne4 pd4 . all_moves", {"All 21 moves"}, {"d4e3"}},
      {"a move after mate", "force f2f3 e7e5 g2g4 d8h4 go go h4e1", {"0-1 {Black mates}"}, {"move "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EngineRun run = RunWords(std::string(c.words) + " new all_moves quit");
    EXPECT_EQ(run.status, 0);
    for (const auto& line : c.expected) EXPECT_TRUE(Contains(run.lines, line)) << line;
    for (const auto& text : c.absent) EXPECT_FALSE(HasLineContaining(run.lines, text)) << text;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "All 20 moves");
  }
}

// Castling rights after "edit" are those the board backs: king and rook on their home squares.
// A move that lands on a rook's corner takes that right, as one that leaves it does.
TEST(SetUpPosition, CastlingRightsFollowTheBoard) {
  const struct {
    const char* what;
    const char* words;
    std::vector<std::string> offered, refused;
  } cases[] = {
      {"all four from a set-up", "edit # Ke1 Ra1 Rh1 c ke8 ra8 rh8 . all_moves black all_moves",
       {"e1g1 ", "e1c1 ", "e8g8 ", "e8c8 "}, {}},
      {"a king off its square, a rook off its corner", "edit # Kf1 Ra1 Rh1 c ke8 ra8 rg8 . all_moves black all_moves",
       {"e8c8 "}, {"e8g8 ", "e1g1 ", "e1c1 "}},
      {"edit without # keeps what the board backs", "force e2e4 e7e5 edit 0f1 0g1 . all_moves", {"e1g1 "}, {}},
      {"the other rook moved onto the captured corner",
       "force g2g4 h7h5 g4h5 h8h5 f1g2 h5h2 g1f3 h2h1 g2h1 a7a6 h1g2 a6a5 a2a4 b7b6 a1a3 b6b5 f3e5 b5b4 a3h3 c7c6 "
       "h3h1 c6c5 all_moves",
       {"All 37 moves"}, {"e1g1 "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EngineRun run = RunWords(std::string(c.words) + " quit");
    EXPECT_EQ(run.status, 0);
    for (const auto& text : c.offered) EXPECT_TRUE(HasLineContaining(run.lines, text)) << text;
    for (const auto& text : c.refused) EXPECT_FALSE(HasLineContaining(run.lines, text)) << text;
  }
}

// Random "edit" sequences: kings missing, doubled or replaced, men on any square, pawns on the edge
// ranks, either side to move; then the words that generate moves or search. Whatever the position,
// the engine answers and exits cleanly.
TEST(SetUpPosition, RandomSetUpsNeverCrash) {
  std::mt19937 rng(20261215);
  const std::string letters = "PNBRQKpnbrqk0";
  const char* followers[] = {"sd 2 go", "analyze", "all_moves", "hint", "e2e4", "e7e8q", "go", "table"};
  constexpr int kRuns = 15, kSetUpsPerRun = 20;
  for (int r = 0; r < kRuns; ++r) {
    std::string words = "force";
    for (int k = 0; k < kSetUpsPerRun; ++k) {
      words += " edit";
      if (rng() % 3 != 0) words += " #";
      const int men = 1 + static_cast<int>(rng() % 8);
      for (int m = 0; m < men; ++m) {
        if (rng() % 6 == 0) words += " c";
        words += ' ';
        words += letters[rng() % letters.size()];
        words += static_cast<char>('a' + rng() % 8);
        words += static_cast<char>('1' + rng() % 8);
      }
      words += " .";
      if (rng() % 2) words += " black";
      words += std::string(" ") + followers[rng() % std::size(followers)];
      words += std::string(" ") + followers[rng() % std::size(followers)];
      words += " force";
    }
    SCOPED_TRACE(words);
    const EngineRun run = RunWords(words + " new all_moves quit", 120000);
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "All 20 moves");
  }
}

}  // namespace
}  // namespace brivane_test
