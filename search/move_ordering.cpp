// Placeholder until move ordering is written.
#include "search/move_ordering.h"

namespace brivane {

const int mvv_lva[36] = {};
const int mvv_lva_use[36] = {};
int history_alpha[120][120];
int history_cut[120][120];

void ClearHistory() {}
Move TakeNextMove(MoveList* list) {
  Move m = list->moves[1];
  list->moves[1] = list->moves[list->count];
  list->score[1] = list->score[list->count];
  --list->count;
  return m;
}

void Table::OrderMoves(MoveList*) const {}
void Table::OrderMovesHash(MoveList*, int, int, int) const {}

}  // namespace brivane
