// The searches' rules: mate and stalemate, repetitions, extensions, pruning, null move, the clock
// skip, the ply limit and the values returned on a fail high.
#include <gtest/gtest.h>

#include <memory>

#include "search_support.h"

namespace search_test {
namespace {

class AlphaBetaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpOnce();
    Fresh();
    s.search_depth = 1;
  }

  // Empty tables and a new search state over the test's game positions.
  void Fresh() {
    EmptyTables();
    s = TestSearch();
    s.game_history = history.get();
  }
  std::unique_ptr<GameHistory> history = std::make_unique<GameHistory>();
  TestSearch s;

  static MoveList Only(Table& t, const std::string& move) {
    MoveList list;
    list.count = 1;
    list.moves[1] = FindMove(t, move);
    EXPECT_NE(list.moves[1].posFrom, 0) << move;
    return list;
  }
  static Table After(Table t, const std::string& move) {
    Move m = FindMove(t, move);
    EXPECT_NE(m.posFrom, 0) << move;
    t.MakeMove(m.posFrom, m.posTo, m.posInfo);
    t.side ^= 1;
    return t;
  }
  void PushTwice(const Table& t) {
    history->PushGameHistory(t, t.side);
    history->PushGameHistory(t, t.side);
  }
};

TEST_F(AlphaBetaTest, RootWithoutLegalMoves) {
  struct Case {
    const char* fen;
    int score;
  };
  const Case cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", -MATE_SCORE},  // mated
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0},                                      // stalemated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    Table t = FromFen(c.fen);
    MoveList list = LegalMoves(t);
    ASSERT_EQ(list.count, 0);
    Fresh();
    EXPECT_EQ(RootSearch(s, &t, 3, -INF, INF, &list), c.score);
    EXPECT_EQ(s.length_vetka[0], 0);
    EXPECT_EQ(s.stop_search, 0);
  }
}

TEST_F(AlphaBetaTest, StalemateInsideTheTreeNeedsAFullNode) {
  // Qf7 stalemates; Qf8 mates. Quiescence knows no stalemate, so at depth 1 Qf7 keeps the material
  // score; from depth 2 the reply node sees no legal move and no check.
  Table t = FromFen("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
  MoveList list = LegalMoves(t);
  int f7 = 0;
  for (int j = 1; j <= list.count; ++j)
    if (PrintedMove(list.moves[j]) == "f1f7 ") f7 = j;
  ASSERT_NE(f7, 0);
  s.search_depth = 1;
  RootSearch(s, &t, 1, -INF, INF, &list);
  EXPECT_GT(s.root_scores[f7], 1000);
  Fresh();
  s.search_depth = 2;
  EXPECT_EQ(RootSearch(s, &t, 2, -INF, INF, &list), MATE_SCORE - 1);
  EXPECT_EQ(s.root_scores[f7], 0);
  EXPECT_EQ(Line(s), "f1f8 ");
}

TEST_F(AlphaBetaTest, RootRepetitionScoresZero) {
  Table t = FromFen("7k/8/8/8/8/8/8/r6K w - - 0 1");  // in check: Kg2 or Kh2
  PushTwice(After(t, "h1g2"));
  PushTwice(After(t, "h1h2"));
  MoveList list = LegalMoves(t);
  ASSERT_EQ(list.count, 2);
  // Every legal move repeats: a draw, not a mate.
  EXPECT_EQ(RootSearch(s, &t, 2, -INF, INF, &list), 0);
  EXPECT_EQ(s.root_scores[1], 0);
  EXPECT_EQ(s.root_scores[2], 0);
  EXPECT_EQ(s.length_vetka[0], 1);
  EXPECT_EQ(s.TotalNodes, 1u);  // nothing below a repeated move is searched
  // The draw lifts alpha even to or above beta, with no cutoff; the line is the move alone.
  Fresh();
  MoveList one = Only(t, "h1h2");
  EXPECT_EQ(RootSearch(s, &t, 2, -INF, -5, &one), 0);
  EXPECT_EQ(Line(s), "h1h2 ");
  // With alpha already at 0 the repetition does not become the line.
  Fresh();
  EXPECT_EQ(RootSearch(s, &t, 2, 0, 10, &one), 0);
  EXPECT_EQ(s.length_vetka[0], 0);
}

TEST_F(AlphaBetaTest, RepetitionTwoPliesFromTheRoot) {
  // After Qh7 Black's only move is Kb8; that position already stands twice, so the winning line is a
  // draw. One ply deeper the game history is no longer consulted.
  Table t = FromFen("k7/8/2K5/8/8/8/8/7Q w - - 0 1");
  MoveList one = Only(t, "h1h7");
  Fresh();
  s.search_depth = 2;
  int free_score = RootSearch(s, &t, 2, -INF, INF, &one);
  EXPECT_GT(free_score, 1000);
  PushTwice(After(After(t, "h1h7"), "a8b8"));
  Fresh();
  EXPECT_EQ(RootSearch(s, &t, 2, -INF, INF, &one), 0);
  history->ClearGameHistory();
  PushTwice(After(After(After(t, "h1h7"), "a8b8"), "c6b6"));
  Fresh();
  s.search_depth = 3;
  EXPECT_GT(RootSearch(s, &t, 3, -INF, INF, &one), 1000);
}

TEST_F(AlphaBetaTest, CheckExtensionDepths) {
  // The depth a node was searched with shows in its table entry.
  Table t = FromFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  Table after_check = After(t, "a1a8");
  struct Case {
    int iteration;
    int child_depth;  // depth of the node after the checking root move
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iteration);
    Fresh();
    s.search_depth = c.iteration;
    MoveList one = Only(t, "a1a8");
    RootSearch(s, &t, c.iteration, -INF, INF, &one);
    ASSERT_TRUE(StoredSinceClear(after_check));
    EXPECT_EQ(HashSlot(after_check).depth, c.child_depth);
  }
  // Inside the tree a checking move keeps the node's depth, any other move goes one lower.
  Fresh();
  s.ply = 1;
  AlphaBeta(s, &t, 2, -INF, INF);
  s.ply = 0;
  EXPECT_EQ(HashSlot(after_check).depth, 2);
  Table after_quiet = After(t, "a1a7");
  EXPECT_TRUE(StoredSinceClear(after_quiet));
  EXPECT_EQ(HashSlot(after_quiet).depth, 1);
  // A node in check at depth 0 is a full node (it stores); one not in check goes to quiescence.
  Fresh();
  s.ply = 1;
  AlphaBeta(s, &after_check, 0, -INF, INF);
  EXPECT_TRUE(StoredSinceClear(after_check));
  EXPECT_EQ(HashSlot(after_check).depth, 0);
  Fresh();
  s.ply = 1;
  Table quiet = After(t, "a1a7");
  AlphaBeta(s, &quiet, 0, -INF, INF);
  EXPECT_FALSE(StoredSinceClear(quiet));
  s.ply = 0;
}

