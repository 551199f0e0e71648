// The tree search: RootSearch, AlphaBeta, NullSearch, Quiesce and their shared state.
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

int RootSearch(Table* pos, int depth, int alpha, int beta, MoveList* list);
int AlphaBeta(Table* pos, int depth, int alpha, int beta);
int NullSearch(Table* pos, int depth, int alpha, int beta);
int Quiesce(Table* pos, int alpha, int beta);
void ClearPV();

}  // namespace brivane
