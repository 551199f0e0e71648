// Positions for the tablebase tests, set up from a FEN piece placement straight into the mailbox, so
// that the tests need nothing of the board code beyond the Table record.
#pragma once

#include <string>

#include "board/table.h"

namespace brivane_test {

// placement: the first field of a FEN; side 0 White, 1 Black to move.
inline brivane::Table TbPosition(const std::string& placement, int side) {
  using namespace brivane;
  Table t{};
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int row = sq / 10, col = sq % 10;
    t.Array[sq] = row >= 2 && row <= 9 && col >= 1 && col <= 8 ? EMPTY : OFF_BOARD;
  }
  int row = 2, col = 1;
  for (char c : placement) {
    if (c == '/') {
      ++row;
      col = 1;
    } else if (c >= '1' && c <= '8') {
      col += c - '0';
    } else {
      int code = 0;
      switch (c) {
        case 'P': code = W_PAWN; break;
        case 'N': code = W_KNIGHT; break;
        case 'B': code = W_BISHOP; break;
        case 'R': code = W_ROOK; break;
        case 'Q': code = W_QUEEN; break;
        case 'K': code = W_KING; break;
        case 'p': code = B_PAWN; break;
        case 'n': code = B_KNIGHT; break;
        case 'b': code = B_BISHOP; break;
        case 'r': code = B_ROOK; break;
        case 'q': code = B_QUEEN; break;
        case 'k': code = B_KING; break;
        default: break;
      }
      const int sq = 10 * row + col;
      t.Array[sq] = code;
      if (code == W_KING) t.xywK = sq;
      if (code == B_KING) t.xybK = sq;
      ++t.Kol_figur;
      ++col;
    }
  }
  t.side = side;
  return t;
}

// The colour mirror of a placement: ranks reversed, colours exchanged.
inline std::string MirrorPlacement(const std::string& placement) {
  std::string out, rank;
  for (size_t i = 0; i <= placement.size(); ++i) {
    if (i == placement.size() || placement[i] == '/') {
      out = out.empty() ? rank : rank + "/" + out;
      rank.clear();
    } else {
      const char c = placement[i];
      rank += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
  }
  return out;
}

}  // namespace brivane_test
