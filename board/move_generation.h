// Move lists and the scratch globals of generation (Table's generators are declared in table.h).
#pragma once

#include "board/table.h"

namespace brivane {

struct MoveList {
  Move moves[MAX_MOVES];  // entries 1..count; entry 0 unused
  int score[MAX_MOVES];   // ordering key per entry, lower is tried first
  int count;

  void Print() const;  // notation.cpp
};

extern MoveList* cur_moves;  // the list every generator writes
extern int gen_from;         // square of the man whose moves are being appended

}  // namespace brivane
