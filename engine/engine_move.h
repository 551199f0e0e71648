// The engine's move (Table::Mashine_chod is declared in board/table.h) and its parts.
#pragma once

namespace brivane {

extern int time_for_analyze_int;  // the whole-game budget, only logged

void ComputeTimeBudget();
void PrintThinkingLine(int score);

}  // namespace brivane
