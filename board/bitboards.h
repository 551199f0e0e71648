// Board geometry and mask tables, built once at start-up (or fixed data) and read-only afterwards,
// and the two bit routines.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace brivane {

// Fixed data, computed at compile time from the square numbering. A table of one number per cell is a
// record around a plain array so that a constexpr function can return it; unlike std::array, the plain
// array keeps the compiler sure that stores to a Table never change the table.
struct CellTable {
  int cell[BOARD_CELLS];
  constexpr int operator[](int s) const { return cell[s]; }
};
extern const CellTable empty_board;    // EMPTY on the board squares, OFF_BOARD on the border cells
extern const CellTable start_board;    // the initial position
extern const CellTable file_of;        // square mod 10: files a..h are 1..8
extern const CellTable rank_of;        // row - 2 limited to -1..8: rank 8 is 0, rank 1 is 7
extern const CellTable rank_of_raw;    // row - 2 without limits
extern const CellTable diag_of;        // a1-h8 diagonal number 1..15, 0 off the board
extern const CellTable antidiag_of;    // a8-h1 diagonal number 16..30, 0 off the board
extern const CellTable square_colour;  // 1 light, 10 dark, 0 off the board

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
