// Move lists (Table's generators, which fill them, are declared in table.h).
#pragma once

#include "board/table.h"

namespace brivane {

struct MoveList {
  Move moves[MAX_MOVES];  // entries 1..count; entry 0 unused
  int score[MAX_MOVES];   // ordering key per entry, lower is tried first
  int count;

  void Print() const;  // notation.cpp
  // The index of the first entry from -> to, or 0 when there is none.
  int Find(int from, int to) const {
    for (int i = 1; i <= count && i < MAX_MOVES; ++i)
      if (moves[i].posFrom == from && moves[i].posTo == to) return i;
    return 0;
  }
};

}  // namespace brivane
