// Placeholder until the tablebase layer is written.
#include "search/tablebase.h"

namespace brivane {

int tb_men = 0;
int tb_decode_option = 0;
int tb_piece_count[10];
const int tb_square_index[BOARD_CELLS] = {};

int TbInit(const char*) { return 0; }
int TbSetCache(void*, int) { return 0; }
int TbFindTable(const int*) { return 0; }
int TbIsRegistered(int, int) { return 0; }
TbIndexFunc TbIndex(int, int) { return nullptr; }
int TbProbe(int, int, int) { return 0; }
void TbCountPieces(const Table*) {}
int TbTakeKingSquare(int*) { return 0; }
int TbTakePieceSquare(int*, int) { return 0; }
int TbProbePosition(const Table*, int*) { return 0; }

}  // namespace brivane
