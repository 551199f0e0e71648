// The bodies of make and unmake, inline for the hot loops (perft, the search) that want them without a
// call; Table::MakeMove, Table::MakeMoveUndo and Table::UnmakeMove run exactly these.
#pragma once

#include "board/bitboards.h"
#include "board/keys.h"
#include "board/make_move.h"

namespace brivane {
namespace make_unmake {

// The bitboard of a row of man_boards; never asked for a king's row (kings have only their squares).
inline uint64_t& BoardOf(Table& p, int row) { return p.*man_boards.board[row]; }

inline constexpr int KING_BITS = 0x20 | 0x800;
inline constexpr int PAWN_BITS = 0x01 | 0x40;

// castle_rights mask of a move from or to a square: a right goes when anything leaves or lands on its
// rook's corner (the rook moves or is taken).
struct CornerRightMasks {
  int of[BOARD_CELLS];
  constexpr CornerRightMasks() : of() {
    for (int s = 0; s < BOARD_CELLS; ++s) of[s] = WHITE_OO | WHITE_OOO | BLACK_OO | BLACK_OOO;
    of[A1] &= ~WHITE_OOO;
    of[H1] &= ~WHITE_OO;
    of[A8] &= ~BLACK_OOO;
    of[H8] &= ~BLACK_OO;
  }
};
inline constexpr CornerRightMasks corner_right_masks;

inline constexpr int MAN_BITS = WHITE_BIT | BLACK_BIT;
inline constexpr int ROOK_BITS = 0x08 | 0x200;

inline void ToggleKeys(Table& p, int row, int s) {
  const uint64_t pair = zobrist_pair[row][s];
  p.hash_check ^= static_cast<uint32_t>(pair);
  p.hash_index ^= static_cast<uint32_t>(pair >> 32);
}

// The new man of a pawn reaching its last rank (make_move.cpp); returns its code.
int Promote(Table& p, bool white, int from, int to, int info);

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
  const int r = ManRow(king == W_KING ? W_ROOK : B_ROOK);
  ToggleKeys(p, r, corner);
  ToggleKeys(p, r, target);
  BoardOf(p, r) ^= square_mask[corner] | square_mask[target];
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
  const int victim = p.Array[to];
  const int piece = p.Array[from];
  // A move must start on a man and end on a board square. The generators keep to that; a caller that
  // does not gets no change at all instead of tables indexed with the code of an empty square.
  if (__builtin_expect(!(piece & MAN_BITS) || victim == OFF_BOARD, 0)) {
    if (kUndo) u->kind = KIND_NONE;
    return;
  }
  int kind = KIND_QUIET;
  p.last_capture = 0;
  p.ep_flag = 0;

  // The man taken on the target square (a king only in positions that are already illegal).
  if (victim != EMPTY) {
    p.castle_rights &= corner_right_masks.of[to];
    p.last_capture = 1;
    --p.Kol_figur;
    kind = KIND_CAPTURE;
    if (!(victim & KING_BITS)) {
      const int vr = ManRow(victim);
      ToggleKeys(p, vr, to);
      if (victim & PAWN_BITS) p.pawn_key ^= zobrist_pawn[vr == 0 ? 0 : 1][to];
      BoardOf(p, vr) ^= square_mask[to];
    }
    if (kUndo) u->captured = victim;
  }

