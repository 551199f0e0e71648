// Making a move and taking it back. Straight-line code per kind of man: every change to the board is
// mirrored in the bitboards, the king squares, Kol_figur and the keys, so they never drift apart. The
// bodies live in make_move_inline.h; the rare promotion paths stay here, out of line.
#include "board/make_move.h"

#include <string>

#include "board/make_move_inline.h"
#include "common/output.h"

namespace brivane {

std::function<void(bool white_pawn)> promotion_dump_search_state;

namespace make_unmake {

namespace {

std::string Number(long long v) { return std::to_string(v); }

// A promotion whose posInfo names no man of the mover's colour. The board is printed as it stands
// half-way through the move.
__attribute__((noinline, cold)) void PromotionDump(const Table& p, bool white, int from, int to, int info) {
  PrintAndLog(std::string(white ? "SUPER ERROR w_figure(posInfo)  == 0 pos Info: "
                                : "SUPER ERROR b_figure(posInfo)  == 0 pos Info: ") +
              Number(info) + "\n");
  PrintAndLog("Array[posTo] =  " + Number(p.Array[to]) + "\n");
  PrintAndLog("posTo =  " + Number(to) + "\n");
  PrintAndLog("posFrom =  " + Number(from) + "\n");
  p.Print();
  if (promotion_dump_search_state) promotion_dump_search_state(white);
  PrintAndLog("____________________________________\n");
}

__attribute__((noinline, cold)) void InvalidPromotionCode(int info) {
  PrintAndLog("ERRPR net takoi figuri pos Info: " + Number(info) + "\n");
}

}  // namespace

// The new man of a pawn reaching its last rank. The pawn has left its bitboard and keys already.
// A posInfo that names no promotion piece of the mover's colour is reported, and the pawn becomes a
// queen so that the position stays a sound one.
int Promote(Table& p, bool white, int from, int to, int info) {
  const bool valid = white ? (info == W_QUEEN || info == W_ROOK || info == W_BISHOP || info == W_KNIGHT)
                           : (info == B_QUEEN || info == B_ROOK || info == B_BISHOP || info == B_KNIGHT);
  int promoted = info;
  if (!valid) {
    if (info & (white ? WHITE_BIT : BLACK_BIT))
      InvalidPromotionCode(info);
    else
      PromotionDump(p, white, from, to, info);
    promoted = white ? W_QUEEN : B_QUEEN;
  }
  const int r = ManRow(promoted);
  ToggleKeys(p, r, to);
  BoardOf(p, r) |= square_mask[to];
  p.Array[to] = promoted;
  return promoted;
}

}  // namespace make_unmake

void Table::MakeMove(int posFrom, int posTo, int posInfo) {
  make_unmake::Make<false>(*this, posFrom, posTo, posInfo, nullptr);
}

void Table::MakeMoveUndo(int posFrom, int posTo, int posInfo, UndoInfo* undo) {
  make_unmake::Make<true>(*this, posFrom, posTo, posInfo, undo);
}

void Table::UnmakeMove(const UndoInfo* u) { make_unmake::Unmake(*this, u); }

}  // namespace brivane
