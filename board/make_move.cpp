// Making a move and taking it back. Straight-line code per kind of man: every change to the board is
// mirrored in the bitboards, the king squares, Kol_figur and the keys, so they never drift apart.
#include "board/make_move.h"

#include <string>

#include "board/bitboards.h"
#include "board/keys.h"
#include "engine/output.h"

namespace brivane {

void (*promotion_dump_search_state)(bool white_pawn) = nullptr;

namespace {

// Key-table row of a piece code: White pawn..king 0..5, Black pawn..king 6..11.
inline int Row(int code) { return __builtin_ctz(static_cast<unsigned>(code) & 0xFFF); }

// Bitboard of each row; the king rows are never used (kings have only their squares).
uint64_t Table::* const board_of[12] = {
    &Table::WPawns, &Table::WKnight, &Table::WBishop, &Table::WRook, &Table::WQuins, &Table::WQuins,
    &Table::BPawns, &Table::BKnight, &Table::BBishop, &Table::BRook, &Table::BQuins, &Table::BQuins,
};

constexpr int KING_BITS = 0x20 | 0x800;
constexpr int PAWN_BITS = 0x01 | 0x40;
constexpr int ROOK_BITS = 0x08 | 0x200;

// castle_rights mask after a rook of that colour leaves the square.
struct RookRightMasks {
  int white[BOARD_CELLS];
  int black[BOARD_CELLS];
  constexpr RookRightMasks() : white(), black() {
    for (int s = 0; s < BOARD_CELLS; ++s) white[s] = black[s] = 15;
    white[A1] = 13;
    white[H1] = 14;
    black[A8] = 7;
    black[H8] = 11;
  }
};
constexpr RookRightMasks rook_right_masks;

inline void ToggleKeys(Table& p, int row, int s) {
  p.hash_check ^= zobrist_check[row][s];
  p.hash_index ^= zobrist_index[row][s];
}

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

// The new man of a pawn reaching its last rank. The pawn has left its bitboard and keys already.
// A posInfo that names no promotion piece of the mover's colour is reported, and the pawn becomes a
// queen so that the position stays a sound one.
__attribute__((noinline)) int Promote(Table& p, bool white, int from, int to, int info) {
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
  const int r = Row(promoted);
  ToggleKeys(p, r, to);
  p.*board_of[r] |= square_mask[to];
  p.Array[to] = promoted;
  return promoted;
}

// The rook's part of a castling king move (king e1 or e8 to the g or c file); returns the move kind,
// or KIND_QUIET for any other king move.
inline int CastleRook(Table& p, int king, int from, int to) {
  int corner, target, kind;
  if (king == W_KING && from == E1 && (to == G1 || to == C1)) {
    corner = to == G1 ? H1 : A1;
    target = to == G1 ? F1 : D1;
    kind = to == G1 ? KIND_WHITE_OO : KIND_WHITE_OOO;
  } else if (king == B_KING && from == E8 && (to == G8 || to == C8)) {
    corner = to == G8 ? H8 : A8;
    target = to == G8 ? F8 : D8;
    kind = to == G8 ? KIND_BLACK_OO : KIND_BLACK_OOO;
  } else {
    return KIND_QUIET;
  }
  const int r = king == W_KING ? 3 : 9;
  ToggleKeys(p, r, corner);
  ToggleKeys(p, r, target);
  p.*board_of[r] ^= square_mask[corner] | square_mask[target];
  p.Array[target] = p.Array[corner];
  p.Array[corner] = EMPTY;
  return kind;
}

template <bool kUndo>
inline void Make(Table& p, int from, int to, int info, UndoInfo* u) {
  if (kUndo) {
    u->ep_capture = 0;
    u->hash_check = p.hash_check;
    u->hash_index = p.hash_index;
    u->pawn_key = p.pawn_key;
    u->castle_rights = p.castle_rights;
    u->ep_flag = p.ep_flag;
    u->ep_square = p.ep_square;
    u->last_capture = p.last_capture;
    u->from = from;
    u->to = to;
  }
  int kind = KIND_QUIET;
  const int victim = p.Array[to];
  const int piece = p.Array[from];
  p.last_capture = 0;
  p.ep_flag = 0;

  // The man taken on the target square (a king only in positions that are already illegal). A capture
  // never changes castle_rights.
  if (victim != EMPTY) {
    p.last_capture = 1;
    --p.Kol_figur;
    kind = KIND_CAPTURE;
    if (!(victim & KING_BITS)) {
      const int vr = Row(victim);
      ToggleKeys(p, vr, to);
      if (victim & PAWN_BITS) p.pawn_key ^= zobrist_pawn[vr == 0 ? 0 : 1][to];
      p.*board_of[vr] ^= square_mask[to];
    }
    if (kUndo) u->captured = victim;
  }

  const int r = Row(piece);
  if (!(piece & (PAWN_BITS | KING_BITS))) {
    // Knight, bishop, rook or queen.
    ToggleKeys(p, r, from);
    ToggleKeys(p, r, to);
    p.*board_of[r] ^= square_mask[from] | square_mask[to];
    p.Array[to] = piece;
    p.Array[from] = EMPTY;
    if (piece & ROOK_BITS)
      p.castle_rights &= piece == W_ROOK ? rook_right_masks.white[from] : rook_right_masks.black[from];
  } else if (piece & KING_BITS) {
    ToggleKeys(p, r, from);
    ToggleKeys(p, r, to);
    p.Array[to] = piece;
    p.Array[from] = EMPTY;
    if (to - from == 2 || from - to == 2) kind = CastleRook(p, piece, from, to);
    if (piece == W_KING) {
      p.xywK = to;
      p.castle_rights &= BLACK_OO | BLACK_OOO;
    } else {
      p.xybK = to;
      p.castle_rights &= WHITE_OO | WHITE_OOO;
    }
  } else {
    const bool white = piece == W_PAWN;
    const int colour = white ? 0 : 1;
    ToggleKeys(p, r, from);
    p.pawn_key ^= zobrist_pawn[colour][from];
    p.*board_of[r] ^= square_mask[from];
    if (white ? to < A7 : to > H2) {
      const int promoted = Promote(p, white, from, to, info);
      p.Array[from] = EMPTY;
      kind = kind == KIND_QUIET ? KIND_PROMOTION : KIND_PROMOTION_CAPTURE;
      if (kUndo) u->promotion = promoted;
    } else {
      ToggleKeys(p, r, to);
      p.pawn_key ^= zobrist_pawn[colour][to];
      p.*board_of[r] |= square_mask[to];
      p.Array[to] = piece;
      p.Array[from] = EMPTY;
      const int step = to - from;
      if (step == -20 || step == 20) {
        p.ep_flag = 1;
        p.ep_square = to;
      } else if (victim == EMPTY && (white ? (step == -9 || step == -11) : (step == 9 || step == 11))) {
        // A diagonal step onto an empty square: en passant, the pawn taken stands behind the target.
        const int taken_square = white ? to + 10 : to - 10;
        const int tr = white ? 6 : 0;
        p.*board_of[tr] ^= square_mask[taken_square];
        ToggleKeys(p, tr, taken_square);
        p.pawn_key ^= zobrist_pawn[1 - colour][taken_square];
        p.Array[taken_square] = EMPTY;
        --p.Kol_figur;
        p.last_capture = 1;
        kind = KIND_CAPTURE;
        if (kUndo) {
          u->ep_capture = 1;
          u->captured = white ? B_PAWN : W_PAWN;
        }
      }
    }
  }
  if (kUndo) u->kind = kind;
}

}  // namespace

void Table::MakeMove(int posFrom, int posTo, int posInfo) { Make<false>(*this, posFrom, posTo, posInfo, nullptr); }

void Table::MakeMoveUndo(int posFrom, int posTo, int posInfo, UndoInfo* undo) {
  Make<true>(*this, posFrom, posTo, posInfo, undo);
}

void Table::UnmakeMove(const UndoInfo* u) {
  hash_check = u->hash_check;
  hash_index = u->hash_index;
  pawn_key = u->pawn_key;
  ep_flag = u->ep_flag;
  ep_square = u->ep_square;
  last_capture = u->last_capture;
  castle_rights = u->castle_rights;
  const int f = u->from;
  const int t = u->to;
  switch (u->kind) {
    case KIND_QUIET:
    case KIND_CAPTURE: {
      const int piece = Array[t];
      Array[f] = piece;
      if (piece & KING_BITS) {
        if (piece == W_KING)
          xywK = f;
        else
          xybK = f;
      } else {
        this->*board_of[Row(piece)] ^= square_mask[t] | square_mask[f];
      }
      if (u->kind == KIND_QUIET) {
        Array[t] = EMPTY;
        break;
      }
      ++Kol_figur;
      const int victim = u->captured;
      if (u->ep_capture) {
        const int s = piece == W_PAWN ? t + 10 : t - 10;
        this->*board_of[Row(victim)] ^= square_mask[s];
        Array[s] = victim;
        Array[t] = EMPTY;
      } else {
        if (!(victim & KING_BITS)) this->*board_of[Row(victim)] ^= square_mask[t];
        Array[t] = victim;
      }
      break;
    }
    case KIND_PROMOTION:
    case KIND_PROMOTION_CAPTURE: {
      const bool white = (Array[t] & WHITE_BIT) != 0;
      if (white)
        WPawns ^= square_mask[f];
      else
        BPawns ^= square_mask[f];
      Array[f] = white ? W_PAWN : B_PAWN;
      this->*board_of[Row(u->promotion)] ^= square_mask[t];
      if (u->kind == KIND_PROMOTION) {
        Array[t] = EMPTY;
      } else {
        ++Kol_figur;
        Array[t] = u->captured;
        this->*board_of[Row(u->captured)] ^= square_mask[t];
      }
      break;
    }
    case KIND_WHITE_OO:
    case KIND_WHITE_OOO: {
      const int corner = u->kind == KIND_WHITE_OO ? H1 : A1;
      const int target = u->kind == KIND_WHITE_OO ? F1 : D1;
      xywK = f;
      WRook ^= square_mask[corner] | square_mask[target];
      Array[E1] = W_KING;
      Array[t] = EMPTY;
      Array[corner] = W_ROOK;
      Array[target] = EMPTY;
      break;
    }
    case KIND_BLACK_OO:
    case KIND_BLACK_OOO: {
      const int corner = u->kind == KIND_BLACK_OO ? H8 : A8;
      const int target = u->kind == KIND_BLACK_OO ? F8 : D8;
      xybK = f;
      BRook ^= square_mask[corner] | square_mask[target];
      Array[E8] = B_KING;
      Array[t] = EMPTY;
      Array[corner] = B_ROOK;
      Array[target] = EMPTY;
      break;
    }
    default:
      break;
  }
}

}  // namespace brivane
