// Positions from FEN for the tests and the benches: the board's own placement reader puts the men on
// with Table::PutMan, so bitboards, man count and king squares are those the engine itself would set.
// Also the colour mirror of a placement.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>

#include "board/bitboards.h"
#include "board/keys.h"
#include "board/notation.h"
#include "board/placement.h"
#include "board/table.h"

namespace brivane_test {

// A full FEN: placement, side, castling letters, en passant square; the move counters are ignored.
// The FEN names the square a double-pushed pawn passed over, the Table the square it stands on; an en
// passant field that is no square of rank 3 or 6 is read as "-". Keys are computed in full.
inline brivane::Table FromFen(const std::string& fen) {
  using namespace brivane;
  static const bool tables_ready = [] {  // the bitboards need the square masks
    InitAttackTables();
    InitSquareRelations();
    return true;
  }();
  (void)tables_ready;
  Table t{};
  t.Clear();
  const PlacementRead read = ReadPlacement(fen, fen.size(), &t);
  std::istringstream rest(fen.substr(read.stop));
  std::string side = "w", castling = "-", ep = "-";
  rest >> side >> castling >> ep;
  t.side = side == "b" ? 1 : 0;
  for (char c : castling) {
    if (c == 'K') t.castle_rights |= WHITE_OO;
    if (c == 'Q') t.castle_rights |= WHITE_OOO;
    if (c == 'k') t.castle_rights |= BLACK_OO;
    if (c == 'q') t.castle_rights |= BLACK_OOO;
  }
  const int passed = SquareFromName(ep.c_str());
  if (passed >= A6 && passed <= H6) {
    t.ep_flag = 1;
    t.ep_square = passed + 10;
  } else if (passed >= A3 && passed <= H3) {
    t.ep_flag = 1;
    t.ep_square = passed - 10;
  }
  t.hash_check = CalcHashCheck(t);
  t.hash_index = CalcHashIndex(t);
  t.pawn_key = CalcPawnKey(t);
  return t;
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
