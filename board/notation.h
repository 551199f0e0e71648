// Text forms of squares and moves, and the printers of moves, positions and move lists.
#pragma once

#include <string>

#include "board/pieces.h"
#include "board/types.h"

namespace brivane {

// "a8".."h1" by square, "  " off the board; indexes like an array of names.
struct SquareNames {
  char text[BOARD_CELLS][3];
  constexpr const char* operator[](int square) const { return text[square]; }
};
extern const SquareNames square_names;

int SquareFromName(const char* name);  // 0 when name is no square name
std::string MoveText(int from, int to, int posInfo);  // the PrintMove text, trailing blank included
void PrintMove(int from, int to, int posInfo);
inline void PrintMove(const Move& m) { PrintMove(m.posFrom, m.posTo, m.posInfo); }

}  // namespace brivane
