// Helpers of the board tests: the log kept off, positions from FEN, and moves as text.
#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "board/bitboards.h"
#include "board/consistency.h"
#include "board/keys.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "board/table.h"
#include "common/output.h"
#include "support/fen_position.h"
#include "support/legal_moves.h"

namespace board_test {

using namespace brivane;

// What every board test sets up first: no brivane.log written into the build tree.
inline void SetUpBoardTest() { output.log_on = 0; }

// A full FEN through the shared reader, with the board test set up.
inline Table FromFen(const std::string& fen) {
  SetUpBoardTest();
  return brivane_test::FromFen(fen);
}

using brivane_test::MoveWord;

inline std::vector<std::string> Texts(const MoveList& list) {
  std::vector<std::string> out;
  for (int i = 1; i <= list.count; ++i) out.push_back(MoveWord(list.moves[i]));
  return out;
}

inline std::string Join(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

enum Generator { kPseudo, kLegal, kEvasions, kCaptures };

inline std::string Generate(Table t, Generator g, int side) {
  MoveList list;
  switch (g) {
    case kPseudo: t.GenMoves(side, &list); break;
    case kLegal: t.GenLegalMoves(side, &list); break;
    case kEvasions: t.GenEvasions(side, &list); break;
    case kCaptures: t.GenCaptures(side, &list); break;
  }
  return Join(Texts(list));
}

inline std::string Generate(const std::string& fen, Generator g) {
  Table t = FromFen(fen);
  return Generate(t, g, t.side);
}

// "" when every field of the two positions is equal, else the name of the first field that differs.
inline std::string TableDifference(const Table& a, const Table& b) {
  if (std::memcmp(a.Array, b.Array, sizeof a.Array) != 0) return "Array";
  const struct {
    const char* name;
    uint64_t x, y;
  } fields[] = {
      {"WKnight", a.WKnight, b.WKnight}, {"BKnight", a.BKnight, b.BKnight}, {"WRook", a.WRook, b.WRook},
      {"BRook", a.BRook, b.BRook},       {"WBishop", a.WBishop, b.WBishop}, {"BBishop", a.BBishop, b.BBishop},
      {"WQuins", a.WQuins, b.WQuins},    {"BQuins", a.BQuins, b.BQuins},    {"WPawns", a.WPawns, b.WPawns},
      {"BPawns", a.BPawns, b.BPawns},
      {"Kol_figur", uint64_t(a.Kol_figur), uint64_t(b.Kol_figur)},
      {"castle_rights", uint64_t(a.castle_rights), uint64_t(b.castle_rights)},
      {"xywK", uint64_t(a.xywK), uint64_t(b.xywK)},
      {"xybK", uint64_t(a.xybK), uint64_t(b.xybK)},
      {"ep_flag", uint64_t(a.ep_flag), uint64_t(b.ep_flag)},
      {"ep_square", uint64_t(a.ep_square), uint64_t(b.ep_square)},
      {"side", uint64_t(a.side), uint64_t(b.side)},
      {"last_capture", uint64_t(a.last_capture), uint64_t(b.last_capture)},
      {"hash_check", a.hash_check, b.hash_check},
      {"hash_index", a.hash_index, b.hash_index},
      {"pawn_key", a.pawn_key, b.pawn_key},
  };
  for (const auto& f : fields)
    if (f.x != f.y) return f.name;
  return "";
}

}  // namespace board_test