TEST_F(AlphaBetaTest, StaticPruningFromTheThirdIteration) {
  // White is far ahead with one piece (so no null move); beta is far below the evaluation.
  Table base = FromFen("4k3/8/8/8/8/8/4P3/3QK3 w - - 0 1");
  Table checked = FromFen("4k3/8/8/8/8/8/4P3/3QK2r w - - 0 1");
  struct Case {
    const char* name;
    int iteration, depth, last_capture;
    bool in_check;
    bool pruned;
  };
  const Case cases[] = {
      {"iteration 2", 2, 1, 0, false, false},  {"iteration 3", 3, 1, 0, false, true},
      {"depth 2", 3, 2, 0, false, true},       {"depth 3", 3, 3, 0, false, false},
      {"after capture", 5, 1, 1, false, false}, {"in check", 5, 1, 0, true, false},
  };
  const int beta = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = c.in_check ? checked : base;
    t.last_capture = c.last_capture;
    ASSERT_GT(t.Evaluate() - 50, beta);
    Fresh();
    s.search_depth = c.iteration;
    s.ply = 1;
    int v = AlphaBeta(s, &t, c.depth, beta - 1, beta);
    s.ply = 0;
    if (c.pruned) {
      EXPECT_EQ(v, beta);
      EXPECT_EQ(s.TotalNodes, 1u);
    } else {
      EXPECT_GT(s.TotalNodes, 1u);
    }
  }
}

