// The attack test bodies, inline for the hot loops (the search, perft) that want them without a
// call; Table::IsAttacked and Table::InCheck run exactly these. With them the set of occupied squares.
#pragma once

#include "board/bitboards.h"
#include "board/ray_tables.h"
#include "board/table.h"

namespace brivane {

// Every square that holds a man, kings included: the blockers of a line.
inline uint64_t Occupied(const Table& p) {
  return p.WPawns | p.BPawns | p.WKnight | p.BKnight | p.WBishop | p.BBishop | p.WRook | p.BRook | p.WQuins |
         p.BQuins | square_mask[p.xywK] | square_mask[p.xybK];
}

namespace attack_tests {

// Whether one of sliders (the attacker's rooks and queens on the rook lines of s, its bishops and
// queens on the bishop lines) is the first man on its line from s: no man stands between them.
inline bool LineAttack(const Table& p, int s, uint64_t sliders) {
  if (!sliders) return false;
  const uint64_t occupied = Occupied(p);
  const uint64_t* between = rays::tables.between[s];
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

// Table::InCheck: White's king when side_to_test is 0 or has WHITE_BIT, else Black's.
inline bool InCheck(const Table& p, int side_to_test) {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return Attacked<false>(p, p.xywK);
  return Attacked<true>(p, p.xybK);
}

}  // namespace attack_tests
}  // namespace brivane
