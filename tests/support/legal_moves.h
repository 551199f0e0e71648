// Legal moves of a position by their protocol words, for the tests.
#pragma once

#include <string>

#include "board/move_generation.h"
#include "board/notation.h"
#include "board/table.h"

namespace brivane_test {

// The protocol word of a move: "e2e4", "a7a8q" (MoveText without its trailing blank).
inline std::string MoveWord(const brivane::Move& m) {
  std::string s = brivane::MoveText(m.posFrom, m.posTo, m.posInfo);
  s.pop_back();
  return s;
}

inline brivane::MoveList LegalMoves(const brivane::Table& pos) {
  brivane::MoveList list;
  pos.GenLegalMoves(pos.side, &list);
  return list;
}

// The legal move of pos whose word is word, or NO_MOVE.
inline brivane::Move FindMove(const brivane::Table& pos, const std::string& word) {
  const brivane::MoveList list = LegalMoves(pos);
  for (int i = 1; i <= list.count; ++i)
    if (MoveWord(list.moves[i]) == word) return list.moves[i];
  return brivane::NO_MOVE;
}

}  // namespace brivane_test
