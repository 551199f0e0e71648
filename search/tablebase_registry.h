// Endgame tablebases: the probing interface over the Gaviota library, its table registry (which
// materials can be probed), and the engine's glue: piece counts, the square finders the index
// functions call back, and the probe that AlphaBeta makes. Only tablebase_registry.cpp includes the
// library's header.
#pragma once

#include <string>

#include "board/types.h"

namespace brivane {

struct Table;

extern int tb_men;  // largest number of men in the tables found (TbInit's result), 0 when none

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
TbIndexFunc TbIndex(int id, int side);  // never null: an unknown id gives a function returning -1

// --- the engine's glue

extern int tb_piece_count[10];  // W P N B R Q, then B P N B R Q; kings not counted
extern const int (&tb_square_index)[BOARD_CELLS];  // mailbox square to 0..63 (a1 = 0, h8 = 63), 0 off board

void TbCountPieces(const Table* pos);
int TbTakeKingSquare(int* kinds);
int TbTakePieceSquare(int* kinds, int kind);  // 0 when none is left (as for a man on a1)

// AlphaBeta's probe: 1 and *value when the tables know the position, 0 otherwise. Declines positions
// in which the side to move could capture the king.
int TbProbePosition(const Table* pos, int* value);

// --- below the interface: what the search's probe and the file checks need to tell apart

// kIllegal: men sharing a square, or a position the library calls forbidden (the side to move could
// capture the king, a pawn on the first or last rank). kFailed: the library gave no answer.
enum class TbOutcome { kValue, kIllegal, kFailed };

// The probe of a table for the side to move: *value, for the side to move, is 0 unless kValue (TB_WIN
// when forbidden). A registered table that fails is dropped, with a "*** " line.
TbOutcome TbProbeOutcome(int id, int side, int index, int* value);

// A material's ordinal (id - 1) is what the file checks work with.
constexpr int TB_KINDS = 5;    // pawn, knight, bishop, rook, queen: kinds 1..5
constexpr int TB_MAX_MEN = 3;  // men besides the two kings in any table
constexpr int TB_SIGNATURES = 286;  // materials of at most TB_MAX_MEN men: ordinals 0..285
int TbOrdinalOf(const int* white, const int* black);  // counts per kind - 1 (P N B R Q); -1 when none
std::string TbTableName(int ord);  // the library's file name: "k", White's men in Q R B N P order, "k", Black's
int TbTableMen(int ord);           // all men, kings included

// Starts (or restarts) the library on one directory of the given scheme (1..4), with a fresh cache of
// the start size.
void TbStartLibrary(int scheme, const char* directory);
// One hard probe of the library, registered or not; index as an index function packs it.
TbOutcome TbProbeLibrary(int ord, int side, int index, int* value);

}  // namespace brivane
