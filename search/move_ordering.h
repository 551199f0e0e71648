// Ordering scores for move lists (lower is tried first) and the history tables.
//
// Order in a list: hash move (-10000000), previous principal-variation move (-100000, set by the
// search's follow step), captures by mvv_lva (1..36), then quiet moves by their history score
// (moves that cut off or raised alpha below 1000000, moves without history at 1000000).
#pragma once

#include "board/move_generation.h"

namespace brivane {

constexpr int HASH_MOVE_SCORE = -10000000;
constexpr int PV_MOVE_SCORE = -100000;
constexpr int HISTORY_BASE = 1000000;

// Indexed by attacker class + victim class. Attacker classes: king 0, queen 6, rook 12, knight 18,
// bishop 24, pawn 30; victim classes: king 0, queen 1, rook 2, knight 3, bishop 4, pawn 5.
extern const int mvv_lva[36];
extern const int mvv_lva_use[36];  // 0 where OrderMoves scores the capture by history instead
// The history tables of a search (part of its SearchState), by from and to square. They start
// cleared.
struct HistoryTables {
  int history_alpha[120][120];  // sum of depths at which the move raised alpha
  int history_cut[120][120];    // 1000000 minus the sum of depths at which it cut off

  HistoryTables();
};

void ClearHistory(HistoryTables& history);

// The history score of a quiet move from -> to.
int HistoryScore(const HistoryTables& history, int from, int to);

// The mvv_lva index of a move by the piece on from onto the piece on to (any occupied squares).
int CaptureIndex(int attacker_code, int victim_code);

// Selection: takes the entry with the lowest score (the first among equals) out of the list, moving
// the last entry into its slot. The list must not be empty.
inline Move TakeNextMove(MoveList* list) {
  // One pass of conditional moves: only a strictly lower score replaces the best, so the first of
  // equals stays. It measured faster than a vectorised minimum followed by a search for its first
  // entry, whose exit lands on a different entry each time.
  const int n = list->count;
  const int* score = list->score;
  int best_score = score[1];
  int best = 1;
  for (int i = 2; i <= n; ++i) {
    const bool lower = score[i] < best_score;
    best_score = lower ? score[i] : best_score;
    best = lower ? i : best;
  }
  Move m = list->moves[best];
  list->moves[best] = list->moves[n];
  list->score[best] = list->score[n];
  list->count = n - 1;
  return m;
}

}  // namespace brivane