TEST_F(AlphaBetaTest, NullMoveConditions) {
  // White is far ahead; a null-move cutoff returns beta after a handful of nodes (the null search and
  // Black's few replies), while a real search of the same position takes more. Static pruning is off
  // (iteration 1).
  struct Case {
    const char* name;
    const char* fen;
    int depth, beta, last_capture;
    bool null_cut;
  };
  const Case cases[] = {
      {"depth 3", "4k3/8/8/8/8/8/4P3/R2QK3 w - - 0 1", 3, 100, 0, true},
      {"depth 5, eval above beta", "4k3/8/8/8/8/8/4P3/R2QK3 w - - 0 1", 5, 100, 0, true},
      {"beta 3000", "4k3/8/8/8/8/8/4P3/R2QK3 w - - 0 1", 3, 3000, 0, false},
      {"one piece", "4k3/8/8/8/8/8/4P3/3QK3 w - - 0 1", 3, 100, 0, false},
      {"after capture", "4k3/8/8/8/8/8/4P3/R2QK3 w - - 0 1", 3, 100, 1, false},
      {"in check", "4k3/8/8/8/8/8/4P3/R2QK2r w - - 0 1", 3, 100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = FromFen(c.fen);
    t.last_capture = c.last_capture;
    Fresh();
    s.search_depth = 1;
    s.ply = 1;
    int v = AlphaBeta(s, &t, c.depth, c.beta - 1, c.beta);
    s.ply = 0;
    if (c.null_cut) {
      EXPECT_EQ(v, c.beta);
      EXPECT_LE(s.TotalNodes, 8u);
      // Neither the cutoff nor the node after the null move (same keys, at depth 1 a full node of
      // its own from depth 5) stores anything.
      EXPECT_NE(HashSlot(t).check, t.hash_check);
    } else {
      EXPECT_GT(s.TotalNodes, 8u);
    }
  }
}

TEST_F(AlphaBetaTest, ClockSkipsMultiplesOf2048) {
  Table t = FromFen("r3k3/8/8/3q4/8/8/3R4/R3K3 w - - 0 1");
  s.time_for_analyze = 0;  // already spent
  struct Case {
    uint64_t before;
    bool goes_on;
  };
  for (const Case& c : {Case{2046, false}, Case{2047, true}, Case{4095, true}, Case{4094, false}}) {
    SCOPED_TRACE(c.before);
    // AlphaBeta: the node counted as a multiple of 2048 searches on; its children stop.
    s.stop_search = 0;
    s.TotalNodes = c.before;
    s.ply = 1;
    int v = AlphaBeta(s, &t, 2, -7, 7);
    if (!c.goes_on) {
      EXPECT_EQ(v, -7);
    }
    EXPECT_EQ(s.stop_search, 1);
    EXPECT_EQ(s.TotalNodes > c.before + 1, c.goes_on);
    // Quiesce likewise: at a multiple of 2048 it stands pat and searches its capture.
    s.stop_search = 0;
    s.TotalNodes = c.before;
    Quiesce(s, &t, -INF, INF);
    EXPECT_EQ(s.TotalNodes > c.before + 1, c.goes_on);
    EXPECT_EQ(s.stop_search, 1);
    s.ply = 0;
  }
  // A node whose child stopped returns alpha at once: it neither searches on nor stores.
  Table single = FromFen("4k3/5ppp/8/3q4/8/8/8/R3K3 w - - 0 1");  // one piece: no null move
  ClearHash();
  s.stop_search = 0;
  s.TotalNodes = 2047;
  s.ply = 1;
  EXPECT_EQ(AlphaBeta(s, &single, 3, -7, 7), -7);
  s.ply = 0;
  EXPECT_EQ(s.stop_search, 1);
  EXPECT_FALSE(StoredSinceClear(single));
  // Once stopped, every later node returns alpha at its stop test.
  s.stop_search = 1;
  s.time_for_analyze = 100000000;
  s.TotalNodes = 0;
  EXPECT_EQ(AlphaBeta(s, &t, 3, 11, 12), 11);
  EXPECT_EQ(s.TotalNodes, 1u);
}

TEST_F(AlphaBetaTest, QuiescenceRules) {
  // In check it still stands pat; mated it returns the mate score; with no capture it returns alpha.
  Table ahead_in_check = FromFen("4k3/8/8/8/8/8/3QQ3/r3K3 w - - 0 1");
  EXPECT_EQ(Quiesce(s, &ahead_in_check, -10, 10), ahead_in_check.Evaluate());
  Table mated = FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
  EXPECT_EQ(Quiesce(s, &mated, -INF, INF), -MATE_SCORE);
  s.ply = 3;
  EXPECT_EQ(Quiesce(s, &mated, -INF, INF), 3 - MATE_SCORE);
  s.ply = 0;
  Table start = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(Quiesce(s, &start, 5000, 6000), 5000);
  Table stalemate = FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  EXPECT_EQ(Quiesce(s, &stalemate, -INF, INF), stalemate.Evaluate());  // no stalemate test
  EXPECT_EQ(s.stop_search, 0);
}

TEST_F(AlphaBetaTest, QuiescenceAtThePlyLimit) {
  // At ply 68 and 69 the first legal move in ordering order is made and the position after it is
  // evaluated from the mover's side; alpha and beta are not consulted and no line is written.
  Table t = FromFen("r3k3/8/8/3q4/8/8/3R4/R3K3 w - - 0 1");
  Table after = t;
  Move first = FindMove(t, "d2d5");  // rook takes queen comes first
  after.MakeMove(first.posFrom, first.posTo, first.posInfo);
  int expected = after.Evaluate();
  for (int limit_ply : {68, 69}) {
    SCOPED_TRACE(limit_ply);
    s.ply = limit_ply;
    s.length_vetka[limit_ply] = limit_ply;
    uint64_t before = s.TotalNodes;
    EXPECT_EQ(Quiesce(s, &t, 500000, 500001), expected);
    EXPECT_EQ(s.ply, limit_ply);
    EXPECT_EQ(s.length_vetka[limit_ply], limit_ply);
    EXPECT_EQ(s.TotalNodes, before + 1);
    // AlphaBeta at the limit hands over to quiescence.
    if (limit_ply == 69) {
      EXPECT_EQ(AlphaBeta(s, &t, 5, 500000, 500001), expected);
    }
  }
  s.ply = 0;
}

TEST_F(AlphaBetaTest, FailHighValues) {
  // Quiescence: White wins a loose queen far above the window (-10, 10), which returns beta; a stand
  // pat at or above beta returns the static value.
  Table t = FromFen("4k3/5ppp/8/3q4/8/8/3R4/R3K3 w - - 0 1");
  ASSERT_LT(t.Evaluate(), -10);
  EXPECT_EQ(Quiesce(s, &t, -10, 10), 10);
  Table mating = FromFen("r5k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");  // the capture mates: still beta
  ASSERT_LT(mating.Evaluate(), -10);
  EXPECT_EQ(Quiesce(s, &mating, -10, 10), 10);
  Table ahead = FromFen("4k3/5ppp/8/8/8/8/3R4/R3K3 w - - 0 1");
  ASSERT_GT(ahead.Evaluate(), 10);
  EXPECT_EQ(Quiesce(s, &ahead, -10, 10), ahead.Evaluate());
  // A mate in one against the window (1000, 2000): the root returns beta, inner nodes the mate value.
  Table mate = FromFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  MoveList list = LegalMoves(mate);
  Fresh();
  EXPECT_EQ(RootSearch(s, &mate, 1, 1000, 2000, &list), 2000);
  Fresh();
  s.ply = 1;
  int v = AlphaBeta(s, &mate, 1, 1000, 2000);
  s.ply = 0;
  EXPECT_EQ(v, MATE_SCORE - 2);
  HashEntry& e = HashSlot(mate);  // a lower bound with the cutting move
  ASSERT_TRUE(StoredSinceClear(mate));
  EXPECT_EQ(e.type, HASH_LOWER);
  EXPECT_EQ(e.score, v);
  EXPECT_EQ(e.to, A8);
  EXPECT_EQ(e.depth, 1);
}

}  // namespace
}  // namespace search_test

