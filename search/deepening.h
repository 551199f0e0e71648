// The iterative-deepening driver every search goes through: the engine's move, the EPD runner, the
// search benchmark and the search tests. It sets up the caller's search state, deepens with an
// aspiration window or a full window, sorts the root list by the last scores between iterations,
// throws away a stopped iteration and keeps the last finished one. What the callers differ in is an
// option.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/move_generation.h"
#include "board/table.h"
#include "search/search.h"

namespace brivane {

// Window and score constants of the iterative deepening.
constexpr int ASPIRATION_NARROW = 75;       // a window at most this wide counts as narrow
constexpr int ASPIRATION_HALF_WIDTH = 37;   // window after an exact iteration: score -37 .. +37
constexpr int RESEARCH_WIDTH = 200;         // window width after a fail in a narrow window
constexpr int ROOT_INFINITY = 60000001;     // the open window bound
constexpr int RESIGN_SCORE = -50000;        // resign below this exact score
constexpr int FULL_WINDOW = MATE_SCORE + 1;  // the window of a search without aspiration: -FULL_WINDOW .. +FULL_WINDOW

// How an iteration's score stands to its window. Only an aspiration window fails.
enum class IterationOutcome { kExact, kFailLow, kFailHigh };

struct DeepeningOptions {
  int max_depth = 1;
  // The game's positions the search scores as draws when repeated (none for a test position).
  const GameHistory* game_history = nullptr;
  // Deepen only while the root list has at least this many moves: with one move there is nothing to
  // choose (the engine and the EPD runner), while a measurement or a test searches even that.
  int min_root_moves = 2;
  // Aspiration windows around the last exact score, and re-searches after a fail; otherwise every
  // iteration searches the full window.
  bool aspiration = false;
  // Called after every iteration that was not stopped, with the root list already sorted and the
  // line in the search state's vetka[0]. Returning false ends the deepening there (the engine resigns
  // that way).
  std::function<bool(IterationOutcome outcome, int score)> on_iteration;
};

// The last finished (exact) iteration; before any, the first root move and a draw score.
struct DeepeningResult {
  int depth = 0;
  int score = DRAW_SCORE;
  Move best = NO_MOVE;
  bool stopped = false;        // an iteration was cut off by the budget or by input
  bool ended_by_caller = false;  // on_iteration returned false
  uint64_t nodes = 0;          // TotalNodes at the end
};

// Starts the clock and the counters of a search: TotalNodes, ply, the line table and stop_search.
// The budget, time_for_analyze, is the caller's to set.
void BeginSearch(SearchState& s);

// Milliseconds since BeginSearch, wrapping like the tick counter.
uint32_t SearchElapsedMs(const SearchState& s);

// Deepens from search_depth 1 over the caller's root list of pos (legal moves in the order to try
// them), on the search state s that BeginSearch started. Clears the history tables, sets the
// position's keys from scratch and starts a new table age first; the transposition table is left as
// it is.
DeepeningResult Deepen(SearchState& s, Table* pos, MoveList* root, const DeepeningOptions& options);

// Root moves 1..count sorted by s.root_scores, highest first; equal scores keep their order.
void SortRootMoves(SearchState& s, MoveList* root);

// "depth score time nodes line": the current iteration, the given time field and the line in vetka[0].
std::string ThinkingLineText(const SearchState& s, int score, uint32_t time);

}  // namespace brivane
