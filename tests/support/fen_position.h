// The board tables and positions from FEN for the tests, and the colour mirror of a placement.
#pragma once

#include <cstddef>
#include <string>

#include "board/bitboards.h"
#include "board/fen.h"
#include "board/table.h"

namespace brivane_test {

// The board tables the start-up builds (square masks, attack and ray tables), once per process.
inline void BuildBoardTables() {
  static const bool built = [] {
    brivane::InitAttackTables();
    brivane::InitSquareRelations();
    return true;
  }();
  (void)built;
}

// A position from FEN (board/fen.h), with the board tables it needs built first.
inline brivane::Table FromFen(const std::string& fen) {
  BuildBoardTables();
  return brivane::PositionFromFen(fen);
}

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
