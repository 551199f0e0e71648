// Whole searches: mates found with the right distance, and the same search giving the same result.
#include <gtest/gtest.h>

#include "search_support.h"

namespace search_test {
namespace {

class WholeSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpOnce();
  }
};

TEST_F(WholeSearchTest, MatesAreFoundAtTheirDepth) {
  struct Case {
    const char* fen;
    int plies;  // to the mate; negative when the side to move is mated
    const char* first;
  };
  const Case cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1, "a1a8"},
      {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5Q2/PPPP1PPP/RNB1K1NR w KQkq - 2 3", 1, "f3f7"},
      {"6K1/8/6k1/8/8/8/8/r7 b - - 0 1", 1, "a1a8"},
      {"6k1/8/8/8/8/8/R7/1R4K1 w - - 0 1", 3, nullptr},
      {"1r4k1/r7/8/8/8/8/8/6K1 b - - 0 1", 3, nullptr},
      {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1", 3, "d5f6"},
      {"4k3/8/3K4/8/8/8/8/7R w - - 0 1", 3, "h1f1"},
      {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", 5, "f6a6"},
      {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", 5, "f8c5"},
      {"6k1/8/6K1/8/8/8/8/3R4 b - - 0 1", -4, nullptr},  // mated in two whatever Black does
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    int plies = c.plies > 0 ? c.plies : -c.plies;
    DeepeningResult r = Deepen(FromFen(c.fen), plies);
    ASSERT_EQ(r.depth, plies);
    EXPECT_EQ(r.score, c.plies > 0 ? MATE_SCORE - plies : plies - MATE_SCORE);
    EXPECT_EQ(r.line_end, plies);  // the line runs to the mate
    if (c.first) {
      EXPECT_EQ(r.line.substr(0, 5), std::string(c.first) + " ");
    }
  }
}

TEST_F(WholeSearchTest, SameSearchSameResult) {
  const char* fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 8",
      "8/5pk1/6p1/8/3R4/6P1/5PK1/2r5 b - - 0 1",
  };
  for (const char* fen : fens) {
    SCOPED_TRACE(fen);
    DeepeningResult a = Deepen(FromFen(fen), 6);
    DeepeningResult b = Deepen(FromFen(fen), 6);
    EXPECT_EQ(a.depth, 6);
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.line, b.line);
    EXPECT_GT(a.line.size(), 0u);
  }
}

}  // namespace
}  // namespace search_test
