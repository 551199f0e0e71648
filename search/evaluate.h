// Static evaluation: piece-square tables with material folded in, and the evaluation terms
// (Table::Evaluate and Table::NonPawnCount are declared in board/table.h).
#pragma once

#include <cstdint>

#include "board/types.h"

namespace brivane {

// Piece-square tables by mailbox square. After InitPieceSquareTables the pawn, knight, bishop, rook and
// queen tables include the piece's material; the king tables (middle game, _end for the endgame) do not.
// Each Black table is the rank mirror of its White table.
extern int pst_white_pawn[BOARD_CELLS], pst_white_knight[BOARD_CELLS], pst_white_bishop[BOARD_CELLS],
    pst_white_rook[BOARD_CELLS], pst_white_queen[BOARD_CELLS], pst_white_king[BOARD_CELLS],
    pst_white_king_end[BOARD_CELLS];
extern int pst_black_pawn[BOARD_CELLS], pst_black_knight[BOARD_CELLS], pst_black_bishop[BOARD_CELLS],
    pst_black_rook[BOARD_CELLS], pst_black_queen[BOARD_CELLS], pst_black_king[BOARD_CELLS],
    pst_black_king_end[BOARD_CELLS];

// Knight outpost bonus by square: White's on files c..f of ranks 2..5, Black's the rank mirror.
extern int outpost_white[BOARD_CELLS], outpost_black[BOARD_CELLS];
// Per square, the squares on the two neighbouring files ahead of a knight there (towards rank 8 for
// White, towards rank 1 for Black): an enemy pawn on them can still chase the knight off its outpost.
extern uint64_t outpost_span_white[BOARD_CELLS], outpost_span_black[BOARD_CELLS];

// Queen bonus by its distance (larger of file and rank distance) to the enemy king; 0 from 5 on.
extern const int queen_tropism[5];

// Once at start-up, before anything is evaluated: builds every table above from the fixed White
// tables and the material values. Calling it again rebuilds the same values.
void InitPieceSquareTables();

}  // namespace brivane
