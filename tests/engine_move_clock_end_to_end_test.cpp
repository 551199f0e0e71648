// End-to-end tests of the engine's time budget, read from the log-only lines of the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

constexpr const char* kBudgetPrefix = ">>>>>>> Time for analyze: ";

// The budget line is the one whose text after the prefix is a bare number.
std::vector<long long> Budgets(const std::vector<std::string>& log) {
  std::vector<long long> out;
  const std::string prefix = kBudgetPrefix;
  for (const auto& l : log) {
    if (l.rfind(prefix, 0) != 0 || l.size() == prefix.size()) continue;
    const std::string rest = l.substr(prefix.size());
    if (rest.find_first_not_of("0123456789") == std::string::npos) out.push_back(std::stoll(rest));
  }
  return out;
}

// Runs the words (each "go" at depth 1, so only the budget matters) and returns the budgets logged.
std::vector<long long> BudgetsOf(const std::string& words, std::vector<std::string>* log_out = nullptr) {
  TempDir dir;
  dir.Write("brivane.ini", "add_info_in_log: on\n");
  RunEngine(dir.path(), "new\nsd 1\n" + words + "\nquit\n");
  const std::vector<std::string> log = SplitLines(dir.Read("brivane.log"));
  if (log_out) *log_out = log;
  return Budgets(log);
}

