// Endgame tablebases: the engine's side of the probe. The search's positions go to the tables through
// the kind arrays and square finders; whether the side to move could capture the king is the board's
// own attack test.
#include "search/tablebase_probe.h"

#include "search/tablebase_registry.h"

namespace brivane {

int tb_men = 0;
int tb_piece_count[10];

// clang-format off
const int tb_square_index[BOARD_CELLS] = {
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
   0, 56, 57, 58, 59, 60, 61, 62, 63,  0,
   0, 48, 49, 50, 51, 52, 53, 54, 55,  0,
   0, 40, 41, 42, 43, 44, 45, 46, 47,  0,
   0, 32, 33, 34, 35, 36, 37, 38, 39,  0,
   0, 24, 25, 26, 27, 28, 29, 30, 31,  0,
   0, 16, 17, 18, 19, 20, 21, 22, 23,  0,
   0,  8,  9, 10, 11, 12, 13, 14, 15,  0,
   0,  0,  1,  2,  3,  4,  5,  6,  7,  0,
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
};
// clang-format on

namespace {

constexpr int KING_KIND = 6;

int KindOf(int code) {
  switch (code) {
    case W_PAWN: case B_PAWN: return 1;
    case W_KNIGHT: case B_KNIGHT: return 2;
    case W_BISHOP: case B_BISHOP: return 3;
    case W_ROOK: case B_ROOK: return 4;
    case W_QUEEN: case B_QUEEN: return 5;
    case W_KING: case B_KING: return KING_KIND;
    default: return 0;
  }
}

}  // namespace

void TbCountPieces(const Table* pos) {
  for (int& c : tb_piece_count) c = 0;
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    switch (pos->Array[sq]) {
      case W_PAWN: ++tb_piece_count[0]; break;
      case W_KNIGHT: ++tb_piece_count[1]; break;
      case W_BISHOP: ++tb_piece_count[2]; break;
      case W_ROOK: ++tb_piece_count[3]; break;
      case W_QUEEN: ++tb_piece_count[4]; break;
      case B_PAWN: ++tb_piece_count[5]; break;
      case B_KNIGHT: ++tb_piece_count[6]; break;
      case B_BISHOP: ++tb_piece_count[7]; break;
      case B_ROOK: ++tb_piece_count[8]; break;
      case B_QUEEN: ++tb_piece_count[9]; break;
      default: break;
    }
  }
}

int TbTakePieceSquare(int* kinds, int kind) {
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    if (kinds[sq] == kind) {
      kinds[sq] = 0;
      return tb_square_index[sq];
    }
  }
  return 0;
}

int TbTakeKingSquare(int* kinds) { return TbTakePieceSquare(kinds, KING_KIND); }

int TbProbePosition(const Table* pos, int* value) {
  *value = 0;
  if (tb_men <= 0 || pos->Kol_figur > 5 || (pos->side != 0 && pos->side != 1)) return 0;
  TbCountPieces(pos);
  int id = TbFindTable(tb_piece_count);
  if (id == 0) return 0;

  int white_kinds[BOARD_CELLS], black_kinds[BOARD_CELLS];
  int white_king = 0, black_king = 0, white_kings = 0, black_kings = 0;
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int code = pos->Array[sq];
    const int kind = KindOf(code);
    white_kinds[sq] = kind && w_figure(code) ? kind : 0;
    black_kinds[sq] = kind && b_figure(code) ? kind : 0;
    if (code == W_KING) {
      white_king = sq;
      ++white_kings;
    } else if (code == B_KING) {
      black_king = sq;
      ++black_kings;
    }
  }
  // The attack test finds the kings through xywK and xybK; a position whose king fields lag behind
  // its men is not probed.
  if (white_kings != 1 || black_kings != 1 || pos->xywK != white_king || pos->xybK != black_king) return 0;
  // The tables call such a position forbidden; the search never makes one, an edited board may.
  if (pos->InCheck(pos->side ^ 1)) return 0;

  int side = pos->side;
  int invert = 0;
  int* first = white_kinds;
  int* second = black_kinds;
  if (id < 0) {
    side = 1 - side;
    invert = 1;
    first = black_kinds;
    second = white_kinds;
    id = -id;
  }
  if (!TbIsRegistered(id, side)) return 0;
  const int index = TbIndex(id, side)(first, second, TB_NO_EP_SQUARE, invert);
  return TbProbeOutcome(id, side, index, value) == TbOutcome::kValue ? 1 : 0;
}

}  // namespace brivane
