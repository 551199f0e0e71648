// The iterative-deepening driver in-process: its root sort and its options. The two loops the
// product runs through it are pinned end to end in search_deepening_end_to_end_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_support.h"

namespace search_test {
namespace {

// Moves and their scores must be reordered together, highest score first, with equal scores
// keeping their order; e.g. scores 0 7 0 7 -2 come out as entries 2 4 1 3 5.
TEST(Deepening, RootSortPutsHighScoresFirstAndKeepsTiesInOrder) {
  struct Case {
    std::vector<int> scores;
    std::vector<int> order;  // the original positions (1-based) after the sort
  };
  const Case cases[] = {
      {{5}, {1}},
      {{1, 2, 3}, {3, 2, 1}},
      {{3, 3, 3}, {1, 2, 3}},
      {{0, 7, 0, 7, -2}, {2, 4, 1, 3, 5}},
      {{-MATE_SCORE, 10, -MATE_SCORE, 10}, {2, 4, 1, 3}},
  };
  for (const Case& c : cases) {
    MoveList list;
    SearchState s;
    // Entry 0 stays unused: moves and root_scores are indexed from 1 to count.
    list.count = static_cast<int>(c.scores.size());
    for (int i = 1; i <= list.count; ++i) {
      list.moves[i] = Move{};
      // Tagging each move with its 1-based index shows which original entry ended up where after
      // the sort.
      list.moves[i].posFrom = i;  // the original position rides along in the move
      s.root_scores[i] = c.scores[i - 1];
    }
    SortRootMoves(s, &list);
    for (int i = 1; i <= list.count; ++i) {
      EXPECT_EQ(list.moves[i].posFrom, c.order[i - 1]) << "entry " << i;
      // The score array must follow its move, so each slot holds the score of the entry now in it.
      EXPECT_EQ(s.root_scores[i], c.scores[c.order[i - 1] - 1]) << "entry " << i;
    }
  }
}

TEST(Deepening, FewerRootMovesThanAskedSearchesNothing) {
  SetUpOnce();
  Table t = FromFen("7k/8/8/8/8/8/r7/7K w - - 0 1");  // Kg1 only
  EmptyTables();
  TestSearch s;
  MoveList root = LegalMoves(t);
  ASSERT_EQ(root.count, 1);
  DeepeningOptions options;
  options.max_depth = 5;
  int calls = 0;
  // The callback counts every call; a count still at 0 afterwards shows that no iteration ran.
  options.on_iteration = [&calls](IterationOutcome, int) { return ++calls > 0; };
  const brivane::DeepeningResult r = brivane::Deepen(s, &t, &root, options);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r.depth, 0);
  // With nothing searched the result is depth 0, a draw score, no nodes and the single legal move.
  EXPECT_EQ(r.score, DRAW_SCORE);
  EXPECT_EQ(PrintedMove(r.best), "h1g1 ");
  EXPECT_EQ(r.nodes, 0u);
}

TEST(Deepening, CallerEndsTheDeepeningAfterAnIteration) {
  SetUpOnce();
  Table t = FromFen("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 8");
  for (bool aspiration : {false, true}) {
    SCOPED_TRACE(aspiration ? "aspiration" : "full window");
    EmptyTables();
    TestSearch s;
    MoveList root = LegalMoves(t);
    DeepeningOptions options;
    options.max_depth = 10;
    options.aspiration = aspiration;
    int exact = 0;
    // Only exact iterations count: the third one returns false, so deepening ends at depth 3 even
    // with max_depth 10, whether or not fail lows under aspiration windows came first.
    options.on_iteration = [&exact](IterationOutcome outcome, int) {
      if (outcome == IterationOutcome::kExact) ++exact;
      return exact < 3;
    };
    const brivane::DeepeningResult r = brivane::Deepen(s, &t, &root, options);
    EXPECT_TRUE(r.ended_by_caller);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.depth, 3);
    EXPECT_EQ(s.search_depth, 3);
    // The best move is expected at the head of the root list, which each iteration's sort keeps up
    // to date.
    EXPECT_EQ(PrintedMove(r.best), PrintedMove(root.moves[1]));
  }
}

}  // namespace
}  // namespace search_test
