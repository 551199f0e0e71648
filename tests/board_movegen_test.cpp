// Move generation: contents and order of the four generators.
#include <gtest/gtest.h>

#include "board_support.h"

namespace board_test {
namespace {

// Each test starts from SetUpBoardTest.
class BoardMoveGen : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

// moves holds the generator's output as move texts joined by single spaces, in list order.
struct OrderCase {
  const char* what;
  const char* fen;
  Generator generator;
  const char* moves;
};

// Each case pins both the content and the order, so reordering a generator breaks it. Pseudo and
// evasion lists are not checked for legality, so they may hold moves that leave or put the king in
// check. Castling is listed kingside first, and each promotion is listed queen, rook, bishop,
// knight.
TEST_F(BoardMoveGen, GenerationOrder) {
  const OrderCase cases[] = {
      {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", kPseudo,
       "b1a3 b1c3 g1f3 g1h3 a2a4 a2a3 b2b4 b2b3 c2c4 c2c3 d2d4 d2d3 e2e4 e2e3 f2f4 f2f3 g2g4 g2g3 h2h4 h2h3"},
      {"start position, Black", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", kPseudo,
       "b8a6 b8c6 g8f6 g8h6 a7a5 a7a6 b7b5 b7b6 c7c5 c7c6 d7d5 d7d6 e7e5 e7e6 f7f5 f7f6 g7g5 g7g6 h7h5 h7h6"},
      {"queen: rook directions, then bishop directions, then the king", "4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1", kPseudo,
       "d4e4 d4f4 d4g4 d4h4 d4c4 d4b4 d4a4 d4d3 d4d2 d4d1 d4d5 d4d6 d4d7 d4d8 d4c3 d4b2 d4a1 d4e5 d4f6 d4g7 "
       "d4h8 d4e3 d4f2 d4g1 d4c5 d4b6 d4a7 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"kinds in the order queens, rooks, knights, bishops, pawns, king",
       "4k3/8/8/8/8/8/6P1/BN1QK2R w - - 0 1", kPseudo,
       "d1c1 d1d2 d1d3 d1d4 d1d5 d1d6 d1d7 d1d8 d1e2 d1f3 d1g4 d1h5 d1c2 d1b3 d1a4 h1g1 h1f1 h1h2 h1h3 h1h4 "
       "h1h5 h1h6 h1h7 h1h8 b1a3 b1c3 b1d2 a1b2 a1c3 a1d4 a1e5 a1f6 a1g7 a1h8 g2g4 g2g3 e1d2 e1e2 e1f2 e1f1"},
      {"both castlings, White", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", kPseudo,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 "
       "e1d2 e1e2 e1f2 e1d1 e1f1 e1g1 e1c1"},
      {"both castlings, Black", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", kPseudo,
       "a8b8 a8c8 a8d8 a8a7 a8a6 a8a5 a8a4 a8a3 a8a2 a8a1 h8g8 h8f8 h8h7 h8h6 h8h5 h8h4 h8h3 h8h2 h8h1 "
       "e8d8 e8f8 e8d7 e8e7 e8f7 e8g8 e8c8"},
      {"knight attacking b1 leaves queen-side castling", "r3k2r/8/8/8/8/n7/8/R3K2R w KQkq - 0 1", kPseudo,
       "a1b1 a1c1 a1d1 a1a2 a1a3 h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 "
       "e1d2 e1e2 e1f2 e1d1 e1f1 e1g1 e1c1"},
      {"bishop attacking d1 removes it", "r3k2r/8/8/8/8/8/2b5/R3K2R w KQkq - 0 1", kPseudo,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 "
       "e1d2 e1e2 e1f2 e1d1 e1f1 e1g1"},
      {"rights without rooks on the corners", "4k3/8/8/8/8/8/8/R3K1N1 w KQ - 0 1", kPseudo,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 g1f3 g1h3 g1e2 e1d2 e1e2 e1f2 e1d1 e1f1 e1c1"},
      {"no castling out of check", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", kPseudo,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 "
       "e1d2 e1e2 e1f2 e1d1 e1f1 e1g1 e1c1"},
      {"no castling through an attacked square", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", kPseudo,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 h1g1 h1f1 h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 "
       "e1d2 e1e2 e1f2 e1d1 e1f1 e1c1"},
      {"b1 may be attacked, c1 not", "1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", kPseudo,
       "a1b1 a1c1 a1d1 a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 e1d2 e1e2 e1f2 e1d1 e1f1 e1c1"},
      {"en passant before the push", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", kPseudo,
       "e5d6 e5e6 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"en passant, Black", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", kPseudo, "d4e3 d4d3 e8d8 e8f8 e8d7 e8e7 e8f7"},
      {"en passant alone among captures", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", kCaptures, "e5d6"},
      {"promotions: push, then the two captures", "r1r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", kCaptures,
       "b7b8q b7b8r b7b8b b7b8n b7c8q b7c8r b7c8b b7c8n b7a8q b7a8r b7a8b b7a8n"},
      {"Black promotions", "4k3/8/8/8/8/8/1p6/R1R1K3 b - - 0 1", kCaptures,
       "b2b1q b2b1r b2b1b b2b1n b2a1q b2a1r b2a1b b2a1n b2c1q b2c1r b2c1b b2c1n"},
      {"captures only: no quiet pawn moves, enemy king included",
       "4k3/8/8/8/3n4/4P3/3P4/3RK3 w - - 0 1", kCaptures, "e3d4"},
      {"captures in kind order", "3qk3/8/8/1r1n4/Q1Pp4/1N6/6B1/4K3 w - - 0 1", kCaptures,
       "a4b5 b3d4 g2d5 c4d5 c4b5"},
      {"king captures", "4k3/8/8/8/8/8/3pr3/4K3 w - - 0 1", kCaptures, "e1d2 e1e2"},
      {"evasions: White knights, unfiltered, before the king", "4k3/8/8/8/8/2N5/8/r3K3 w - - 0 1", kEvasions,
       "c3b5 c3d5 c3a4 c3e4 c3a2 c3e2 c3b1 c3d1 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"evasions: Black king before the knights", "r3k3/8/2n5/8/8/8/8/4K2R b - - 0 1", kEvasions,
       "a8b8 a8c8 a8d8 a8a4 e8d8 e8f8 e8d7 e8e7 e8f7 c6b8 c6d8 c6a7 c6e7 c6a5 "
       "c6e5 c6b4 c6d4"},
      {"evasions: promotions share one test; g8 is unrelated to f1", "5r1k/6P1/8/8/8/8/8/5K2 w - - 0 1", kEvasions,
       "g7f8q g7f8r g7f8b g7f8n f1e2 f1f2 f1g2 f1e1 f1g1"},
      {"pseudo-legal: pawn takes the king, kings are enemy men", "5r1k/6P1/8/8/8/8/8/5K2 w - - 0 1", kPseudo,
       "g7g8q g7g8r g7g8b g7g8n g7h8q g7h8r g7h8b g7h8n g7f8q g7f8r g7f8b g7f8n f1e2 f1f2 f1g2 f1e1 f1g1"},
      {"evasions: sliders only to squares related to the king", "4k3/8/8/8/8/8/8/R3K2r w - - 0 1", kEvasions,
       "a1b1 a1c1 a1d1 a1a5 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"evasions: en passant without the test", "4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1", kEvasions,
       "e5d6 e5e6 e4d5 e4f5 e4d4 e4f4 e4d3 e4e3 e4f3"},
  };
  // Generate builds the Table from the FEN and runs the chosen generator.
  for (const OrderCase& c : cases) EXPECT_EQ(Generate(c.fen, c.generator), c.moves) << c.what;
}

// The legal filter does not keep the pseudo order. When it removes a move, the last entry takes
// its place. That is why the pinned bishop's case ends with the king's moves reversed, and the
// promotions come after the king moves in the order n, b, r, q.
TEST_F(BoardMoveGen, LegalFilter) {
  struct Case {
    const char* what;
    const char* fen;
    const char* moves;
  };
  const Case cases[] = {
      {"a pinned bishop: removed entries are replaced by the last", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1",
       "e1f1 e1d1 e1f2 e1d2"},
      {"a promotion that ends the check", "5r1k/6P1/8/8/8/8/8/5K2 w - - 0 1",
       "f1g1 f1e1 f1g2 f1e2 g7f8n g7f8b g7f8r g7f8q"},
      {"en passant taking the checking pawn", "4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1",
       "e5d6 e4f3 e4d5 e4f5 e4d4 e4f4 e4d3 e4e3"},
      {"en passant that opens the king's rank", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1",
       "a5b4 e5e6 a5a6 a5b6 a5b5 a5a4"},
      {"checkmate", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", ""},
      {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", ""},
  };
  for (const Case& c : cases) {
    // Each position is compared as joined text, so any change in order shows up.
    const std::string got = Generate(c.fen, kLegal);
    EXPECT_EQ(got, c.moves) << c.what;
  }
}

// Hand-made positions can hold more men than a game allows; the list still keeps its moves inside
// its array and writes nothing past it.
TEST_F(BoardMoveGen, ListLimit) {
  // Twenty-six White queens around the edge, with both kings in corners.
  Table t = FromFen("QQQQQQQk/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/Q6Q/KQQQQQQQ w - - 0 1");
  struct Guarded {
    MoveList list;
    // Members are laid out in declaration order, so after sits at higher addresses than list. A
    // write past the list's array would change it.
    int after[16];
  } g;
  // Every guard word starts with a known value so that an overwrite can be detected.
  for (int& x : g.after) x = 0x5A5A5A5A;
  t.GenMoves(0, &g.list);
  // The list holds all 279 moves.
  EXPECT_EQ(g.list.count, 279);
  // The guard words behind the list must keep their value.
  for (int x : g.after) EXPECT_EQ(x, 0x5A5A5A5A);
}

}  // namespace
}  // namespace board_test
