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
#include "board/make_move.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "board/table.h"
#include "common/console_input.h"
#include "common/output.h"
#include "common/ticks.h"
#include "search/deepening.h"
#include "search/evaluate.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/pawn_hash.h"
#include "search/search.h"
#include "support/fen_position.h"
#include "support/legal_moves.h"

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
  output.log_on = 0;
  InitPawnHash();
  int p[2];
  if (pipe(p) == 0) {
    dup2(p[0], 0);
    close(p[0]);
    input_writer = p[1];
  }
  ClearHash();
}

using brivane_test::FromFen;

using brivane_test::FindMove;
using brivane_test::LegalMoves;

// A move as the thinking line prints it, trailing blank included: "e2e4 ".
inline std::string PrintedMove(const Move& m) { return MoveText(m.posFrom, m.posTo, m.posInfo); }

// The root line of a search state: row 0 of its vetka.
inline std::string Line(const SearchState& s) {
  std::string line;
  for (int i = 0; i < s.length_vetka[0]; ++i) line += PrintedMove(s.vetka[0][i]);
  return line;
}

// Whether the table holds an entry of the position stored since the last ClearHash (an older one
// reads as empty).
inline bool StoredSinceClear(const Table& t) {
  const HashEntry& e = HashSlot(t);
  return e.check == t.hash_check && e.side == static_cast<uint8_t>(t.side) && HashEntryIsCurrent(e);
}

constexpr uint32_t LONG_BUDGET_MS = 100000000;  // more than any test spends

// The shared tables emptied: the transposition table, at a fixed age.
inline void EmptyTables() {
  ClearHash();
  tt.hash_age = '1';
  FlipHashAge();
}

// A search state new as the driver leaves it before an iteration, its clock started with a budget
// no test spends.
struct TestSearch : SearchState {
  TestSearch() {
    follow_pv = 1;
    time_begin = GetTickCount();
    time_for_analyze = LONG_BUDGET_MS;
  }
};

// What a test sees of a deepening: the driver's result and the line of its last finished iteration.
struct DeepeningResult : brivane::DeepeningResult {
  std::string line;
  int line_end = 0;  // length_vetka[0] after it
};

// The product's iterative deepening with a full window from empty tables and a new search state,
// searching even a position with fewer than two root moves; a stopped iteration is thrown away.
inline DeepeningResult Deepen(Table pos, int max_depth, uint32_t budget_ms = LONG_BUDGET_MS) {
  EmptyTables();
  TestSearch search;
  search.time_for_analyze = budget_ms;
  MoveList list = LegalMoves(pos);
  DeepeningResult r;
  DeepeningOptions options;
  options.max_depth = max_depth;
  options.min_root_moves = 0;
  options.on_iteration = [&r, &search](IterationOutcome, int) {
    r.line = Line(search);
    r.line_end = search.length_vetka[0];
    return true;
  };
  static_cast<brivane::DeepeningResult&>(r) = brivane::Deepen(search, &pos, &list, options);
  return r;
}

}  // namespace search_test
