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
  log_on = 0;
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

using brivane_test::FromFen;

using brivane_test::FindMove;
using brivane_test::LegalMoves;

// A move as the thinking line prints it, trailing blank included: "e2e4 ".
inline std::string PrintedMove(const Move& m) { return MoveText(m.posFrom, m.posTo, m.posInfo); }

inline std::string Line() {
  std::string s;
  for (int i = 0; i < length_vetka[0]; ++i) s += PrintedMove(vetka[0][i]);
  return s;
}

// Whether the table holds an entry of the position stored since the last ClearHash (an older one
// reads as empty).
inline bool StoredSinceClear(const Table& t) {
  const HashEntry& e = HashSlot(t);
  return e.check == t.hash_check && e.side == static_cast<uint8_t>(t.side) && HashEntryIsCurrent(e);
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
