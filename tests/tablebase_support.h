// Positions for the tablebase tests: a FEN piece placement and the side to move, set up by the shared
// FEN reader (bitboards, man count, king squares and keys in step). MirrorPlacement comes with it.
#pragma once

#include <string>

#include "board/table.h"
#include "support/fen_position.h"

namespace brivane_test {

// placement: the first field of a FEN; side 0 White, 1 Black to move (kept as given, so that a test
// can hand the probe a side that is neither).
inline brivane::Table TbPosition(const std::string& placement, int side) {
  brivane::Table t = FromFen(placement);
  t.side = side;
  return t;
}

}  // namespace brivane_test
