// The engine's move (Table::Mashine_chod is declared in board/table.h) and its parts.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/deepening.h"  // the window and resignation constants

namespace brivane {

extern int time_for_analyze_int;  // the whole-game budget, only logged
extern bool analysing;            // "analyze": the move searched is not played, so nothing is claimed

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

// Sets time_for_analyze from the clock globals and writes its log-only lines.
void ComputeTimeBudget();
// Prints one thinking line (depth score centiseconds nodes pv) and takes the hint from it.
void PrintThinkingLine(int score);

// Everything an engine move changes in the game beyond its own Table: the game record and
// history, the clock and period state, the time-lag estimate, the book state and the hint.
// "analyze" takes one before its search and puts it back afterwards, so a search that is no move
// leaves no trace in the game (the transposition and history tables may keep what it learned).
struct GameSnapshot {
  int game_ply;
  int game_plies;
  int fifty_count;
  int make_moves_game;
  int game_move_number;
  char game_moves[GAME_MOVES_SIZE];
  int out_of_book;
  int time;
  int64_t time_left_expected;
  int64_t lag_estimate_ms;
  bool lag_measurable;
  int hint_ready;
  Move hint_move;
  int root_side;
};
void SaveGameSnapshot(GameSnapshot& snapshot);
void RestoreGameSnapshot(const GameSnapshot& snapshot);

}  // namespace brivane
