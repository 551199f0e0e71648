// Perft: leaf counts of the legal move tree, "perft" and "perfttest".
#pragma once

#include <string>

#include "board/table.h"

namespace brivane {

uint64_t Perft(Table* position, int depth);  // the leaves at depth below the position
void PerftRun(Table* position, int last_depth);
void PerftPosition(const std::string& line);
void PerftTest(const std::string& file);
void PerftCommand(Table* game_position);  // "perft": depths 1 to 7, then "Perft -  done"

}  // namespace brivane
