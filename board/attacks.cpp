// Attack, check and pin tests. They read the position and change nothing.
#include "board/bitboards.h"
#include "board/ray_tables.h"
#include "board/table.h"

namespace brivane {

namespace {

// First cell that is not empty walking from s by step d (a man, or a border cell holding 0).
inline int FirstMan(const int* board, int s, int d) {
  int t = s + d;
  while (board[t] == EMPTY) t += d;
  return board[t];
}

// Whether one of sliders (the attacker's men that move along the lines of lines from s) is the first
// man on its line from s: no man stands between them.
inline bool LineAttack(const Table& p, int s, uint64_t sliders, uint64_t lines) {
  sliders &= lines;
  if (!sliders) return false;
  const uint64_t occupied = p.WPawns | p.BPawns | p.WKnight | p.BKnight | p.WBishop | p.BBishop | p.WRook |
                            p.BRook | p.WQuins | p.BQuins | square_mask[p.xywK] | square_mask[p.xybK];
  const uint64_t* between = rays::tables.between[rays::tables.bit_of[s]];
  do {
    if (!(between[LowestBitIndex(sliders)] & occupied)) return true;
    sliders &= sliders - 1;
  } while (sliders);
  return false;
}

// Whether the line from k through s ends at a slider of the attacker that moves along it.
inline bool LineOpen(const int* board, int k, int attacker, int s) {
  const int d = line_step[k][s];
  if (d == 0) return false;
  const bool straight = d == 1 || d == -1 || d == 10 || d == -10;
  const int mask = straight ? (attacker ? W_ROOK_OR_QUEEN : B_ROOK_OR_QUEEN)
                            : (attacker ? W_BISHOP_OR_QUEEN : B_BISHOP_OR_QUEEN);
  return (FirstMan(board, k, d) & mask) != 0;
}

}  // namespace

int Table::IsAttacked(int s, int attacker) const {
  if (attacker) {
    // White pawns capture towards lower square numbers, so they attack s from s + 9 and s + 11.
    if ((Array[s + 11] | Array[s + 9]) & W_PAWN_OR_KING) return 1;
    if (knight_attacks[s] & WKnight) return 1;
    if (king_attacks[s] & square_mask[xywK]) return 1;
    if (LineAttack(*this, s, WRook | WQuins, rook_rays[s])) return 1;
    if (LineAttack(*this, s, WBishop | WQuins, bishop_rays[s])) return 1;
    return 0;
  }
  if ((Array[s - 11] | Array[s - 9]) & B_PAWN_OR_KING) return 1;
  if (knight_attacks[s] & BKnight) return 1;
  if (king_attacks[s] & square_mask[xybK]) return 1;
  if (LineAttack(*this, s, BRook | BQuins, rook_rays[s])) return 1;
  if (LineAttack(*this, s, BBishop | BQuins, bishop_rays[s])) return 1;
  return 0;
}

int Table::InCheck(int side_to_test) const {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return IsAttacked(xywK, 0);
  return IsAttacked(xybK, 1);
}

int Table::IsLineOpen(int k, int attacker, int s) const { return LineOpen(Array, k, attacker, s) ? 1 : 0; }

int Table::IsPinned(int side_to_test, int s) const {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return LineOpen(Array, xywK, 0, s) ? 1 : 0;
  return LineOpen(Array, xybK, 1, s) ? 1 : 0;
}

}  // namespace brivane
