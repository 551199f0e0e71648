// Ordering scores for move lists (lower is tried first) and the history tables.
#pragma once

#include "board/move_generation.h"

namespace brivane {

constexpr int HASH_MOVE_SCORE = -10000000;
constexpr int PV_MOVE_SCORE = -100000;
constexpr int HISTORY_BASE = 1000000;

extern const int mvv_lva[36];
extern const int mvv_lva_use[36];
extern int history_alpha[120][120];  // sum of depths at which the move raised alpha
extern int history_cut[120][120];    // 1000000 minus the sum of depths at which it cut off

void ClearHistory();

// Selection: takes the entry with the lowest score (the first among equals) out of the list, moving
// the last entry into its slot.
Move TakeNextMove(MoveList* list);

}  // namespace brivane
