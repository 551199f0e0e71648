// The tree search: RootSearch, the AlphaBeta node and Quiesce, over one SearchState.
//
// Scores are negamax centipawns for the side to move: ply - 600000 when mated at ply, 0 for stalemate
// and for a repetition of a game position, tablebase values unchanged (|v| <= 32767).
#pragma once

#include <cstdint>

#include "board/game_history.h"
#include "board/move_generation.h"
#include "board/table.h"
#include "search/input_poll.h"
#include "search/move_ordering.h"

namespace brivane {

// What a search reads and writes besides the position and the shared tables (transposition table,
// pawn cache, tablebases). The driver of search/deepening.h sets it up for each
// search and each iteration; whoever runs a line of searches keeps one for them, so that the history
// tables and the last line carry over from one search to the next where they should (the engine keeps
// one for the process).
struct SearchState {
  uint64_t TotalNodes = 0;   // node counter (64-bit so that long runs print right)
  int ply = 0;               // distance of the current node from the root
  int stop_search = 0;       // 1 = stop now (budget spent or input waiting); a stopped iteration is void
  int search_depth = 0;      // depth of the current iteration
  int follow_pv = 0;         // 1 while the leftmost path still finds the previous line's moves
  uint32_t time_begin = 0;        // tick count when the search began
  uint32_t time_for_analyze = 0;  // budget in milliseconds
  // For measurements only: 0 leaves out the input test and the clock test inside the tree (RootSearch
  // still reads the clock).
  int search_polls_enabled = 1;

  // The tree's clock test: a reading that found time left stands for the next few nodes while the
  // start and the budget are the same.
  uint64_t clock_read_node = 0;
  uint32_t clock_read_begin = 0, clock_read_budget = 0;
  bool clock_read_valid = false;
  InputPoll input_poll;

  int length_vetka[MAX_PLY] = {};       // per row, one past its last move
  Move vetka[MAX_PLY][MAX_PLY] = {};    // triangular principal-variation table; row 0 is the root's line
  int root_scores[MAX_MOVES] = {};      // last score of each root move, indexed like the root list
  HistoryTables history;                // filled by the searches, read by the move ordering
  // The game's positions: one that stood twice scores as a draw when the search reaches it again.
  // None: no position counts as repeated.
  const GameHistory* game_history = nullptr;
};

constexpr int PLY_LIMIT = MAX_PLY - 1;  // nodes at this ply or deeper search no further
constexpr int ILLEGAL_ROOT_SCORE = -MATE_SCORE;
constexpr uint64_t CLOCK_SKIP_MASK = 2047;  // node counts that are multiples of 2048 skip the clock
constexpr int NULL_MOVE_REDUCTION = 4;
constexpr int NULL_MOVE_BETA_LIMIT = 3000;  // no null move when beta is this high or higher
constexpr int STATIC_PRUNING_MARGIN = 50;
constexpr int STATIC_PRUNING_MIN_ITERATION = 3;  // search_depth from which static pruning is on
constexpr int STATIC_PRUNING_MAX_DEPTH = 2;
constexpr int NULL_MOVE_EVAL_DEPTH = 5;  // from this depth the null move also needs eval >= beta

// One iteration at the root over list (legal moves, tried in list order), each on a copy of pos; the
// deepening driver prepares s for it.
int RootSearch(SearchState& s, Table* pos, int depth, int alpha, int beta, MoveList* list);
int AlphaBeta(SearchState& s, Table* pos, int depth, int alpha, int beta);
int Quiesce(SearchState& s, Table* pos, int alpha, int beta);
// Start-up: lets the make-move error dump print where the search of s stood.
void InitSearch(const SearchState& s);
void ClearPV(SearchState& s);

}  // namespace brivane
