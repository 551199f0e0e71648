// The engine's move (Table::Mashine_chod is declared in board/table.h) and its parts.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/deepening.h"  // the window and resignation constants

namespace brivane {

extern int time_for_analyze_int;  // the whole-game budget, only logged

// The budget in milliseconds for a clock state. Pure, so the rules can be checked without a search.
// time_cs and st_time_cs in centiseconds, increment_s in seconds.
struct BudgetInput {
  int64_t time_cs;
  int all_moves;
  int made_moves;
  int64_t increment_s;
  int st_mode;
  int64_t st_time_cs;
  int64_t lag_ms;  // time per move the GUI charges beyond the engine's own measure (0: none seen)
};
uint32_t TimeBudgetMs(const BudgetInput& in);

// The budget of the engine's move from the clock globals, in milliseconds; writes its log-only lines.
uint32_t ComputeTimeBudget();
// Prints one thinking line of the search (depth score centiseconds nodes pv) and takes the hint from it.
void PrintThinkingLine(const SearchState& search, int score);

}  // namespace brivane
