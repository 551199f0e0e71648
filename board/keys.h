// Zobrist key tables and the full computation of the three position keys.
#pragma once

#include <cstdint>

#include "board/table.h"

namespace brivane {

// Rows: White pawn, knight, bishop, rook, queen, king, then Black in the same order.
extern const uint32_t zobrist_check[12][BOARD_CELLS];
extern const uint32_t zobrist_index[12][BOARD_CELLS];
extern const uint32_t zobrist_pawn[2][BOARD_CELLS];  // row 0 White pawns, row 1 Black pawns

uint32_t CalcHashCheck(const Table& pos);
uint32_t CalcHashIndex(const Table& pos);
uint32_t CalcPawnKey(const Table& pos);

}  // namespace brivane
