// Move lists (Table's generators, which fill them, are declared in table.h).
#pragma once

#include "board/table.h"

namespace brivane {

struct MoveList {
  Move moves[MAX_MOVES];  // entries 1..count; entry 0 unused
  int score[MAX_MOVES];   // ordering key per entry, lower is tried first
  int count;

  void Print() const;  // notation.cpp
};

}  // namespace brivane
