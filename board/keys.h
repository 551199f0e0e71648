// Zobrist key tables and the full computation of the three position keys.
#pragma once

#include <cstdint>

#include "board/table.h"

namespace brivane {

// Rows of keys, one key per cell, read as table[row][cell]. A record around a plain array so that
// keys.cpp can compute it at compile time; unlike std::array, the plain array keeps the compiler sure
// that stores to a Table never change a key, so make updates the position keys in registers.
template <int kRows>
struct KeyRows {
  uint32_t row[kRows][BOARD_CELLS];
  constexpr const uint32_t (&operator[](int r) const)[BOARD_CELLS] { return row[r]; }
};

// Rows: White pawn, knight, bishop, rook, queen, king, then Black in the same order.
extern const KeyRows<MAN_ROWS> zobrist_check;
extern const KeyRows<MAN_ROWS> zobrist_index;
extern const KeyRows<2> zobrist_pawn;  // row 0 White pawns, row 1 Black pawns

// zobrist_check in the low half and zobrist_index in the high half of one word per row and cell: make
// toggles both keys with one XOR.
struct KeyPairRows {
  uint64_t row[MAN_ROWS][BOARD_CELLS];
  constexpr const uint64_t (&operator[](int r) const)[BOARD_CELLS] { return row[r]; }
};
extern const KeyPairRows zobrist_pair;

uint32_t CalcHashCheck(const Table& pos);
uint32_t CalcHashIndex(const Table& pos);
uint32_t CalcPawnKey(const Table& pos);
// All three keys of pos computed in full, for a position set up from outside or before a search.
void SetKeysInFull(Table* pos);

}  // namespace brivane
