// Perft: leaf counts of the legal move tree, "perft" and "perfttest".
#pragma once

#include <string>

#include "board/table.h"

namespace brivane {

uint64_t Perft(Table* position, int depth);  // the leaves at depth below the position
void PerftRun(Table* position, int last_depth);
// A line of a perft test file: the placement up to the first blank, then the side and castling fields,
// up to their end or the first '-'. Men that would fall outside the board are left out, and castling
// letters the board cannot back (no king or rook at home) are dropped. Returns the reason the
// generators cannot trust the position (not one king of each colour, a pawn on the edge ranks, the
// side not to move in check), or nullptr.
const char* SetUpPerftPosition(const std::string& line, Table* pos);
void PerftPosition(const std::string& line);  // echo, set-up and depths 1 to 6, or the reason it is not run
void PerftTest(const std::string& file);
void PerftCommand(Table* game_position);  // "perft": depths 1 to 7, then "Perft -  done"

}  // namespace brivane
