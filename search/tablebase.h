// Endgame tablebases: the engine's glue (piece counts, square finders, the AlphaBeta probe) and the
// probing interface, a thin layer over the Gaviota library. Only tablebase.cpp includes its header.
#pragma once

#include "board/table.h"

namespace brivane {

extern int tb_men;            // largest number of men in the tables found, 0 when none
extern int tb_decode_option;  // set to 0 before TbInit; the Gaviota layer has no use for it
extern int tb_piece_count[10];  // W P N B R Q, then B P N B R Q; kings not counted
extern const int tb_square_index[BOARD_CELLS];  // mailbox square to 0..63 (a1 = 0, h8 = 63), 0 off board

constexpr int TB_NO_EP_SQUARE = 65;  // the en-passant argument of an index function: none
constexpr int TB_WIN = 32767;        // a win in n plies is TB_WIN - n, a loss in n plies -(TB_WIN - n)

// Index function of one table: consumes the men of the table's White side from first_kinds and of its
// Black side from second_kinds (kind per mailbox square, cleared as taken); invert 1 mirrors the ranks.
using TbIndexFunc = int (*)(int* first_kinds, int* second_kinds, int ep_square, int invert);

// Directories separated by ',' or ';'. Finds the Gaviota tables there, leaves out (with one "*** "
// line each) files that can not be read, and returns the most men of a table found: 0, 3, 4 or 5.
int TbInit(const char* directories);
int TbSetCache(void* buffer, int bytes);  // sizes the library's own cache; the buffer stays unused
int TbFindTable(const int* counts);  // 0 none, id > 0, or -id: probe as the colour-reversed material
int TbIsRegistered(int id, int side);
TbIndexFunc TbIndex(int id, int side);     // never null: an unknown id gives a function returning -1
int TbProbe(int id, int side, int index);  // value for the side to move, 0 also when the probe fails

void TbCountPieces(const Table* pos);
int TbTakeKingSquare(int* kinds);
int TbTakePieceSquare(int* kinds, int kind);  // 0 when none is left (as for a man on a1)

// AlphaBeta's probe: 1 and *value when the tables know the position, 0 otherwise. Declines positions
// in which the side to move could capture the king.
int TbProbePosition(const Table* pos, int* value);

}  // namespace brivane