TEST(EngineMoveClock, BudgetFromTheClockState) {
  struct Case {
    const char* words;
    std::vector<long long> budgets;
  } cases[] = {
      // The clock of "new" over 40 moves: 300000 ms / 41.
      {"go", {7317}},
      // A whole game: a thirtieth of the clock, plus the increment when the clock covers both.
      {"level 0 0:06 0\ntime 600\ngo", {200}},
      {"level 0 0:06 2\ntime 600\ngo", {2200}},
      {"level 0 0:02 2\ntime 200\ngo", {66}},
      // Fixed time per move, whatever the period, until "time" replaces it.
      {"st 5\ngo", {5000}},
      {"st 5\ngo\ntime 3000\ngo", {5000, 28450}},
      // A period of two moves, counted by the move number as the GUI counts it: White's and Black's
      // first moves get 1/3, White's second (the last of its period) half.
      {"level 2 5 0\ngo\ngo\ngo", {100000, 100000, 150000}},
      // From a set-up with Black to move, Black's first move is move 1 and White's first is move 2:
      // the last of White's period.
      {"level 2 5 0\nsetboard 4k3/8/8/8/8/8/8/R3K3 b - - 0 30\ngo\ngo\ngo", {100000, 150000, 150000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(BudgetsOf(c.words), c.budgets);
  }
}

// cutechess refills a clock after the side's own last move of the period, xboard by the game's move
// number; after a Black-first set-up they differ for White by one move. A clock the move number says a
// new period refilled, but that rose by no more than the increment, makes this the old period's last.
TEST(EngineMoveClock, ThePeriodEndsWhereTheClockSays) {
  struct Case {
    const char* level;
    const char* second_clock;
    std::vector<std::string> made;  // make_moves_game of the engine's two moves
  } cases[] = {
      {"level 2 0:10 0", "time 950", {"1", "1"}},   // not refilled: the old period's last move
      {"level 2 0:10 0", "time 2000", {"1", "0"}},  // refilled: the new period's first
      {"level 2 0:10 1", "time 1050", {"1", "1"}},  // the increment alone is no refill
      {"level 2 0:10 1", "time 1150", {"1", "0"}},
      {"level 2 0:10 0", "otim 950", {"1", "0"}},   // no clock since the last move: the move number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.second_clock);
    TempDir dir;
    dir.Write("brivane.ini", "add_info_in_log: on\n");
    RunEngine(dir.path(), std::string("new\nforce\nsd 1\n") + c.level +
                              "\nsetboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1\n"
                              "e7e6\ntime 1000\ngo\n" + c.second_clock + "\nd7d6\nquit\n");
    std::vector<std::string> made;
    const std::string prefix = std::string(kBudgetPrefix) + "make_moves_game = ";
    for (const auto& l : SplitLines(dir.Read("brivane.log")))
      if (l.rfind(prefix, 0) == 0) made.push_back(l.substr(prefix.size()));
    EXPECT_EQ(made, c.made);
  }
}

// Clocks the plain division gets wrong: they must still leave the engine a sane, finite budget
// that never spends the clock to its end.
TEST(EngineMoveClock, BudgetStaysSaneOnOddClocks) {
  struct Case {
    const char* words;
    long long budget;
  } cases[] = {
      // Increment nearly the whole clock: 2070 by the division, cut to keep 50 ms + 5% in hand.
      {"level 0 0:02 2\ntime 210\ngo", 2100 - 50 - 105},
      // A nearly empty clock: the reserve leaves a quarter of it.
      {"st 1\ntime 4\ngo", 10},
      // Negative and zero clocks: nothing to spend, and never a huge unsigned budget.
      {"time -50\ngo", 0},
      {"time 0\ngo", 0},
      {"st -3\ngo", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(BudgetsOf(c.words), std::vector<long long>{c.budget});
  }
  // A period shortened during the game to one move: every move is the last of its period.
  const std::vector<long long> budgets = BudgetsOf("level 3 5 0\ngo\ngo\nlevel 1 5 0\ngo");
  ASSERT_EQ(budgets.size(), 3u);
  EXPECT_EQ(budgets[2], 150000);
  // A negative number of moves per period plays as a whole game.
  EXPECT_EQ(BudgetsOf("level -5 5 0\ngo"), std::vector<long long>{10000});
}

// The GUI charged far more than the engine measured (the clock fell by 100 ms for a move that stopped
// at once): each of the 39 moves still to come keeps 50 ms back, down to a quarter of the clock. A
// clock refilled by the period's end shows no such shortfall.
TEST(EngineMoveClock, TimeTheGuiTookIsKeptForTheMovesToCome) {
  std::vector<long long> budgets = BudgetsOf("time 100\ngo\ntime 90\ngo");
  ASSERT_EQ(budgets.size(), 2u);
  EXPECT_EQ(budgets[0], 1000 / 41);
  EXPECT_EQ(budgets[1], 900 / 4 / 41);  // Black's first move of the period
  budgets = BudgetsOf("time 100\ngo\ntime 3000\ngo");
  ASSERT_EQ(budgets.size(), 2u);
  EXPECT_EQ(budgets[1], 30000 / 41);
}

TEST(EngineMoveClock, AnalyzeClockOutlastsAnyPracticalSearch) {
  std::vector<std::string> log;
  // 9999999990 ms over 41 moves; the 32-bit product would have wrapped.
  EXPECT_EQ(BudgetsOf("analyze", &log), std::vector<long long>{9999999990LL / 41});
  EXPECT_TRUE(Contains(log, ">>>>>>> Time for analyze: Time=9999999990"));
  // Nor does a fixed time per move end it.
  EXPECT_EQ(BudgetsOf("st 1\nanalyze"), std::vector<long long>{9999999990LL / 41});
  // Whole game: a thirtieth, also written as the signed whole-game figure.
  EXPECT_EQ(BudgetsOf("level 0 5 0\nanalyze", &log), std::vector<long long>{333333333});
  EXPECT_TRUE(Contains(log, ">>>>>>> Time for analyze: not DWORD333333333"));
  // The real clock is back afterwards, and the analysis was no move of the period.
  EXPECT_EQ(BudgetsOf("analyze\ngo"), (std::vector<long long>{9999999990LL / 41, 300000 / 41}));
  // Nor does it touch the time the GUI took: the shortfall of the move before it still counts.
  const std::vector<long long> budgets = BudgetsOf("time 100\ngo\nanalyze\ntime 90\ngo");
  ASSERT_EQ(budgets.size(), 3u);
  EXPECT_EQ(budgets[2], 900 / 4 / 40);
}

TEST(EngineMoveClock, LogLinesOfOneSearchedMove) {
  std::vector<std::string> log;
  BudgetsOf("st 2\ngo", &log);
  const std::vector<std::string> expected = {
      "ST_MODE IN Table::Mashine_chod()",
      "2000",
      ">>>>>>> Time for analyze: all_moves_game = 40",
      ">>>>>>> Time for analyze: make_moves_game = 0",
      ">>>>>>> Time for analyze:  time_plus = 0",
      "",
      ">>>>>>> Time for analyze: Time=300000",
      ">>>>>>> Time for analyze: 2000",
      ">>>>>>> Time for analyze: not DWORD0",
  };
  auto start = std::find(log.begin(), log.end(), expected[0]);
  ASSERT_NE(start, log.end());
  ASSERT_GE(log.end() - start, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);
  EXPECT_EQ(CountPrefix(log, ">>>>>>> Time for analyze: time_begin = "), 1);
  EXPECT_EQ(CountPrefix(log, ">>>>>>> Used time: "), 1);
  EXPECT_EQ(CountPrefix(log, "                                         >>>>>>> RootAlpha = -60000001 -  RootBeta = 60000001"), 1);
}

}  // namespace
}  // namespace brivane_test
