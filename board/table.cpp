// Setting up a Table from nothing: the empty board and the initial position.
#include "board/table.h"

#include <cstring>

#include "board/bitboards.h"
#include "board/keys.h"
#include "board/pieces.h"

namespace brivane {

// King squares, side, ep_square and last_capture are kept: whoever fills a cleared Table sets them.
void Table::Clear() {
  pawn_key = 0;
  ep_flag = 0;
  // Array is overwritten whole, padding included, so earlier men vanish without RemoveMan; the
  // bitboards and Kol_figur are zeroed by hand to match.
  std::memcpy(Array, empty_board.cell, sizeof Array);
  Kol_figur = 0;
  hash_index = 0;
  hash_check = 0;
  WKnight = BKnight = WRook = BRook = WBishop = BBishop = WQuins = BQuins = WPawns = BPawns = 0;
  castle_rights = 0;
}

void Table::SetStartPosition() {
  Clear();
  side = 0;
  // The start cells and the bitboards below are set separately, so they must be kept naming the
  // same men; nothing derives one from the other.
  std::memcpy(Array, start_board.cell, sizeof Array);
  xywK = E1;
  xybK = E8;
  Kol_figur = 32;
  castle_rights = WHITE_OO | WHITE_OOO | BLACK_OO | BLACK_OOO;
  for (int s = A2; s <= H2; ++s) WPawns |= square_mask[s];
  for (int s = A7; s <= H7; ++s) BPawns |= square_mask[s];
  WKnight = square_mask[B1] | square_mask[G1];
  BKnight = square_mask[B8] | square_mask[G8];
  WBishop = square_mask[C1] | square_mask[F1];
  BBishop = square_mask[C8] | square_mask[F8];
  WRook = square_mask[A1] | square_mask[H1];
  BRook = square_mask[A8] | square_mask[H8];
  WQuins = square_mask[D1];
  BQuins = square_mask[D8];
  hash_check = CalcHashCheck(*this);
  hash_index = CalcHashIndex(*this);
  // pawn_key stays 0: the engine move computes all keys before it searches.
}

void Table::RemoveMan(int square) {
  const int old = Array[square];
  // Empty and off-board cells are left untouched, so Kol_figur counts only real men.
  if (!IsMan(old)) return;
  if (uint64_t* b = PieceBitboard(old)) *b &= ~square_mask[square];
  // Only when the king square names this cell: removing a second White king elsewhere keeps xywK.
  if (old == W_KING && xywK == square) xywK = NO_SQUARE;
  if (old == B_KING && xybK == square) xybK = NO_SQUARE;
  --Kol_figur;
  Array[square] = EMPTY;
}

void Table::PutMan(int square, int code) {
  // Removing first keeps Kol_figur and the old man's bitboard right when a man is put on an
  // occupied square.
  RemoveMan(square);
  Array[square] = code;
  if (uint64_t* b = PieceBitboard(code)) *b |= square_mask[square];
  if (code == W_KING) xywK = square;
  if (code == B_KING) xybK = square;
  ++Kol_figur;
}

uint64_t* Table::PieceBitboard(int code) {
  for (int row = 0; row < MAN_ROWS; ++row)
    if (man_boards.code[row] == code) return man_boards.board[row] ? &(this->*man_boards.board[row]) : nullptr;
  return nullptr;
}

Table BlankTable() {
  Table t{};
  t.Clear();
  t.xywK = t.xybK = NO_SQUARE;
  t.side = 0;
  t.ep_square = 0;
  t.last_capture = 0;
  return t;
}

}  // namespace brivane
