// Board geometry and mask tables, all fixed data computed at compile time, and the two bit routines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/types.h"

namespace brivane {

// A table of one number per cell is a record around a plain array so that a constexpr function can
// return it; unlike std::array, the plain array keeps the compiler sure that stores to a Table never
// change the table.
struct CellTable {
  int cell[BOARD_CELLS];
  constexpr int operator[](int s) const { return cell[s]; }
};
// The same for entries of any type and number; an entry may itself be an array (a table by two
// indexes).
template <typename Entry, std::size_t kSize>
struct FixedTable {
  Entry entry[kSize];
  constexpr const Entry& operator[](std::size_t i) const { return entry[i]; }
};

extern const CellTable empty_board;    // EMPTY on the board squares, OFF_BOARD on the border cells
extern const CellTable start_board;    // the initial position
extern const CellTable file_of;        // square mod 10: files a..h are 1..8
extern const CellTable rank_of;        // row - 2 limited to -1..8: rank 8 is 0, rank 1 is 7
extern const CellTable rank_of_raw;    // row - 2 without limits
extern const CellTable diag_of;        // a1-h8 diagonal number 1..15, 0 off the board
extern const CellTable antidiag_of;    // a8-h1 diagonal number 16..30, 0 off the board
extern const CellTable square_colour;  // 1 light, 10 dark, 0 off the board

extern const FixedTable<uint8_t, 65536> pop16;  // set bits of each 16-bit value
extern const FixedTable<uint64_t, 64> bit_mask;
extern const FixedTable<uint64_t, BOARD_CELLS> square_mask;  // 0 for off-board cells
extern const uint64_t light_squares, dark_squares;
extern const FixedTable<uint64_t, BOARD_CELLS> knight_attacks;
extern const FixedTable<uint64_t, BOARD_CELLS> king_attacks;
extern const FixedTable<uint64_t, BOARD_CELLS> bishop_rays;  // both diagonals, the square excluded
extern const FixedTable<uint64_t, BOARD_CELLS> rook_rays;    // file and rank, the square excluded
// 1 when a man on the first cell could ever reach the second in one move: a common file, rank or
// diagonal, or a knight's jump apart.
extern const FixedTable<uint8_t[BOARD_CELLS], BOARD_CELLS> may_attack;
// Step from the first cell along the file, rank or diagonal it shares with the second (tested in that
// order), 0 when they share none.
extern const FixedTable<int8_t[BOARD_CELLS], BOARD_CELLS> line_step;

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
