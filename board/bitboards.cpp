// The board geometry tables: fixed data first, then the tables built once at start-up.
#include "board/bitboards.h"

#include <cstdlib>

namespace brivane {

// 0x4000 on the 64 board squares, 0 on the border cells.
const int empty_board[BOARD_CELLS] = {
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
};

// The initial position, rank 8 in row 2.
const int start_board[BOARD_CELLS] = {
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
         0, 0x1200, 0x1080, 0x1100, 0x1400, 0x1800, 0x1100, 0x1080, 0x1200,      0,
         0, 0x1040, 0x1040, 0x1040, 0x1040, 0x1040, 0x1040, 0x1040, 0x1040,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000,      0,
         0, 0x2001, 0x2001, 0x2001, 0x2001, 0x2001, 0x2001, 0x2001, 0x2001,      0,
         0, 0x2008, 0x2002, 0x2004, 0x2010, 0x2020, 0x2004, 0x2002, 0x2008,      0,
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
         0,      0,      0,      0,      0,      0,      0,      0,      0,      0,
};

const int bit_to_square[64] = {
    21, 22, 23, 24, 25, 26, 27, 28,
    31, 32, 33, 34, 35, 36, 37, 38,
    41, 42, 43, 44, 45, 46, 47, 48,
    51, 52, 53, 54, 55, 56, 57, 58,
    61, 62, 63, 64, 65, 66, 67, 68,
    71, 72, 73, 74, 75, 76, 77, 78,
    81, 82, 83, 84, 85, 86, 87, 88,
    91, 92, 93, 94, 95, 96, 97, 98,
};

// Column of the cell: files a..h are 1..8.
const int file_of[BOARD_CELLS] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
};

// Row - 2 limited to -1..8: rank 8 is 0, rank 1 is 7.
const int rank_of[BOARD_CELLS] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     1,  1,  1,  1,  1,  1,  1,  1,  1,  1,
     2,  2,  2,  2,  2,  2,  2,  2,  2,  2,
     3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
     4,  4,  4,  4,  4,  4,  4,  4,  4,  4,
     5,  5,  5,  5,  5,  5,  5,  5,  5,  5,
     6,  6,  6,  6,  6,  6,  6,  6,  6,  6,
     7,  7,  7,  7,  7,  7,  7,  7,  7,  7,
     8,  8,  8,  8,  8,  8,  8,  8,  8,  8,
     8,  8,  8,  8,  8,  8,  8,  8,  8,  8,
};

// Row - 2 without limits.
const int rank_of_raw[BOARD_CELLS] = {
    -2, -2, -2, -2, -2, -2, -2, -2, -2, -2,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     1,  1,  1,  1,  1,  1,  1,  1,  1,  1,
     2,  2,  2,  2,  2,  2,  2,  2,  2,  2,
     3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
     4,  4,  4,  4,  4,  4,  4,  4,  4,  4,
     5,  5,  5,  5,  5,  5,  5,  5,  5,  5,
     6,  6,  6,  6,  6,  6,  6,  6,  6,  6,
     7,  7,  7,  7,  7,  7,  7,  7,  7,  7,
     8,  8,  8,  8,  8,  8,  8,  8,  8,  8,
     9,  9,  9,  9,  9,  9,  9,  9,  9,  9,
};

// a1-h8 diagonals: a1-h8 itself 1, h1 8, a2 9, a8 15; 0 off the board.
const int diag_of[BOARD_CELLS] = {
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0, 15, 14, 13, 12, 11, 10,  9,  1,  0,
     0, 14, 13, 12, 11, 10,  9,  1,  2,  0,
     0, 13, 12, 11, 10,  9,  1,  2,  3,  0,
     0, 12, 11, 10,  9,  1,  2,  3,  4,  0,
     0, 11, 10,  9,  1,  2,  3,  4,  5,  0,
     0, 10,  9,  1,  2,  3,  4,  5,  6,  0,
     0,  9,  1,  2,  3,  4,  5,  6,  7,  0,
     0,  1,  2,  3,  4,  5,  6,  7,  8,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
};

// a8-h1 diagonals: a8-h1 itself 16, a1 23, b8 24, h8 30; 0 off the board.
const int antidiag_of[BOARD_CELLS] = {
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0, 16, 24, 25, 26, 27, 28, 29, 30,  0,
     0, 17, 16, 24, 25, 26, 27, 28, 29,  0,
     0, 18, 17, 16, 24, 25, 26, 27, 28,  0,
     0, 19, 18, 17, 16, 24, 25, 26, 27,  0,
     0, 20, 19, 18, 17, 16, 24, 25, 26,  0,
     0, 21, 20, 19, 18, 17, 16, 24, 25,  0,
     0, 22, 21, 20, 19, 18, 17, 16, 24,  0,
     0, 23, 22, 21, 20, 19, 18, 17, 16,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
};

// 1 light (a8, h1), 10 dark (a1, h8); 0 off the board (never read).
const int square_colour[BOARD_CELLS] = {
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  1, 10,  1, 10,  1, 10,  1, 10,  0,
     0, 10,  1, 10,  1, 10,  1, 10,  1,  0,
     0,  1, 10,  1, 10,  1, 10,  1, 10,  0,
     0, 10,  1, 10,  1, 10,  1, 10,  1,  0,
     0,  1, 10,  1, 10,  1, 10,  1, 10,  0,
     0, 10,  1, 10,  1, 10,  1, 10,  1,  0,
     0,  1, 10,  1, 10,  1, 10,  1, 10,  0,
     0, 10,  1, 10,  1, 10,  1, 10,  1,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
};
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
    square_mask[bit_to_square[b]] = bit_mask[b];
  }
  light_squares = dark_squares = 0;
  for (int b = 0; b < 64; ++b) {
    if (square_colour[bit_to_square[b]] == 1)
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
