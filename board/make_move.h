// The record that MakeMoveUndo fills and UnmakeMove reads.
#pragma once

#include <cstdint>
#include <functional>

#include "board/table.h"

namespace brivane {

// Move kinds of UndoInfo::kind.
enum MoveKind : int {
  KIND_QUIET = 0,
  KIND_CAPTURE = 1,
  KIND_PROMOTION = 2,
  KIND_PROMOTION_CAPTURE = 22,
  KIND_WHITE_OO = 3,
  KIND_WHITE_OOO = 4,
  KIND_BLACK_OO = 5,
  KIND_BLACK_OOO = 6,
  KIND_NONE = 7,  // refused: the from square held no man; nothing was changed
};

struct UndoInfo {
  int kind;
  uint32_t hash_check, hash_index, pawn_key;  // keys before the move
  int from, to;
  int ep_flag, ep_square;  // before the move
  int promotion;           // kinds 2 and 22
  int captured;            // kinds 1 and 22
  int ep_capture;          // 1 for an en-passant capture
  int castle_rights;       // before the move
  int last_capture;        // before the move
};

// The promotion error dump prints search state that board/ does not own; search/ installs this
// printer of "TotalNodes", "ply", the line and so on of one search state (empty: prints nothing of it).
extern std::function<void(bool white_pawn)> promotion_dump_search_state;

}  // namespace brivane
