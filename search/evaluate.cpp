// Placeholder until the evaluation is written.
#include "search/evaluate.h"

#include "board/table.h"

namespace brivane {

int pst_white_pawn[BOARD_CELLS], pst_white_knight[BOARD_CELLS], pst_white_bishop[BOARD_CELLS],
    pst_white_rook[BOARD_CELLS], pst_white_queen[BOARD_CELLS], pst_white_king[BOARD_CELLS],
    pst_white_king_end[BOARD_CELLS];
int pst_black_pawn[BOARD_CELLS], pst_black_knight[BOARD_CELLS], pst_black_bishop[BOARD_CELLS],
    pst_black_rook[BOARD_CELLS], pst_black_queen[BOARD_CELLS], pst_black_king[BOARD_CELLS],
    pst_black_king_end[BOARD_CELLS];

void InitPieceSquareTables() {}
int Table::Evaluate() const { return 0; }
int Table::NonPawnCount(int) const { return 0; }

}  // namespace brivane
