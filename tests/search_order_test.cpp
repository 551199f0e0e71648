// Move ordering: capture scores, the history score, the hash move and the selection rule.
#include <gtest/gtest.h>

#include "search_support.h"

namespace search_test {
namespace {

class OrderingTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpOnce(); }
  // Score of the move given as text in a list ordered by OrderMoves (or OrderMovesHash with hash).
  int ScoreOf(Table& t, const std::string& move, bool with_hash = false, Move hash = NO_MOVE) const {
    MoveList list = LegalMoves(t);
    if (with_hash)
      t.OrderMovesHash(&list, history, hash.posFrom, hash.posTo, hash.posInfo);
    else
      t.OrderMoves(&list, history);
    for (int i = 1; i <= list.count; ++i)
      if (PrintedMove(list.moves[i]) == move + " ") return list.score[i];
    ADD_FAILURE() << move << " not generated";
    return 0;
  }
  HistoryTables history;  // new tables start cleared
};

TEST_F(OrderingTest, CaptureScores) {
  // Pawn b4 takes the a5 rook or the c5 queen, queen d1 takes the a4 pawn or the d6 bishop, knight e4
  // takes d6 or f6, f5 takes e5 en passant, f7 promotes on f8 or by taking g8.
  Table t = FromFen("1k4r1/3p1P2/3b1n2/r1q1pP2/pP2N3/8/8/3QK3 w - e6 0 1");
  struct Case {
    const char* move;
    int plain;  // OrderMoves
    int hash;   // OrderMovesHash with a hash move that is no list entry
  };
  const Case cases[] = {
      {"b4c5", 7, 7},             // pawn takes queen
      {"b4a5", 13, 13},           // pawn takes rook
      {"e4d6", 26, 26},           // knight takes bishop: the one knight/bishop difference
      {"e4f6", 20, 20},           // knight takes knight
      {"d1a4", HISTORY_BASE, 35}, // queen takes pawn: history in OrderMoves only
      {"d1d6", 23, 23},           // queen takes bishop
      {"f5e6", HISTORY_BASE, HISTORY_BASE},  // en passant: the to square is empty
      {"f7g8q", 13, 13},          // capture promotion: pawn takes rook
      {"f7f8q", HISTORY_BASE, HISTORY_BASE},  // quiet promotion
      {"e1e2", HISTORY_BASE, HISTORY_BASE},
  };
  const Move no_entry = {A1, A2, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    EXPECT_EQ(ScoreOf(t, c.move), c.plain);
    EXPECT_EQ(ScoreOf(t, c.move, true, no_entry), c.hash);
  }
}

TEST_F(OrderingTest, HistoryScoreAndHashMove) {
  Table t = FromFen("4k3/8/8/8/8/8/3PP3/4K3 w - - 0 1");
  history.history_cut[E2][E3] = HISTORY_BASE - 10;  // has cut off: tried after ...
  history.history_alpha[D2][D3] = 50;               // ... a move that only raised alpha, by more
  history.history_alpha[D2][D4] = 7;
  history.history_cut[D2][D4] = HISTORY_BASE - 3;  // a cut entry wins over the alpha entry
  history.history_alpha[E2][E4] = -4;              // negative sums count as no history
  EXPECT_EQ(ScoreOf(t, "e2e3"), HISTORY_BASE - 10);
  EXPECT_EQ(ScoreOf(t, "d2d3"), HISTORY_BASE - 50);
  EXPECT_EQ(ScoreOf(t, "d2d4"), HISTORY_BASE - 3);
  EXPECT_EQ(ScoreOf(t, "e2e4"), HISTORY_BASE);
  EXPECT_EQ(ScoreOf(t, "e1f1"), HISTORY_BASE);
  const Move hash = {D2, D4, 0};
  EXPECT_EQ(ScoreOf(t, "d2d4", true, hash), HASH_MOVE_SCORE);
  EXPECT_EQ(ScoreOf(t, "d2d3", true, hash), HISTORY_BASE - 50);

  MoveList list = LegalMoves(t);
  t.OrderMoves(&list, history);
  std::string order;
  while (list.count > 0) order += PrintedMove(TakeNextMove(&list)).substr(0, 4) + ",";
  EXPECT_EQ(order.substr(0, 15), "d2d3,e2e3,d2d4,");
  ClearHistory(history);
  EXPECT_EQ(ScoreOf(t, "d2d3"), HISTORY_BASE);
  EXPECT_EQ(ScoreOf(t, "e2e3"), HISTORY_BASE);
}

TEST_F(OrderingTest, SelectionTakesTheFirstLowestAndFillsFromTheEnd) {
  MoveList list;
  const int scores[] = {5, 3, 9, 3, 1, 3};
  list.count = 6;
  for (int i = 1; i <= 6; ++i) {
    list.moves[i] = {i, i, 0};
    list.score[i] = scores[i - 1];
  }
  // Entry 5 (score 1) goes first and entry 6 fills its slot; entry 2 is the first of the 3s and the
  // 6th, now last, fills slot 2, so it comes next, ahead of entry 4.
  std::vector<int> taken;
  while (list.count > 0) taken.push_back(TakeNextMove(&list).posFrom);
  EXPECT_EQ(taken, (std::vector<int>{5, 2, 6, 4, 1, 3}));
}

TEST_F(OrderingTest, EqualScoresKeepGenerationOrderAfterClear) {
  Table t = FromFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  MoveList list = LegalMoves(t);
  MoveList copy = list;
  t.OrderMoves(&list, history);
  for (int i = 1; i <= list.count; ++i) EXPECT_EQ(list.score[i], HISTORY_BASE);
  // The first pick is always the first generated move; the rest follow the fill-from-the-end rule.
  Move first = TakeNextMove(&list);
  EXPECT_EQ(first.posFrom, copy.moves[1].posFrom);
  EXPECT_EQ(first.posTo, copy.moves[1].posTo);
  Move second = TakeNextMove(&list);
  EXPECT_EQ(second.posTo, copy.moves[copy.count].posTo);
}

}  // namespace
}  // namespace search_test
