// Attack, check and pin tests. They read the position and change nothing.
#include "board/bitboards.h"
#include "board/table.h"

namespace brivane {

namespace {

// First cell that is not empty walking from s by step d (a man, or a border cell holding 0).
inline int FirstMan(const int* board, int s, int d) {
  int t = s + d;
  while (board[t] == EMPTY) t += d;
  return board[t];
}

// Whether a slider in sliders (one colour's rooks and queens, or its bishops and queens) is the first
// man on some line from s. Only lines on which such a slider stands are walked, each towards it.
inline bool RookLineAttack(const int* board, int s, uint64_t sliders, int mask) {
  sliders &= rook_rays[s];
  while (sliders) {
    int m = bit_to_square[LowestBitIndex(sliders)];
    sliders ^= square_mask[m];
    int d;
    if (file_of[s] == file_of[m])
      d = rank_of[s] < rank_of[m] ? 10 : -10;
    else
      d = file_of[s] < file_of[m] ? 1 : -1;
    if (FirstMan(board, s, d) & mask) return true;
  }
  return false;
}

inline bool BishopLineAttack(const int* board, int s, uint64_t sliders, int mask) {
  sliders &= bishop_rays[s];
  while (sliders) {
    int m = bit_to_square[LowestBitIndex(sliders)];
    sliders ^= square_mask[m];
    // Along an a1-h8 diagonal squares differ by multiples of 9, along an a8-h1 one by 11.
    int d = diag_of[s] == diag_of[m] ? 9 : 11;
    if (FirstMan(board, s, m < s ? -d : d) & mask) return true;
  }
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
    if (RookLineAttack(Array, s, WRook | WQuins, W_ROOK_OR_QUEEN)) return 1;
    if (BishopLineAttack(Array, s, WBishop | WQuins, W_BISHOP_OR_QUEEN)) return 1;
    return 0;
  }
  if ((Array[s - 11] | Array[s - 9]) & B_PAWN_OR_KING) return 1;
  if (knight_attacks[s] & BKnight) return 1;
  if (king_attacks[s] & square_mask[xybK]) return 1;
  if (RookLineAttack(Array, s, BRook | BQuins, B_ROOK_OR_QUEEN)) return 1;
  if (BishopLineAttack(Array, s, BBishop | BQuins, B_BISHOP_OR_QUEEN)) return 1;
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
