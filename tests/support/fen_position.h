// Positions from FEN for the tests, and the colour mirror of a placement.
#pragma once

#include <cstddef>
#include <string>

#include "board/fen.h"
#include "board/table.h"

namespace brivane_test {

// A position from FEN (board/fen.h).
inline brivane::Table FromFen(const std::string& fen) { return brivane::PositionFromFen(fen); }

// The colour mirror of a placement: ranks reversed, colours exchanged.
inline std::string MirrorPlacement(const std::string& placement) {
  std::string out, rank;
  for (std::size_t i = 0; i <= placement.size(); ++i) {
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
