// Positions for the tablebase tests: a FEN piece placement and the side to move, set up by the shared
// FEN reader (bitboards, man count, king squares and keys all in step), and the colour mirror.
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

// The colour mirror of a placement: ranks reversed, colours exchanged.
inline std::string MirrorPlacement(const std::string& placement) {
  std::string out, rank;
  for (size_t i = 0; i <= placement.size(); ++i) {
    if (i == placement.size() || placement[i] == '/') {
      out = out.empty() ? rank : rank + "/" + out;
      rank.clear();
    } else {
      const char c = placement[i];
      rank += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
  }
  return out;
}

}  // namespace brivane_test
