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

// Whether one of sliders (the attacker's rooks and queens on the rook lines of s, its bishops and
// queens on the bishop lines) is the first man on its line from s: no man stands between them.
inline bool LineAttack(const Table& p, int s, uint64_t sliders) {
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

// Whether White (kByWhite) or Black attacks s.
template <bool kByWhite>
inline bool Attacked(const Table& p, int s) {
  const int* board = p.Array;
  if (kByWhite) {
    // White pawns capture towards lower square numbers, so they attack s from s + 9 and s + 11.
    if ((board[s + 11] | board[s + 9]) & W_PAWN_OR_KING) return true;
    if (knight_attacks[s] & p.WKnight) return true;
    if (king_attacks[s] & square_mask[p.xywK]) return true;
    return LineAttack(p, s, ((p.WRook | p.WQuins) & rook_rays[s]) | ((p.WBishop | p.WQuins) & bishop_rays[s]));
  }
  if ((board[s - 11] | board[s - 9]) & B_PAWN_OR_KING) return true;
  if (knight_attacks[s] & p.BKnight) return true;
  if (king_attacks[s] & square_mask[p.xybK]) return true;
  return LineAttack(p, s, ((p.BRook | p.BQuins) & rook_rays[s]) | ((p.BBishop | p.BQuins) & bishop_rays[s]));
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
  return (attacker ? Attacked<true>(*this, s) : Attacked<false>(*this, s)) ? 1 : 0;
}

int Table::InCheck(int side_to_test) const {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return Attacked<false>(*this, xywK) ? 1 : 0;
  return Attacked<true>(*this, xybK) ? 1 : 0;
}

int Table::IsLineOpen(int k, int attacker, int s) const { return LineOpen(Array, k, attacker, s) ? 1 : 0; }

int Table::IsPinned(int side_to_test, int s) const {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return LineOpen(Array, xywK, 0, s) ? 1 : 0;
  return LineOpen(Array, xybK, 1, s) ? 1 : 0;
}

}  // namespace brivane
