// Endgame tablebases: the engine's side of the probe. The search's positions go to the tables through
// the kind arrays and square finders; whether the side to move could capture the king is the board's
// own attack test.
#include "search/tablebase_probe.h"

#include "board/pieces.h"
#include "board/position_check.h"
#include "search/tablebase_registry.h"

namespace brivane {

int tb_men = 0;
int tb_piece_count[10];

namespace {
// The tables number the squares a1 = 0 ... h8 = 63: the bit index of the mirrored square.
struct TbSquares {
  int of[BOARD_CELLS];
  constexpr TbSquares() : of() {
    for (int s = 0; s < BOARD_CELLS; ++s) of[s] = OnBoard(s) ? BitOfSquare(MirrorSquare(s)) : 0;
  }
};
constexpr TbSquares tb_squares;
}  // namespace

const int (&tb_square_index)[BOARD_CELLS] = tb_squares.of;

namespace {

// The tables number the kinds pawn 1, knight 2, bishop 3, rook 4, queen 5, king 6; 0 is no man.
constexpr int TB_KING = 6;
int TbKindOf(int code) {
  const int kind = KindBit(code);
  return kind ? __builtin_ctz(static_cast<unsigned>(kind)) + 1 : 0;
}

}  // namespace

void TbCountPieces(const Table* pos) {
  for (int& c : tb_piece_count) c = 0;
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int code = pos->Array[sq];
    const int kind = TbKindOf(code);
    if (kind == 0 || kind == TB_KING) continue;
    ++tb_piece_count[kind - 1 + (b_figure(code) ? 5 : 0)];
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

int TbTakeKingSquare(int* kinds) { return TbTakePieceSquare(kinds, TB_KING); }

int TbProbePosition(const Table* pos, int* value) {
  *value = 0;
  if (tb_men <= 0 || pos->Kol_figur > 5 || (pos->side != 0 && pos->side != 1)) return 0;
  TbCountPieces(pos);
  int id = TbFindTable(tb_piece_count);
  if (id == 0) return 0;

  // Not one king of each colour on its king square, or a king the side to move could take: the
  // tables call that forbidden; the search never makes one, an edited board may.
  if (PositionFault(*pos)) return 0;
  int white_kinds[BOARD_CELLS], black_kinds[BOARD_CELLS];
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int code = pos->Array[sq];
    const int kind = TbKindOf(code);
    white_kinds[sq] = kind && w_figure(code) ? kind : 0;
    black_kinds[sq] = kind && b_figure(code) ? kind : 0;
  }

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