  const int r = ManRow(piece);
  if (!(piece & (PAWN_BITS | KING_BITS))) {
    // Knight, bishop, rook or queen.
    ToggleKeys(p, r, from);
    ToggleKeys(p, r, to);
    BoardOf(p, r) ^= square_mask[from] | square_mask[to];
    p.Array[to] = piece;
    p.Array[from] = EMPTY;
    if (piece & ROOK_BITS) p.castle_rights &= corner_right_masks.of[from];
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
    BoardOf(p, r) ^= square_mask[from];
    if (white ? to < A7 : to > H2) {
      const int promoted = Promote(p, white, from, to, info);
      p.Array[from] = EMPTY;
      kind = kind == KIND_QUIET ? KIND_PROMOTION : KIND_PROMOTION_CAPTURE;
      if (kUndo) u->promotion = promoted;
    } else {
      ToggleKeys(p, r, to);
      p.pawn_key ^= zobrist_pawn[colour][to];
      BoardOf(p, r) |= square_mask[to];
      p.Array[to] = piece;
      p.Array[from] = EMPTY;
      const int step = to - from;
      if (step == -20 || step == 20) {
        p.ep_flag = 1;
        p.ep_square = to;
      } else if (victim == EMPTY && (white ? (step == -9 || step == -11) : (step == 9 || step == 11))) {
        // A diagonal step onto an empty square: en passant, the pawn taken stands behind the target.
        const int taken_square = white ? to + 10 : to - 10;
        const int tr = ManRow(white ? B_PAWN : W_PAWN);
        BoardOf(p, tr) ^= square_mask[taken_square];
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

inline void Unmake(Table& p, const UndoInfo* u) {
  p.hash_check = u->hash_check;
  p.hash_index = u->hash_index;
  p.pawn_key = u->pawn_key;
  p.ep_flag = u->ep_flag;
  p.ep_square = u->ep_square;
  p.last_capture = u->last_capture;
  p.castle_rights = u->castle_rights;
  const int f = u->from;
  const int t = u->to;
  switch (u->kind) {
    case KIND_QUIET:
    case KIND_CAPTURE: {
      const int piece = p.Array[t];
      p.Array[f] = piece;
      if (piece & KING_BITS) {
        if (piece == W_KING)
          p.xywK = f;
        else
          p.xybK = f;
      } else {
        BoardOf(p, ManRow(piece)) ^= square_mask[t] | square_mask[f];
      }
      if (u->kind == KIND_QUIET) {
        p.Array[t] = EMPTY;
        break;
      }
      ++p.Kol_figur;
      const int victim = u->captured;
      if (u->ep_capture) {
        const int s = piece == W_PAWN ? t + 10 : t - 10;
        BoardOf(p, ManRow(victim)) ^= square_mask[s];
        p.Array[s] = victim;
        p.Array[t] = EMPTY;
      } else {
        if (!(victim & KING_BITS)) BoardOf(p, ManRow(victim)) ^= square_mask[t];
        p.Array[t] = victim;
      }
      break;
    }
    case KIND_PROMOTION:
    case KIND_PROMOTION_CAPTURE: {
      const bool white = (p.Array[t] & WHITE_BIT) != 0;
      if (white)
        p.WPawns ^= square_mask[f];
      else
        p.BPawns ^= square_mask[f];
      p.Array[f] = white ? W_PAWN : B_PAWN;
      BoardOf(p, ManRow(u->promotion)) ^= square_mask[t];
      if (u->kind == KIND_PROMOTION) {
        p.Array[t] = EMPTY;
      } else {
        ++p.Kol_figur;
        p.Array[t] = u->captured;
        BoardOf(p, ManRow(u->captured)) ^= square_mask[t];
      }
      break;
    }
    case KIND_WHITE_OO:
    case KIND_WHITE_OOO: {
      const int corner = u->kind == KIND_WHITE_OO ? H1 : A1;
      const int target = u->kind == KIND_WHITE_OO ? F1 : D1;
      p.xywK = f;
      p.WRook ^= square_mask[corner] | square_mask[target];
      p.Array[E1] = W_KING;
      p.Array[t] = EMPTY;
      p.Array[corner] = W_ROOK;
      p.Array[target] = EMPTY;
      break;
    }
    case KIND_BLACK_OO:
    case KIND_BLACK_OOO: {
      const int corner = u->kind == KIND_BLACK_OO ? H8 : A8;
      const int target = u->kind == KIND_BLACK_OO ? F8 : D8;
      p.xybK = f;
      p.BRook ^= square_mask[corner] | square_mask[target];
      p.Array[E8] = B_KING;
      p.Array[t] = EMPTY;
      p.Array[corner] = B_ROOK;
      p.Array[target] = EMPTY;
      break;
    }
    default:
      break;
  }
}

}  // namespace make_unmake
}  // namespace brivane
