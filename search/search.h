// The tree search: RootSearch, AlphaBeta, NullSearch, Quiesce and their shared state.
//
// Scores are negamax centipawns for the side to move: ply - 600000 when mated at ply, 0 for stalemate
// and for a repetition of a game position, tablebase values unchanged (|v| <= 32767).
//
// Before RootSearch the caller sets the position's three keys from scratch, ply := 0, follow_pv := 1,
// stop_search := 0, search_depth, time_begin and time_for_analyze; after it, a stop_search of 1 means
// the iteration is to be thrown away.
#pragma once

#include <cstdint>

#include "board/move_generation.h"
#include "board/table.h"

namespace brivane {

extern uint64_t TotalNodes;  // node counter (64-bit so that long runs print right); perft's leaf counter
extern int ply;              // distance of the current node from the root
extern Move vetka[MAX_PLY][MAX_PLY];  // triangular principal-variation table; row 0 is the root's line
extern int length_vetka[MAX_PLY];     // per row, one past its last move
extern int stop_search;      // 1 = stop now (budget spent or input waiting)
extern int search_depth;     // depth of the current iteration
extern uint32_t time_begin;        // tick count when the search began
extern uint32_t time_for_analyze;  // budget in milliseconds
extern int follow_pv;        // 1 while the leftmost path still finds the previous line's moves
extern int root_scores[MAX_MOVES];  // last score of each root move, indexed like the root list

constexpr int PLY_LIMIT = MAX_PLY - 1;  // nodes at this ply or deeper search no further
constexpr int ILLEGAL_ROOT_SCORE = -MATE_SCORE;
constexpr uint64_t CLOCK_SKIP_MASK = 2047;  // node counts that are multiples of 2048 skip the clock
constexpr int NULL_MOVE_REDUCTION = 4;
constexpr int NULL_MOVE_BETA_LIMIT = 3000;  // no null move when beta is this high or higher
constexpr int STATIC_PRUNING_MARGIN = 50;
constexpr int STATIC_PRUNING_MIN_ITERATION = 3;  // search_depth from which static pruning is on
constexpr int STATIC_PRUNING_MAX_DEPTH = 2;
constexpr int NULL_MOVE_EVAL_DEPTH = 5;  // from this depth the null move also needs eval >= beta

int RootSearch(Table* pos, int depth, int alpha, int beta, MoveList* list);
int AlphaBeta(Table* pos, int depth, int alpha, int beta);
int NullSearch(Table* pos, int depth, int alpha, int beta);
int Quiesce(Table* pos, int alpha, int beta);
// Start-up: lets the make-move error dump print where the search stood.
void InitSearch();
void ClearPV();

// For measurements only: 0 leaves out the input test and the clock test inside the tree (RootSearch
// still reads the clock). 1 by default.
extern int search_polls_enabled;

}  // namespace brivane
