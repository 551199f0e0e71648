// The board geometry tables: fixed data first, then the tables built once at start-up.
#include "board/bitboards.h"

#include <algorithm>
#include <cstdlib>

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

uint8_t pop16[65536];
uint64_t bit_mask[64];
uint64_t square_mask[BOARD_CELLS];
uint64_t light_squares, dark_squares;
uint64_t knight_attacks[BOARD_CELLS];
uint64_t king_attacks[BOARD_CELLS];
uint64_t bishop_rays[BOARD_CELLS];
uint64_t rook_rays[BOARD_CELLS];
uint8_t may_attack[BOARD_CELLS][BOARD_CELLS];
int8_t line_step[BOARD_CELLS][BOARD_CELLS];

namespace {

// OR of square_mask over the cells one step away; off-board targets add nothing.
uint64_t StepTargets(int s, const int (&steps)[8]) {
  uint64_t set = 0;
  for (int d : steps) {
    int t = s + d;
    if (t >= 0 && t < BOARD_CELLS) set |= square_mask[t];
  }
  return set;
}

uint64_t RayTargets(int s, const int (&dirs)[4]) {
  uint64_t set = 0;
  for (int d : dirs)
    for (int t = s + d; empty_board[t] == EMPTY; t += d) set |= square_mask[t];
  return set;
}

}  // namespace

void InitPopCount16() {
  pop16[0] = 0;
  for (int i = 1; i < 65536; ++i) pop16[i] = static_cast<uint8_t>(pop16[i >> 1] + (i & 1));
}

void InitBitMasks() {
  InitPopCount16();
  for (int s = 0; s < BOARD_CELLS; ++s) {
    knight_attacks[s] = king_attacks[s] = bishop_rays[s] = rook_rays[s] = 0;
    square_mask[s] = 0;
  }
  for (int b = 0; b < 64; ++b) {
    bit_mask[b] = uint64_t{1} << b;
    square_mask[SquareOfBit(b)] = bit_mask[b];
  }
  light_squares = dark_squares = 0;
  for (int b = 0; b < 64; ++b) {
    if (square_colour[SquareOfBit(b)] == 1)
      light_squares |= bit_mask[b];
    else
      dark_squares |= bit_mask[b];
  }
}

void InitAttackTables() {
  static const int knight_steps[8] = {21, 19, 8, 12, -21, -19, -8, -12};
  static const int king_steps[8] = {10, -10, 11, 1, -1, -11, -9, 9};
  static const int bishop_dirs[4] = {11, -11, 9, -9};
  static const int rook_dirs[4] = {10, -10, 1, -1};
  InitBitMasks();
  for (int s = 0; s < BOARD_CELLS; ++s) {
    if (!OnBoard(s)) continue;
    knight_attacks[s] = StepTargets(s, knight_steps);
    king_attacks[s] = StepTargets(s, king_steps);
    bishop_rays[s] = RayTargets(s, bishop_dirs);
    rook_rays[s] = RayTargets(s, rook_dirs);
  }
}

void InitSquareRelations() {
  for (int i = 0; i < BOARD_CELLS; ++i) {
    for (int j = 0; j < BOARD_CELLS; ++j) {
      int dist = std::abs(i - j);
      bool related = file_of[i] == file_of[j] || rank_of[i] == rank_of[j] || diag_of[i] == diag_of[j] ||
                     antidiag_of[i] == antidiag_of[j] || dist == 21 || dist == 19 || dist == 8 || dist == 12;
      may_attack[i][j] = (i != j && related) ? 1 : 0;
      int step = 0;
      if (file_of[i] == file_of[j])
        step = rank_of[i] < rank_of[j] ? 10 : -10;
      else if (rank_of[i] == rank_of[j])
        step = file_of[i] < file_of[j] ? 1 : -1;
      else if (diag_of[i] == diag_of[j])
        step = rank_of[i] < rank_of[j] ? 9 : -9;
      else if (antidiag_of[i] == antidiag_of[j])
        step = rank_of[i] < rank_of[j] ? 11 : -11;
      line_step[i][j] = static_cast<int8_t>(step);
    }
  }
}

}  // namespace brivane
