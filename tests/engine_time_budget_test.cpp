// The time budget of one engine move as a pure function of the clock state.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/engine_move.h"

namespace {

using brivane::BudgetInput;
using brivane::TimeBudgetMs;

// Expected values are written as the arithmetic behind them: a 30000 cs clock is 300000 ms, split
// over the 40 moves left plus one, giving 300000 / 41; with 39 made the divisor is 2, so half.
TEST(TimeBudget, FromTheClockState) {
  const struct {
    const char* what;
    // With these units a 600 cs clock and a 2 s increment give 6000 / 30 + 2000 = 2200, and a 4 cs
    // fixed time on a 4 cs clock leaves 40 ms, of which a quarter, 10, is spent.
    BudgetInput in;  // clock cs, moves per period, made, increment s, st mode, st time cs, lag ms
    // Milliseconds; 0 whenever the clock or the fixed time is negative.
    uint32_t budget;
  } cases[] = {
      {"the clock of new over 40 moves", {30000, 40, 0, 0, 0, 0, 0}, 300000 / 41},
      {"the last move of a period gets half", {30000, 40, 39, 0, 0, 0, 0}, 150000},
      {"a period shortened below the moves made: still half", {30000, 1, 2, 0, 0, 0, 0}, 150000},
      {"a whole game: a thirtieth", {600, 0, 0, 0, 0, 0, 0}, 200},
      {"plus the increment when the clock covers both", {600, 0, 0, 2, 0, 0, 0}, 2200},
      {"but not when it does not", {200, 0, 0, 2, 0, 0, 0}, 66},
      {"the increment cut to keep 50 ms and a twentieth in hand", {210, 0, 0, 2, 0, 0, 0}, 2100 - 50 - 105},
      {"fixed time per move, whatever the period", {30000, 40, 39, 0, 1, 500, 0}, 5000},
      {"fixed time on a nearly empty clock keeps a quarter usable", {4, 40, 0, 0, 1, 4, 0}, 10},
      {"the GUI's lag kept back for each move to come, down to a quarter", {100, 40, 0, 0, 0, 0, 50}, 250 / 41},
      {"a lag beyond any GUI's counts as its ceiling", {30000, 40, 0, 0, 0, 0, 100000}, (300000 - 40 * 50) / 41},
      {"a negative clock spends nothing", {-50, 40, 0, 0, 0, 0, 0}, 0},
      {"a negative fixed time spends nothing", {30000, 40, 0, 0, 1, -300, 0}, 0},
      {"the analysis clock: beyond any practical search", {999999999, 40, 0, 0, 0, 0, 0}, 9999999990LL / 41},
  };
  // The case's description is streamed on failure, so the failing budget is named.
  for (const auto& c : cases) EXPECT_EQ(TimeBudgetMs(c.in), c.budget) << c.what;
}

}  // namespace
