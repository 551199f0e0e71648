// Attack, check and pin tests. They read the position and change nothing.
#include "board/attacks_inline.h"
#include "board/bitboards.h"
#include "board/ray_tables.h"
#include "board/table.h"

namespace brivane {

using attack_tests::Attacked;

namespace {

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

int Table::InCheck(int side_to_test) const { return attack_tests::InCheck(*this, side_to_test) ? 1 : 0; }

int Table::IsLineOpen(int k, int attacker, int s) const { return LineOpen(*this, k, attacker, s) ? 1 : 0; }

int Table::IsPinned(int side_to_test, int s) const {
  if (side_to_test == 0 || (side_to_test & WHITE_BIT)) return LineOpen(*this, xywK, 0, s) ? 1 : 0;
  return LineOpen(*this, xybK, 1, s) ? 1 : 0;
}

}  // namespace brivane
