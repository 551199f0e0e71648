// One move of the engine: a book move, or a timed iterative-deepening search with an aspiration
// window, its thinking lines and hint, resignation, the move line and the draw claims after it.
#include "engine/engine_move.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "board/game_history.h"
#include "board/keys.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "board/table.h"
#include "book/book.h"
#include "common/output.h"
#include "common/ticks.h"
#include "engine/config.h"
#include "engine/game.h"
#include "engine/game_record.h"
#include "engine/user_move.h"
#include "search/deepening.h"
#include "search/search.h"

namespace brivane {

int time_for_analyze_int = 0;

namespace {

// Milliseconds always left on the clock for what the budget does not cover: the search noticing
// the clock, the output, the pipe and the GUI's own latency. A twentieth of the clock is kept on
// top, so long controls stay untouched while a nearly empty clock is never spent to the last tick.
constexpr int64_t CLOCK_RESERVE_MS = 50;
constexpr int64_t CLOCK_RESERVE_DIVISOR = 20;
// On a clock too small for that reserve, a quarter of it stays usable.
constexpr int64_t MAX_RESERVE_PERCENT = 75;

// The last move of a period divides the clock by 2; a smaller divisor only arises when "level"
// shrinks the period during a game, and must never divide by zero or flip the sign.
constexpr int64_t MIN_DIVISOR = 2;
constexpr int64_t WHOLE_GAME_DIVISOR = 30;

// The GUI's clock also runs while a move travels through the pipes and while the GUI itself is busy;
// on a loaded machine that can cost more per move than a fast control's whole budget. The last
// searched move's shortfall against its expected clock ("time" minus time_left_expected) is kept
// for each move still to come, up to this much per move; a quarter of the clock is always left.
constexpr int64_t MAX_LAG_MS = 50;
constexpr int64_t IMPLAUSIBLE_LAG_MS = 4 * MAX_LAG_MS;

// The legal move with the book move's squares (its promotion piece when it is one), or NO_MOVE.
// After "edit" the book can be keyed on moves that no longer describe the position.
Move LegalBookMove(Table& pos, const Move& book_move) {
  MoveList legal;
  pos.GenLegalMoves(pos.side, &legal);
  const int index = legal.Find(book_move.posFrom, book_move.posTo);
  return index ? legal.moves[index] : NO_MOVE;
}

// Plays move on pos as the engine's move of the game: the fifty-move count, the position history, the
// period and move counts, the move line, then the claims. The claims follow the move line: a GUI judges
// a claim on the position it has, so a claim printed before the move would be tested on the position
// before it. A search of a move that is not played ("analyze") claims nothing.
void PlayEngineMove(Table& pos, const Move& move) {
  const int mover = pos.side;
  UpdateFiftyCount(pos, move.posFrom, move.posTo);
  pos.MakeMove(move.posFrom, move.posTo, move.posInfo);
  const int next_side = mover ^ 1;
  if (!game.analysing) game.history.PushGameHistory(pos, next_side);
  game.record.CountGameMove(mover);
  PrintAndLog("move " + MoveText(move.posFrom, move.posTo, move.posInfo) + "\n");
  if (game.analysing) return;
  Table after = pos;
  after.side = next_side;
  ClaimDraws(after, FIFTY_MOVES_CLAIM);
}

}  // namespace

uint32_t TimeBudgetMs(const BudgetInput& in) {
  const int64_t clock = std::max<int64_t>(in.time_cs, 0) * 10;
  const int64_t inc = std::max<int64_t>(in.increment_s, 0) * 1000;
  int64_t budget;
  if (in.st_mode == 1) {
    budget = std::max<int64_t>(in.st_time_cs, 0) * 10;
  } else {
    int64_t divisor = WHOLE_GAME_DIVISOR;
    if (in.all_moves > 0) {
      divisor = std::max<int64_t>(static_cast<int64_t>(in.all_moves) + 1 - in.made_moves, MIN_DIVISOR);
    }
    const int64_t lag = std::clamp<int64_t>(in.lag_ms, 0, MAX_LAG_MS);
    const int64_t usable = std::max(clock - (divisor - 1) * lag, clock / 4);
    const int64_t base = usable / divisor;
    budget = clock > base + inc ? base + inc : base;
  }
  const int64_t reserve =
      std::min(CLOCK_RESERVE_MS + clock / CLOCK_RESERVE_DIVISOR, clock * MAX_RESERVE_PERCENT / 100);
  budget = std::min(budget, clock - reserve);
  budget = std::max<int64_t>(budget, 0);
  return static_cast<uint32_t>(std::min<int64_t>(budget, UINT32_MAX));
}

uint32_t ComputeTimeBudget() {
  if (game.record.st_mode == 1) {
    LogOnly("ST_MODE IN Table::Mashine_chod()\n");
    LogOnly(std::to_string(static_cast<int64_t>(game.record.st_time) * 10) + "\n");
  }
  // A clock the period end or an increment refilled shows no shortfall, and one far beyond any GUI's
  // delay was set by something else ("analyze", a new game): the old estimate then decays by half.
  game.record.lag_estimate_ms /= 2;
  if (game.record.lag_measurable && game.record.st_mode != 1) {
    const int64_t lag = game.record.time_left_expected + std::max(game.record.time_plus, 0) * int64_t{1000} - int64_t{game.record.Time} * 10;
    if (lag <= IMPLAUSIBLE_LAG_MS) game.record.lag_estimate_ms = std::max(std::min(lag, MAX_LAG_MS), game.record.lag_estimate_ms);
  }
  const BudgetInput in = {game.record.Time, game.record.all_moves_game, game.record.make_moves_game, game.record.time_plus, game.record.st_mode, game.record.st_time, game.record.lag_estimate_ms};
  const uint32_t budget = TimeBudgetMs(in);
  if (game.record.all_moves_game <= 0) {
    time_for_analyze_int = static_cast<int>(std::min<uint32_t>(budget, INT_MAX));
  }
  LogOnly(">>>>>>> Time for analyze: all_moves_game = " + std::to_string(game.record.all_moves_game) + "\n");
  LogOnly(">>>>>>> Time for analyze: make_moves_game = " + std::to_string(game.record.make_moves_game) + "\n");
  LogOnly(">>>>>>> Time for analyze:  time_plus = " + std::to_string(game.record.time_plus) + "\n");
  LogOnly("\n");
  LogOnly(">>>>>>> Time for analyze: Time=" + std::to_string(static_cast<int64_t>(game.record.Time) * 10) + "\n");
  LogOnly(">>>>>>> Time for analyze: " + std::to_string(budget) + "\n");
  LogOnly(">>>>>>> Time for analyze: not DWORD" + std::to_string(time_for_analyze_int) + "\n");
  return budget;
}

void PrintThinkingLine(const SearchState& search, int score) {
  const std::string line = ThinkingLineText(search, score, SearchElapsedMs(search) / 10) + "\n";
  const int length = std::clamp(search.length_vetka[0], 0, MAX_PLY);
  // The hint is the opponent's expected reply; a line without one leaves no hint, since an older
  // one belongs to another position.
  if (length >= 2) {
    game.record.hint_move = search.vetka[0][1];
    game.record.hint_ready = 1;
  } else {
    game.record.hint_ready = 0;
  }
  PrintAndLog(line);
}

// True when a move was made on the Table: a book move or a searched one. False after a
// resignation or in a position without a legal move, so the caller keeps the side to move.
bool Table::Mashine_chod(SearchState& search) {
  game.record.root_side = side;
  // Derived from the move number and the clock at every engine move, so nothing counts it on after a move.
  game.record.make_moves_game = game.record.PeriodMovesMade(side);
  game.record.NoteClockAtEngineMove(side);

  // The book, while it is in use. A book move counts for the claims like any other move.
  if (game.record.out_of_book == 0) {
    const Move book_move = GetBookMove(side, game.record.game_moves, game.record.game_plies);
    // A book line may no longer describe the position (it is keyed on the moves alone).
    const Move move = book_move.posFrom == NO_SQUARE ? NO_MOVE : LegalBookMove(*this, book_move);
    if (move.posFrom != NO_SQUARE) {
      game.record.game_plies += 1;
      PlayEngineMove(*this, move);
      game.record.AppendGameMove(move.posFrom, move.posTo);
      return true;
    }
    game.record.out_of_book = 1;
    LogOnly("OPEN BOOK DO NOT\n");
  }

  // A searched move is counted but not recorded in game_moves, so no book line matches after it.
  game.record.game_plies += 1;
  BeginSearch(search);
  LogOnly(">>>>>>> Time for analyze: time_begin = " + std::to_string(search.time_begin) + "\n");
  search.time_for_analyze = ComputeTimeBudget();

  // Root list in generation order; the driver clears the history, sets the keys from scratch and
  // starts a new table age.
  MoveList root;
  GenLegalMoves(side, &root);

  // Iterative deepening with an aspiration window. A thinking line for every exact iteration and
  // every fail high; resignation on an exact score.
  bool resigned = false;
  DeepeningOptions options;
  options.game_history = &game.history;
  options.max_depth = game.record.max_depth;
  options.aspiration = true;
  options.on_iteration = [&resigned, &search](IterationOutcome outcome, int score) {
    if (outcome == IterationOutcome::kFailLow) return true;
    PrintThinkingLine(search, score);
    if (outcome == IterationOutcome::kExact && settings.resign_on == 1 && score < RESIGN_SCORE) {
      PrintAndLog("resign\n");
      resigned = true;
      return false;
    }
    return true;
  };
  const DeepeningResult searched = Deepen(search, this, &root, options);
  if (resigned) return false;

  // Play the move the last exact iteration chose. Without a legal move there is none: the game's
  // callers have judged the position before (ClaimDraws prints its result), and "analyze" prints none.
  if (root.count > 0) PlayEngineMove(*this, searched.best);
  const uint32_t used = SearchElapsedMs(search);
  LogOnly(">>>>>>> Used time: " + std::to_string(used) + "\n");
  game.record.time_left_expected = static_cast<int64_t>(game.record.Time) * 10 - used;
  game.record.lag_measurable = true;
  return root.count > 0;
}

}  // namespace brivane
