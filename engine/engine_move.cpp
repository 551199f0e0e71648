// Placeholder until the engine's move is written: plays the first legal move.
#include "engine/engine_move.h"

#include "board/move_generation.h"
#include "board/notation.h"
#include "board/table.h"
#include "engine/output.h"

namespace brivane {

int time_for_analyze_int = 0;

void ComputeTimeBudget() {}
void PrintThinkingLine(int) {}

void Table::Mashine_chod() {
  MoveList list;
  cur_moves = &list;
  GenLegalMoves(side);
  if (list.count == 0) return;
  MakeMove(list.moves[1].posFrom, list.moves[1].posTo, list.moves[1].posInfo);
  PrintAndLog("move " + MoveText(list.moves[1].posFrom, list.moves[1].posTo, list.moves[1].posInfo) + "\n");
}

}  // namespace brivane
