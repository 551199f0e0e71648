// Node-count signatures: fixed positions searched to a fixed depth from fresh tables. Any change of
// these numbers is a change of the search's behaviour (or of the evaluation or move generation it
// rests on) and must be explained in the commit that makes it.
#include <gtest/gtest.h>

#include "search_support.h"

namespace search_test {
namespace {

TEST(SearchSignature, FixedPositionsFixedDepth) {
  SetUpOnce();
  struct Case {
    const char* fen;
    int depth;
    uint64_t nodes;
    int score;
    const char* best;
  };
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6, 16250, 0, "b1c3"},
      {"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 8", 5, 49738, 102, "c1d2"},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 93630, 5, "e2a6"},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 8, 192039, -3, "b4f4"},
      {"8/5pk1/6p1/8/3R4/6P1/5PK1/2r5 b - - 0 1", 8, 525262, 10, "g7f6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    DeepeningResult r = Deepen(FromFen(c.fen), c.depth);
    EXPECT_EQ(r.nodes, c.nodes);
    EXPECT_EQ(r.score, c.score);
    EXPECT_EQ(PrintedMove(r.best).substr(0, 4), c.best);
  }
}

}  // namespace
}  // namespace search_test
