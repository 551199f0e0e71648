// Endgame tablebases: the engine's glue (piece counts, square finders, the AlphaBeta probe) and the
// probing interface, a thin layer over the Gaviota library. Only tablebase.cpp includes its header.
#pragma once

#include "board/table.h"

namespace brivane {

extern int tb_men;            // largest number of men in the tables found, 0 when none
extern int tb_decode_option;  // set to 0 before TbInit
extern int tb_piece_count[10];  // W P N B R Q, then B P N B R Q; kings not counted
extern const int tb_square_index[BOARD_CELLS];  // mailbox square to 0..63 (a1 = 0, h8 = 63)

using TbIndexFunc = int (*)(int* first_kinds, int* second_kinds, int ep_square, int invert);

int TbInit(const char* directories);  // ',' or ';' separated; returns 0, 3, 4 or 5
int TbSetCache(void* buffer, int bytes);
int TbFindTable(const int* counts);   // 0 none, id > 0, or -id for the colour-reversed material
int TbIsRegistered(int id, int side);
TbIndexFunc TbIndex(int id, int side);
int TbProbe(int id, int side, int index);  // value for the side to move, |value| <= 32767

void TbCountPieces(const Table* pos);
int TbTakeKingSquare(int* kinds);
int TbTakePieceSquare(int* kinds, int kind);

// AlphaBeta's probe: 1 and *value when the tables know the position, 0 otherwise.
int TbProbePosition(const Table* pos, int* value);

}  // namespace brivane
