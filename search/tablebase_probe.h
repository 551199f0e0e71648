// Endgame tablebases: the engine's glue (piece counts, the square finders the index functions call
// back, the probe that AlphaBeta makes).
#pragma once

#include "board/table.h"

namespace brivane {

extern int tb_men;            // largest number of men in the tables found, 0 when none
extern int tb_piece_count[10];  // W P N B R Q, then B P N B R Q; kings not counted
extern const int (&tb_square_index)[BOARD_CELLS];  // mailbox square to 0..63 (a1 = 0, h8 = 63), 0 off board

void TbCountPieces(const Table* pos);
int TbTakeKingSquare(int* kinds);
int TbTakePieceSquare(int* kinds, int kind);  // 0 when none is left (as for a man on a1)

// AlphaBeta's probe: 1 and *value when the tables know the position, 0 otherwise. Declines positions
// in which the side to move could capture the king.
int TbProbePosition(const Table* pos, int* value);

}  // namespace brivane
