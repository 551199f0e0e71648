// Static evaluation: piece-square tables with material folded in, and the evaluation terms.
#pragma once

#include "board/types.h"

namespace brivane {

extern int pst_white_pawn[BOARD_CELLS], pst_white_knight[BOARD_CELLS], pst_white_bishop[BOARD_CELLS],
    pst_white_rook[BOARD_CELLS], pst_white_queen[BOARD_CELLS], pst_white_king[BOARD_CELLS],
    pst_white_king_end[BOARD_CELLS];
extern int pst_black_pawn[BOARD_CELLS], pst_black_knight[BOARD_CELLS], pst_black_bishop[BOARD_CELLS],
    pst_black_rook[BOARD_CELLS], pst_black_queen[BOARD_CELLS], pst_black_king[BOARD_CELLS],
    pst_black_king_end[BOARD_CELLS];

void InitPieceSquareTables();  // once at start-up: adds material, fills the Black tables

}  // namespace brivane
