// Attack, check and pin tests.
#include <gtest/gtest.h>

#include "board_support.h"

namespace board_test {
namespace {

// Each test gets a fresh board setup, because SetUp runs SetUpBoardTest before the test body.
class BoardAttacks : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

TEST_F(BoardAttacks, StartPosition) {
  // In the opening position neither king is in check; InCheck(0) asks about White and InCheck(1)
  // about Black.
  const Table t = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(t.InCheck(0), 0);
  EXPECT_EQ(t.InCheck(1), 0);
  struct Case {
    int square, attacker, expected;
  };
  // IsAttacked's second argument is the attacking colour, 1 for White and 0 for Black. For
  // example, E3 is hit by White's d2 and f2 pawns, while E4 is beyond every White man's reach.
  const Case cases[] = {
      {E3, 1, 1}, {F3, 1, 1}, {H3, 1, 1}, {E4, 1, 0}, {A8, 1, 0}, {D2, 1, 1},
      {E6, 0, 1}, {E5, 0, 0}, {A1, 0, 0}, {F6, 0, 1}, {E7, 0, 1}, {E2, 0, 0},
  };
  // The square is streamed so that a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(t.IsAttacked(c.square, c.attacker), c.expected) << c.square;
}

TEST_F(BoardAttacks, EachKindOfAttacker) {
  struct Case {
    const char* fen;
    int square, attacker, expected;
  };
  // Each case holds one position, one square and one attacking colour, so a failure points at one
  // kind of attacker.
  const Case cases[] = {
      // Pawns attack diagonally forwards only; kings all round.
      {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", E5, 1, 1},
      {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", C5, 1, 1},
      {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", D5, 1, 0},
      {"4k3/8/8/8/3P4/8/8/4K3 w - - 0 1", E3, 1, 0},
      {"4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", E4, 0, 1},
      {"4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", E6, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", D1, 1, 1},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", F7, 0, 1},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", E3, 1, 0},
      // Pawns on the edge files: the neighbour reads past the board match nothing.
      {"4k3/8/8/8/8/8/P6P/4K3 w - - 0 1", B3, 1, 1},
      {"4k3/8/8/8/8/8/P6P/4K3 w - - 0 1", G3, 1, 1},
      {"4k3/p6p/8/8/8/8/8/4K3 w - - 0 1", A6, 0, 0},
      {"4k3/p6p/8/8/8/8/8/4K3 w - - 0 1", G6, 0, 1},
      // Knights.
      {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", C3, 1, 1},
      {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", B3, 1, 0},
      {"4k3/8/8/8/8/5n2/8/4K3 w - - 0 1", E1, 0, 1},
      // Sliders: the first man on the line decides.
      {"4k3/8/8/8/r7/8/8/4K3 w - - 0 1", H4, 0, 1},
      {"4k3/8/8/8/r2P4/8/8/4K3 w - - 0 1", H4, 0, 0},
      {"4k3/8/8/8/r2P4/8/8/4K3 w - - 0 1", D4, 0, 1},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", A8, 1, 1},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", B2, 1, 0},
      {"4k3/8/8/8/8/8/8/B3K3 w - - 0 1", H8, 1, 1},
      {"4k3/8/8/8/8/8/8/B3K3 w - - 0 1", A8, 1, 0},
      {"4k3/8/8/8/8/8/8/B3K3 w - - 0 1", C1, 1, 0},
      {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", A8, 1, 1},
      {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", H8, 1, 1},
      {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", B3, 1, 0},
      {"4k3/6q1/8/8/8/2P5/8/4K3 w - - 0 1", B2, 0, 0},
      {"4k3/6q1/8/8/8/2P5/8/4K3 w - - 0 1", C3, 0, 1},
      // A man of the other colour does not attack for this colour.
      {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", A8, 1, 0},
  };
  for (const Case& c : cases) {
    // Every case parses its own position, so no case depends on another.
    const Table t = FromFen(c.fen);
    EXPECT_EQ(t.IsAttacked(c.square, c.attacker), c.expected) << c.fen << " square " << c.square;
  }
}

TEST_F(BoardAttacks, CheckAndSideArguments) {
  const Table t = FromFen("4k3/8/8/8/7q/8/8/4K3 w - - 0 1");
  EXPECT_EQ(t.InCheck(0), 1);
  // InCheck also takes a piece code and reads only its White bit.
  EXPECT_EQ(t.InCheck(W_PAWN), 1);  // any code with the White bit means White
  EXPECT_EQ(t.InCheck(B_PAWN), 0);  // and without it Black
  EXPECT_EQ(t.InCheck(1), 0);
  // The f2 pawn stands on the h4–e1 diagonal and blocks the queen, so the check is gone.
  const Table blocked = FromFen("4k3/8/8/8/7q/8/5P2/4K3 w - - 0 1");
  EXPECT_EQ(blocked.InCheck(0), 0);
  // The b5 bishop reaches e8 through the empty c6 and d7 squares.
  const Table black_in_check = FromFen("4k3/8/8/1B6/8/8/8/4K3 b - - 0 1");
  EXPECT_EQ(black_in_check.InCheck(1), 1);
  EXPECT_EQ(black_in_check.InCheck(B_KING), 1);
  // Asking about White in this position gives 0, so the check belongs to the colour passed in, not
  // to the side to move.
  EXPECT_EQ(black_in_check.InCheck(0), 0);
}

}  // namespace
}  // namespace board_test
