// Board geometry and mask tables, built once at start-up (or fixed data) and read-only afterwards,
// and the two bit routines.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace brivane {

// Fixed data.
extern const int empty_board[BOARD_CELLS];
extern const int start_board[BOARD_CELLS];
extern const int bit_to_square[64];
extern const int file_of[BOARD_CELLS];      // square mod 10: files a..h are 1..8
extern const int rank_of[BOARD_CELLS];      // row - 2 limited to -1..8: rank 8 is 0, rank 1 is 7
extern const int rank_of_raw[BOARD_CELLS];  // row - 2 without limits
extern const int diag_of[BOARD_CELLS];      // a1-h8 diagonal number 1..15, 0 off the board
extern const int antidiag_of[BOARD_CELLS];  // a8-h1 diagonal number 16..30, 0 off the board
extern const int square_colour[BOARD_CELLS];  // 1 light, 10 dark

// Built at start-up.
extern uint8_t pop16[65536];
extern uint64_t bit_mask[64];
extern uint64_t square_mask[BOARD_CELLS];  // 0 for off-board cells
extern uint64_t light_squares, dark_squares;
extern uint64_t knight_attacks[BOARD_CELLS];
extern uint64_t king_attacks[BOARD_CELLS];
extern uint64_t bishop_rays[BOARD_CELLS];
extern uint64_t rook_rays[BOARD_CELLS];
extern uint8_t may_attack[BOARD_CELLS][BOARD_CELLS];
// Step from the first cell along the file, rank or diagonal it shares with the second (tested in that
// order, as Table::IsLineOpen walks), 0 when they share none.
extern int8_t line_step[BOARD_CELLS][BOARD_CELLS];

void InitPopCount16();
void InitBitMasks();         // calls InitPopCount16
void InitAttackTables();     // calls InitBitMasks
void InitSquareRelations();  // after InitAttackTables

// Number of set bits, from the two halves of a bitboard.
inline int PopCount(uint32_t low, uint32_t high) {
  return pop16[low & 0xFFFF] + pop16[low >> 16] + pop16[high & 0xFFFF] + pop16[high >> 16];
}
inline int PopCount(uint64_t b) { return PopCount(static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)); }

// Index 0..63 of the lowest set bit of a non-empty bitboard.
inline int LowestBitIndex(uint32_t low, uint32_t high) {
  return low ? __builtin_ctz(low) : 32 + __builtin_ctz(high);
}
inline int LowestBitIndex(uint64_t b) { return __builtin_ctzll(b); }

}  // namespace brivane
