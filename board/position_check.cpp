/*
 * Checks and settles positions built outside of moves: CountKings scans every cell,
 * CastleRightsFromBoard reads the home squares, and PositionFault only reports on them while
 * SettleEditedPosition writes king squares, en passant and rights into the Table.
 */
#include "board/position_check.h"

namespace brivane {

KingCount CountKings(const Table& pos) {
  KingCount k;
  for (int s = A8; s <= H1; ++s) {
    if (pos.Array[s] == W_KING) {
      // The post-increment lets only the first king found set the square, so with two kings the
      // first in a8-to-h1 order is kept.
      if (k.white++ == 0) k.white_square = s;
    } else if (pos.Array[s] == B_KING) {
      if (k.black++ == 0) k.black_square = s;
    }
  }
  return k;
}

int CastleRightsFromBoard(const Table& pos) {
  const int* b = pos.Array;
  int rights = 0;
  if (b[E1] == W_KING) {
    if (b[H1] == W_ROOK) rights |= WHITE_OO;
    if (b[A1] == W_ROOK) rights |= WHITE_OOO;
  }
  if (b[E8] == B_KING) {
    if (b[H8] == B_ROOK) rights |= BLACK_OO;
    if (b[A8] == B_ROOK) rights |= BLACK_OOO;
  }
  return rights;
}

const char* PositionFault(const Table& pos) {
  const KingCount k = CountKings(pos);
  if (k.white == 0) return "no white king";
  if (k.black == 0) return "no black king";
  if (k.white > 1 || k.black > 1) return "more than one king of a colour";
  if (pos.xywK != k.white_square || pos.xybK != k.black_square) return "a king square that holds no king";
  for (int f = 0; f < 8; ++f) {
    const int top = pos.Array[A8 + f], bottom = pos.Array[A1 + f];
    if (top == W_PAWN || top == B_PAWN || bottom == W_PAWN || bottom == B_PAWN)
      return "pawn on the first or last rank";
  }
  // Any held right whose king or rook has left its home square fails, e.g. WHITE_OO with the h1
  // rook gone.
  if (pos.castle_rights & ~CastleRightsFromBoard(pos)) return "a castling right without its king and rook";
  if (pos.InCheck(pos.side ^ 1)) return "the side not to move is in check";
  return nullptr;
}

void SettleEditedPosition(Table& pos, int allowed_rights) {
  const KingCount k = CountKings(pos);
  pos.xywK = k.white_square;
  pos.xybK = k.black_square;
  pos.ep_flag = 0;
  pos.ep_square = 0;
  // Example: allowed WHITE_OO | BLACK_OO with the h8 rook missing leaves WHITE_OO only.
  pos.castle_rights = CastleRightsFromBoard(pos) & allowed_rights;
}

}  // namespace brivane
