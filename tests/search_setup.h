// Helpers of the search tests: one-time table set-up, positions from FEN, and the product's iterative
// deepening run from fresh tables.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "board/bitboards.h"
#include "board/game_history.h"
#include "board/keys.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "board/table.h"
#include "engine/console_input.h"
#include "engine/output.h"
#include "engine/ticks.h"
#include "search/deepening.h"
#include "search/evaluate.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/pawn_hash.h"
#include "search/search.h"

namespace search_test {

using namespace brivane;

constexpr int INF = 900000;

// Standard input becomes a pipe that stays open, so that the input test sees neither input nor its
// end unless a test writes to input_writer (an in-process search under ctest would otherwise find
// stdin at its end and stop at once).
inline int input_writer = -1;

inline void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  log_on = 0;
  InitAttackTables();
  InitSquareRelations();
  InitPieceSquareTables();
  InitSearch();
  InitPawnHash();
  int p[2];
  if (pipe(p) == 0) {
    dup2(p[0], 0);
    close(p[0]);
    input_writer = p[1];
  }
  ClearHash();
  ClearHistory();
  ClearGameHistory();
}

// A position from FEN (placement, side, castling, en passant; counters ignored), keys computed.
inline Table FromFen(const std::string& fen) {
  Table t;
  std::memset(&t, 0, sizeof t);
  t.Clear();
  t.side = 0;
  t.last_capture = 0;
  t.ep_square = 0;
  std::size_t i = 0;
  int square = A8;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    char c = fen[i];
    if (c == '/') {
      square = (square / 10 + 1) * 10 + 1;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      square += c - '0';
      continue;
    }
    const int code = PieceCodeOfLetter(c);
    if (code == 0) continue;
    if (code == W_KING) t.xywK = square;
    if (code == B_KING) t.xybK = square;
    uint64_t* board = t.PieceBitboard(code);
    t.Array[square] = code;
    if (board) *board |= square_mask[square];
    ++t.Kol_figur;
    ++square;
  }
  auto field = [&](std::string& out) {
    while (i < fen.size() && fen[i] == ' ') ++i;
    out.clear();
    while (i < fen.size() && fen[i] != ' ') out += fen[i++];
  };
  std::string side_text, castle_text, ep_text;
  field(side_text);
  field(castle_text);
  field(ep_text);
  t.side = side_text == "b" ? 1 : 0;
  for (char c : castle_text) {
    if (c == 'K') t.castle_rights |= WHITE_OO;
    if (c == 'Q') t.castle_rights |= WHITE_OOO;
    if (c == 'k') t.castle_rights |= BLACK_OO;
    if (c == 'q') t.castle_rights |= BLACK_OOO;
  }
  if (ep_text.size() == 2) {
    int target = SquareFromName(ep_text.c_str());
    if (target) {
      t.ep_flag = 1;
      t.ep_square = t.side == 0 ? target + 10 : target - 10;  // the pawn that just moved two squares
    }
  }
  t.hash_check = CalcHashCheck(t);
  t.hash_index = CalcHashIndex(t);
  t.pawn_key = CalcPawnKey(t);
  return t;
}

inline MoveList LegalMoves(Table& t) {
  MoveList list;
  list.count = 0;
  cur_moves = &list;
  t.GenLegalMoves(t.side);
  return list;
}

inline std::string Text(const Move& m) { return MoveText(m.posFrom, m.posTo, m.posInfo); }

inline Move FindMove(Table& t, const std::string& text) {
  MoveList list = LegalMoves(t);
  for (int i = 1; i <= list.count; ++i)
    if (Text(list.moves[i]) == text + " ") return list.moves[i];
  return NO_MOVE;
}

inline std::string Line() {
  std::string s;
  for (int i = 0; i < length_vetka[0]; ++i) s += Text(vetka[0][i]);
  return s;
}

// The state every search starts from in these tests: empty tables and counters.
inline void FreshSearchState() {
  ClearHash();
  ClearHistory();
  ClearPV();
  TotalNodes = 0;
  ply = 0;
  stop_search = 0;
  follow_pv = 1;
  hash_age = '1';
  FlipHashAge();
  time_begin = GetTickCount();
  time_for_analyze = 100000000;
}

// What a test sees of a deepening: the driver's result and the line of its last finished iteration.
struct DeepeningResult : brivane::DeepeningResult {
  std::string line;
};

// The product's iterative deepening with a full window from fresh tables, searching even a position
// with fewer than two root moves; a stopped iteration is thrown away.
inline DeepeningResult Deepen(Table pos, int max_depth, uint32_t budget_ms = 100000000) {
  FreshSearchState();
  time_for_analyze = budget_ms;
  MoveList list = LegalMoves(pos);
  DeepeningResult r;
  DeepeningOptions options;
  options.max_depth = max_depth;
  options.min_root_moves = 0;
  options.on_iteration = [&r](IterationOutcome, int) {
    r.line = Line();
    return true;
  };
  static_cast<brivane::DeepeningResult&>(r) = brivane::Deepen(&pos, &list, options);
  return r;
}

}  // namespace search_test
