// The board geometry tables, all computed at compile time: the per-cell numbers first, then the
// masks and attack sets built from them.
#include "board/bitboards.h"

#include <algorithm>

#include "board/pieces.h"

namespace brivane {

namespace {

// One entry per cell of the mailbox: value(cell) for cells 0..119.
template <typename Value>
constexpr CellTable PerCell(Value value) {
  CellTable table{};
  for (int s = 0; s < BOARD_CELLS; ++s) table.cell[s] = value(s);
  return table;
}

// Rank number of a cell, 8 in row 2 down to 1 in row 9.
constexpr int RankNumber(int s) { return 10 - s / 10; }

constexpr int BACK_RANK[8] = {ROOK_KIND, KNIGHT_KIND, BISHOP_KIND, QUEEN_KIND,
                              KING_KIND, BISHOP_KIND, KNIGHT_KIND, ROOK_KIND};

// The code on a cell in the initial position.
constexpr int StartMan(int s) {
  if (!OnBoard(s)) return OFF_BOARD;
  const int rank = RankNumber(s);
  if (rank == 1 || rank == 8) return CodeOfKind(BACK_RANK[s % 10 - 1], rank == 1);
  if (rank == 2 || rank == 7) return CodeOfKind(PAWN_KIND, rank == 2);
  return EMPTY;
}

// Numbers of the two diagonals through a board square, from its file and rank numbers; 0 off the board.
constexpr int DiagonalNumber(int s) {  // a1-h8 direction: the long diagonal 1, h1 8, a2 9, a8 15
  const int d = s % 10 - RankNumber(s);
  return !OnBoard(s) ? 0 : d >= 0 ? d + 1 : 8 - d;
}
constexpr int AntidiagonalNumber(int s) {  // a8-h1 direction: the long diagonal 16, a1 23, b8 24, h8 30
  const int t = s % 10 + RankNumber(s);
  return !OnBoard(s) ? 0 : t <= 9 ? 25 - t : t + 14;
}

}  // namespace

constexpr CellTable empty_board = PerCell([](int s) { return OnBoard(s) ? EMPTY : OFF_BOARD; });
constexpr CellTable start_board = PerCell(StartMan);
constexpr CellTable file_of = PerCell([](int s) { return s % 10; });
constexpr CellTable rank_of = PerCell([](int s) { return std::min(std::max(s / 10 - 2, -1), 8); });
constexpr CellTable rank_of_raw = PerCell([](int s) { return s / 10 - 2; });
constexpr CellTable diag_of = PerCell(DiagonalNumber);
constexpr CellTable antidiag_of = PerCell(AntidiagonalNumber);
// A light square has an odd sum of file and rank numbers (a8, h1).
constexpr CellTable square_colour = PerCell([](int s) {
  return !OnBoard(s) ? 0 : (s % 10 + RankNumber(s)) % 2 ? 1 : 10;
});

namespace {

using CellMasks = FixedTable<uint64_t, BOARD_CELLS>;
using CellPairs = FixedTable<uint8_t[BOARD_CELLS], BOARD_CELLS>;
using CellSteps = FixedTable<int8_t[BOARD_CELLS], BOARD_CELLS>;

constexpr FixedTable<uint8_t, 65536> PopCounts() {
  FixedTable<uint8_t, 65536> table{};
  for (int i = 1; i < 65536; ++i) table.entry[i] = static_cast<uint8_t>(table.entry[i >> 1] + (i & 1));
  return table;
}

constexpr FixedTable<uint64_t, 64> BitMasks() {
  FixedTable<uint64_t, 64> table{};
  for (int b = 0; b < 64; ++b) table.entry[b] = uint64_t{1} << b;
  return table;
}

constexpr CellMasks SquareMasks() {
  CellMasks table{};
  for (int b = 0; b < 64; ++b) table.entry[SquareOfBit(b)] = uint64_t{1} << b;
  return table;
}

}  // namespace

constexpr FixedTable<uint8_t, 65536> pop16 = PopCounts();
constexpr FixedTable<uint64_t, 64> bit_mask = BitMasks();
constexpr CellMasks square_mask = SquareMasks();

namespace {

// The board squares of one colour of square_colour (1 light, 10 dark).
constexpr uint64_t SquaresOfColour(int colour) {
  uint64_t set = 0;
  for (int b = 0; b < 64; ++b)
    if (square_colour[SquareOfBit(b)] == colour) set |= bit_mask[b];
  return set;
}

// OR of square_mask over the cells one step away; off-board targets add nothing.
constexpr uint64_t StepTargets(int s, const int (&steps)[8]) {
  uint64_t set = 0;
  for (int d : steps) {
    const int t = s + d;
    if (t >= 0 && t < BOARD_CELLS) set |= square_mask[t];
  }
  return set;
}

constexpr uint64_t RayTargets(int s, const int (&dirs)[4]) {
  uint64_t set = 0;
  for (int d : dirs)
    for (int t = s + d; empty_board[t] == EMPTY; t += d) set |= square_mask[t];
  return set;
}

constexpr int KNIGHT_STEPS[8] = {21, 19, 8, 12, -21, -19, -8, -12};
constexpr int KING_STEPS[8] = {10, -10, 11, 1, -1, -11, -9, 9};
constexpr int BISHOP_DIRS[4] = {11, -11, 9, -9};
constexpr int ROOK_DIRS[4] = {10, -10, 1, -1};

// targets(s) on the board squares, 0 on the other cells.
template <typename Targets>
constexpr CellMasks OnBoardSquares(Targets targets) {
  CellMasks table{};
  for (int s = 0; s < BOARD_CELLS; ++s)
    if (OnBoard(s)) table.entry[s] = targets(s);
  return table;
}

constexpr int Distance(int i, int j) { return i > j ? i - j : j - i; }

constexpr bool Related(int i, int j) {
  const int dist = Distance(i, j);
  return file_of[i] == file_of[j] || rank_of[i] == rank_of[j] || diag_of[i] == diag_of[j] ||
         antidiag_of[i] == antidiag_of[j] || dist == 21 || dist == 19 || dist == 8 || dist == 12;
}

constexpr CellPairs MayAttack() {
  CellPairs table{};
  for (int i = 0; i < BOARD_CELLS; ++i)
    for (int j = 0; j < BOARD_CELLS; ++j) table.entry[i][j] = (i != j && Related(i, j)) ? 1 : 0;
  return table;
}

constexpr int LineStep(int i, int j) {
  if (file_of[i] == file_of[j]) return rank_of[i] < rank_of[j] ? 10 : -10;
  if (rank_of[i] == rank_of[j]) return file_of[i] < file_of[j] ? 1 : -1;
  if (diag_of[i] == diag_of[j]) return rank_of[i] < rank_of[j] ? 9 : -9;
  if (antidiag_of[i] == antidiag_of[j]) return rank_of[i] < rank_of[j] ? 11 : -11;
  return 0;
}

constexpr CellSteps LineSteps() {
  CellSteps table{};
  for (int i = 0; i < BOARD_CELLS; ++i)
    for (int j = 0; j < BOARD_CELLS; ++j) table.entry[i][j] = static_cast<int8_t>(LineStep(i, j));
  return table;
}

}  // namespace

constexpr uint64_t light_squares = SquaresOfColour(1);
constexpr uint64_t dark_squares = SquaresOfColour(10);
constexpr CellMasks knight_attacks = OnBoardSquares([](int s) { return StepTargets(s, KNIGHT_STEPS); });
constexpr CellMasks king_attacks = OnBoardSquares([](int s) { return StepTargets(s, KING_STEPS); });
constexpr CellMasks bishop_rays = OnBoardSquares([](int s) { return RayTargets(s, BISHOP_DIRS); });
constexpr CellMasks rook_rays = OnBoardSquares([](int s) { return RayTargets(s, ROOK_DIRS); });
constexpr CellPairs may_attack = MayAttack();
constexpr CellSteps line_step = LineSteps();

}  // namespace brivane
