/*
 * Runs iterative deepening over a root move list that the caller supplies. Each iteration calls
 * RootSearch at the current depth inside a window. Afterwards the root moves are re-sorted by
 * their scores, so the next iteration tries the best move first. With aspiration, a failed
 * iteration is searched again at the same depth with a shifted or widened window. An exact
 * iteration narrows the window around its score and raises the depth. A stopped iteration, or a
 * false return from on_iteration, ends the loop. The result keeps the last exact iteration.
 */
#include "search/deepening.h"

#include <algorithm>
#include <utility>

#include "board/keys.h"
#include "board/notation.h"
#include "common/output.h"
#include "common/ticks.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/search.h"

namespace brivane {

namespace {

std::string WindowLine(int alpha, int beta) {
  return "                                         >>>>>>> RootAlpha = " + std::to_string(alpha) +
         " -  RootBeta = " + std::to_string(beta) + "\n";
}

}  // namespace

void BeginSearch(SearchState& s) {
  s.TotalNodes = 0;
  s.ply = 0;
  ClearPV(s);
  s.stop_search = 0;
  s.time_begin = GetTickCount();
}

uint32_t SearchElapsedMs(const SearchState& s) { return GetTickCount() - s.time_begin; }

void SortRootMoves(SearchState& s, MoveList* root) {
  int* root_scores = s.root_scores;
  // Bubble sort over indices 1..count, swapping only on a strictly lower score, so ties keep their
  // order. It stops after a pass with no swaps. For example, scores 10, 30, 20 become 30, 10, 20
  // and then 30, 20, 10 in the first pass.
  for (int pass = 1; pass < root->count; ++pass) {
    bool exchanged = false;
    for (int k = 1; k <= root->count - pass; ++k) {
      if (root_scores[k] < root_scores[k + 1]) {
        std::swap(root->moves[k], root->moves[k + 1]);
        std::swap(root_scores[k], root_scores[k + 1]);
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
}

std::string ThinkingLineText(const SearchState& s, int score, uint32_t time) {
  std::string line = std::to_string(s.search_depth) + " " + std::to_string(score) + " " + std::to_string(time) +
                     " " + std::to_string(s.TotalNodes) + " ";
  // The length is clamped so that a corrupt line length cannot read past the line table.
  const int length = std::clamp(s.length_vetka[0], 0, MAX_PLY);
  for (int i = 0; i < length; ++i) {
    const Move& m = s.vetka[0][i];
    line += MoveText(m.posFrom, m.posTo, m.posInfo);
  }
  return line;
}

DeepeningResult Deepen(SearchState& s, Table* pos, MoveList* root, const DeepeningOptions& options) {
  s.game_history = options.game_history;
  ClearHistory(s.history);
  SetKeysInFull(pos);
  FlipHashAge();

  DeepeningResult result;
  // If no iteration finishes, the result falls back to the first move in the caller's order.
  if (root->count > 0) result.best = root->moves[1];
  int alpha = options.aspiration ? -ROOT_INFINITY : -FULL_WINDOW;
  int beta = options.aspiration ? ROOT_INFINITY : FULL_WINDOW;
  s.search_depth = 1;
  while (root->count >= options.min_root_moves && s.search_depth <= options.max_depth) {
    // Each iteration scores the root moves afresh, so the sort reflects this depth alone.
    for (int i = 1; i <= root->count; ++i) s.root_scores[i] = 0;
    s.ply = 0;
    s.follow_pv = 1;
    s.stop_search = 0;
    if (options.aspiration) LogOnly(WindowLine(alpha, beta));
    const int score = RootSearch(s, pos, s.search_depth, alpha, beta, root);
    // A cut-off iteration is discarded whole, and its partial scores are not sorted in.
    if (s.stop_search) {
      result.stopped = true;
      break;
    }
    SortRootMoves(s, root);
    IterationOutcome outcome = IterationOutcome::kExact;
    if (options.aspiration && score <= alpha) {
      outcome = IterationOutcome::kFailLow;
    } else if (options.aspiration && score >= beta) {
      outcome = IterationOutcome::kFailHigh;
    } else {
      result.depth = s.search_depth;
      result.score = score;
      result.best = root->moves[1];
    }
    if (options.on_iteration && !options.on_iteration(outcome, score)) {
      result.ended_by_caller = true;
      break;
    }
    // After a fail the same depth is searched again: a narrow window moves to the failed side,
    // a wide one opens on that side.
    if (outcome == IterationOutcome::kFailLow) {
      // An exact iteration leaves a window 74 wide, which counts as narrow. For example, with a
      // window of 63..137 and a fail-low score of 63, the new window becomes beta 64 and alpha
      // -136. A wider window instead opens alpha fully.
      if (beta - alpha <= ASPIRATION_NARROW) {
        beta = score + 1;
        alpha = beta - RESEARCH_WIDTH;
      } else {
        alpha = -ROOT_INFINITY;
      }
      // The depth is not raised, so the same depth is searched again in the new window.
      continue;
    }
    if (outcome == IterationOutcome::kFailHigh) {
      if (beta - alpha <= ASPIRATION_NARROW) {
        alpha = score - 1;
        beta = alpha + RESEARCH_WIDTH;
      } else {
        beta = ROOT_INFINITY;
      }
      continue;
    }
    if (options.aspiration) {
      alpha = score - ASPIRATION_HALF_WIDTH;
      beta = score + ASPIRATION_HALF_WIDTH;
    }
    s.search_depth += 1;
  }
  result.nodes = s.TotalNodes;
  return result;
}

}  // namespace brivane
