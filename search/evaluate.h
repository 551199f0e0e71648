// Static evaluation: piece-square tables with material folded in, and the evaluation terms
// (Table::Evaluate and Table::NonPawnCount are declared in board/table.h).
#pragma once

#include <cstdint>

#include "board/bitboards.h"
#include "board/types.h"

namespace brivane {

// Piece-square tables by mailbox square, made at compile time from the fixed White tables and the
// material values: the pawn, knight, bishop, rook and queen tables include the piece's material; the
// king tables (middle game, _end for the endgame) do not. Each Black table is the rank mirror of its
// White table.
extern const CellTable pst_white_pawn, pst_white_knight, pst_white_bishop, pst_white_rook, pst_white_queen,
    pst_white_king, pst_white_king_end;
extern const CellTable pst_black_pawn, pst_black_knight, pst_black_bishop, pst_black_rook, pst_black_queen,
    pst_black_king, pst_black_king_end;

// Knight outpost bonus by square: White's on files c..f of ranks 2..5, Black's the rank mirror.
extern const CellTable outpost_white, outpost_black;
// Per square, the squares on the two neighbouring files ahead of a knight there (towards rank 8 for
// White, towards rank 1 for Black): an enemy pawn on them can still chase the knight off its outpost.
extern const FixedTable<uint64_t, BOARD_CELLS> outpost_span_white, outpost_span_black;

// Queen bonus by its distance (larger of file and rank distance) to the enemy king; 0 from 5 on.
extern const int queen_tropism[5];

}  // namespace brivane