namespace search_test {
namespace {

TEST(PromotionDump, ShowsWhereTheSearchStood) {
  SetUpOnce();
  static SearchState s;
  InitSearch(s);
  s.TotalNodes = 1234;
  s.ply = 2;
  s.length_vetka[2] = 2;
  s.vetka[0][0] = {E2, E4, 0};
  s.vetka[1][1] = {E7, E5, 0};
  Table white = FromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  testing::internal::CaptureStdout();
  white.MakeMove(A7, A8, 0);  // no promotion piece
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("TotalNodes =  1234\nply =  2\nlength_vetka[ply] =  2\ne2e4 e7e5 \n____"), std::string::npos)
      << out;
  Table black = FromFen("4k3/8/8/8/8/8/p7/4K3 b - - 0 1");
  testing::internal::CaptureStdout();
  black.MakeMove(A2, A1, 0);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("TotalNodes =  1234\n____"), std::string::npos) << out;
  EXPECT_EQ(out.find("ply ="), std::string::npos);
  // Outside a search the state may be anything: the dump stays inside the tables.
  for (int bad_ply : {2, 200, -3}) {
    s.ply = bad_ply;
    s.length_vetka[2] = 300;
    testing::internal::CaptureStdout();
    white = FromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    white.MakeMove(A7, A8, 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ply =  " + std::to_string(bad_ply) + "\n"), std::string::npos) << out;
  }
  promotion_dump_search_state = nullptr;
}

}  // namespace
}  // namespace search_test
