// Attack, check and pin tests. They read the position and change nothing.
#include "board/bitboards.h"
#include "board/ray_tables.h"
#include "board/table.h"

namespace brivane {

namespace {

// Whether one of sliders (the attacker's rooks and queens on the rook lines of s, its bishops and
// queens on the bishop lines) is the first man on its line from s: no man stands between them.
inline bool LineAttack(const Table& p, int s, uint64_t sliders) {
  if (!sliders) return false;
  const uint64_t occupied = p.WPawns | p.BPawns | p.WKnight | p.BKnight | p.WBishop | p.BBishop | p.WRook |
                            p.BRook | p.WQuins | p.BQuins | square_mask[p.xywK] | square_mask[p.xybK];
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

// Direction index in rays::kSteps of a step, by step + 11 (-1 for no step of a line).
struct DirOfStep {
  int8_t index[23];
  constexpr DirOfStep() : index() {
    for (int i = 0; i < 23; ++i) index[i] = -1;
    for (int di = 0; di < 8; ++di) index[rays::kSteps[di] + 11] = static_cast<int8_t>(di);
  }
};
constexpr DirOfStep kDirOfStep{};

// Whether the line from k through s ends at a slider of the attacker that moves along it: the first
// man from k that way is a rook or queen (straight lines) or bishop or queen (diagonals) of the
// attacker.
inline bool LineOpen(const Table& p, int k, int attacker, int s) {
  const int d = line_step[k][s];
  if (d == 0) return false;
  const int di = kDirOfStep.index[d + 11];
  const uint64_t queens = attacker ? p.WQuins : p.BQuins;
  const uint64_t sliders =
      queens | (di < 4 ? (attacker ? p.WRook : p.BRook) : (attacker ? p.WBishop : p.BBishop));
  const uint64_t ray = rays::tables.ray[di][k];
  if (!(ray & sliders)) return false;
  const uint64_t blockers = ray & (p.WPawns | p.BPawns | p.WKnight | p.BKnight | p.WBishop | p.BBishop | p.WRook |
                                   p.BRook | p.WQuins | p.BQuins | square_mask[p.xywK] | square_mask[p.xybK]);
  const int nearest = d > 0 ? __builtin_ctzll(blockers) : 63 - __builtin_clzll(blockers);
  return (sliders >> nearest) & 1;
}

}  // namespace

int Table::IsAttacked(int s, int attacker) const {
  return (attacker ? Attacked<true>(*this, s) : Attacked<false>(*this, s)) ? 1 : 0;
}

int Table::InCheck(int side_to_test) const {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return Attacked<false>(*this, xywK) ? 1 : 0;
  return Attacked<true>(*this, xybK) ? 1 : 0;
}

int Table::IsLineOpen(int k, int attacker, int s) const { return LineOpen(*this, k, attacker, s) ? 1 : 0; }

int Table::IsPinned(int side_to_test, int s) const {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return LineOpen(*this, xywK, 0, s) ? 1 : 0;
  return LineOpen(*this, xybK, 1, s) ? 1 : 0;
}

}  // namespace brivane
