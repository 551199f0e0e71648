// Text forms of squares and moves, and the printers of moves, bitboards, positions and move lists.
#pragma once

#include <cstdint>
#include <string>

#include "board/pieces.h"
#include "board/types.h"

namespace brivane {

extern const char* const square_names[BOARD_CELLS];  // "a8".."h1"; "  " off the board

int SquareFromName(const char* name);  // 0 when name is no square name
std::string MoveText(int from, int to, int posInfo);  // the PrintMove text, trailing blank included
void PrintMove(int from, int to, int posInfo);
inline void PrintMove(const Move& m) { PrintMove(m.posFrom, m.posTo, m.posInfo); }
void PrintBitboard(uint32_t low, uint32_t high);

}  // namespace brivane
