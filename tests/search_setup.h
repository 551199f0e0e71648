// Helpers of the search tests: one-time table set-up, positions from FEN, and a small iterative
// deepening driver that behaves like the engine's (fresh tables, root list reordered by the previous
// iteration's scores, the last finished iteration kept).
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
#include "search/evaluate.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/pawn_hash.h"
#include "search/search.h"
#include "support/fen_position.h"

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

struct DeepeningResult {
  int depth = 0;  // last finished iteration
  int score = 0;
  Move best = NO_MOVE;
  std::string line;
  uint64_t nodes = 0;
  bool stopped = false;
};

// Iterative deepening with a full window from fresh tables. The root list is sorted by the previous
// iteration's scores (stable, best first); a stopped iteration is thrown away.
inline DeepeningResult Deepen(Table pos, int max_depth, uint32_t budget_ms = 100000000) {
  FreshSearchState();
  time_for_analyze = budget_ms;
  MoveList list = LegalMoves(pos);
  DeepeningResult r;
  if (list.count > 0) r.best = list.moves[1];
  for (int d = 1; d <= max_depth; ++d) {
    for (int j = 1; j <= list.count; ++j) root_scores[j] = 0;
    ply = 0;
    follow_pv = 1;
    stop_search = 0;
    search_depth = d;
    int score = RootSearch(&pos, d, -INF, INF, &list);
    if (stop_search) {
      r.stopped = true;
      break;
    }
    r.depth = d;
    r.score = score;
    if (length_vetka[0] > 0) r.best = vetka[0][0];
    r.line = Line();
    std::vector<std::pair<int, Move>> order;
    for (int j = 1; j <= list.count; ++j) order.push_back({root_scores[j], list.moves[j]});
    std::stable_sort(order.begin(), order.end(),
                     [](const std::pair<int, Move>& a, const std::pair<int, Move>& b) { return a.first > b.first; });
    for (int j = 1; j <= list.count; ++j) list.moves[j] = order[j - 1].second;
  }
  r.nodes = TotalNodes;
  return r;
}

}  // namespace search_test
