// What a position set up from outside ("edit", the test-file readers) must satisfy before the move
// generators and the search may trust it, and the settling of an edited board.
#pragma once

#include "board/table.h"

namespace brivane {

// How many kings of each colour stand on the board, and the first square of each (NO_SQUARE: none).
struct KingCount {
  int white = 0, black = 0;
  int white_square = NO_SQUARE, black_square = NO_SQUARE;
};
KingCount CountKings(const Table& pos);

// The castling rights whose king and rook stand on their home squares.
int CastleRightsFromBoard(const Table& pos);

// nullptr when the generators and the search can work on the position: one king of each colour,
// standing on its king square; no pawn on the first or last rank; every castling right backed by its
// king and rook; the side not to move not in check. Otherwise the reason, in words.
const char* PositionFault(const Table& pos);

// After "edit": the king squares are read off the board, the en-passant state is dropped (no pawn has
// just advanced) and the castling rights are those of allowed_rights that the board backs.
void SettleEditedPosition(Table& pos, int allowed_rights);

}  // namespace brivane
