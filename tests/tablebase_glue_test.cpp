// The engine's side of the tablebase interface: square numbers, piece counts, the square finders and
// the conditions under which the search's probe runs at all.
#include <gtest/gtest.h>

#include "common/output.h"
#include "search/tablebase_registry.h"
#include "tablebase_support.h"

namespace brivane {
namespace {

using brivane_test::TbPosition;

constexpr const char* kGtb4 = "/usr/share/gaviotatb/gtb4";

TEST(TablebaseGlue, SquareIndexNumbersFromA1) {
  const struct {
    int mailbox, index;
  } cases[] = {{A1, 0}, {H1, 7}, {A2, 8}, {E4, 28}, {A8, 56}, {H8, 63}, {0, 0}, {20, 0}, {29, 0}, {99, 0}, {119, 0}};
  for (const auto& c : cases) EXPECT_EQ(tb_square_index[c.mailbox], c.index) << "mailbox " << c.mailbox;
  // Every board square gets a distinct number.
  bool seen[64] = {};
  for (int sq = A8; sq <= H1; ++sq) {
    if (sq % 10 == 0 || sq % 10 == 9) continue;
    const int i = tb_square_index[sq];
    ASSERT_TRUE(i >= 0 && i < 64);
    EXPECT_FALSE(seen[i]) << "square " << sq;
    seen[i] = true;
  }
}

TEST(TablebaseGlue, CountPiecesByKindAndColour) {
  const Table t = TbPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 0);
  TbCountPieces(&t);
  const int start[10] = {8, 2, 2, 2, 1, 8, 2, 2, 2, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tb_piece_count[i], start[i]) << i;

  const Table u = TbPosition("4k3/8/8/3q4/8/8/1P6/R3K2R", 1);
  TbCountPieces(&u);
  const int some[10] = {1, 0, 0, 2, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tb_piece_count[i], some[i]) << i;
}

TEST(TablebaseGlue, SquareFindersTakeMenInMailboxOrder) {
  int kinds[BOARD_CELLS] = {};
  kinds[G1] = 2;
  kinds[B8] = 2;
  kinds[E1] = 6;
  kinds[A1] = 4;  // a rook on a1 is square 0, the same number as "none left"
  EXPECT_EQ(TbTakePieceSquare(kinds, 2), 57);  // b8, nearer rank 8, first
  EXPECT_EQ(TbTakePieceSquare(kinds, 2), 6);   // then g1
  EXPECT_EQ(TbTakePieceSquare(kinds, 2), 0);   // none left
  EXPECT_EQ(kinds[B8], 0);
  EXPECT_EQ(kinds[G1], 0);
  EXPECT_EQ(TbTakeKingSquare(kinds), 4);  // e1
  EXPECT_EQ(kinds[E1], 0);
  EXPECT_EQ(kinds[A1], 4);  // other kinds stay
  EXPECT_EQ(TbTakePieceSquare(kinds, 4), 0);
  EXPECT_EQ(kinds[A1], 0);
}

TEST(TablebaseGlue, UnknownIdsAreHarmless) {
  EXPECT_EQ(TbIsRegistered(0, 0), 0);
  EXPECT_EQ(TbIsRegistered(100000, 0), 0);
  int first[BOARD_CELLS] = {}, second[BOARD_CELLS] = {};
  EXPECT_EQ(TbIndex(0, 0)(first, second, TB_NO_EP_SQUARE, 0), -1);
  EXPECT_EQ(TbIndex(-100000, 1)(first, second, TB_NO_EP_SQUARE, 0), -1);
  int value = 1;
  EXPECT_EQ(TbProbeOutcome(0, 0, 0, &value), TbOutcome::kFailed);
  EXPECT_EQ(value, 0);
  value = 1;
  EXPECT_EQ(TbProbeOutcome(5, 0, -1, &value), TbOutcome::kFailed);
  EXPECT_EQ(value, 0);
  const int too_many[10] = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(TbFindTable(too_many), 0);
  const int negative[10] = {-1, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(TbFindTable(negative), 0);
}

class TablebaseProbeGate : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    output.log_on = 0;
    ASSERT_EQ(TbInit(kGtb4), 3);
  }
  void SetUp() override { tb_men = 3; }
  void TearDown() override { tb_men = 0; }
};

TEST_F(TablebaseProbeGate, NoProbeWithoutTablesOrAboveFiveMen) {
  int value = 12345;
  const Table kqk = TbPosition("k7/7Q/1K6/8/8/8/8/8", 0);
  ASSERT_EQ(TbProbePosition(&kqk, &value), 1);
  EXPECT_EQ(value, TB_WIN - 1);

  tb_men = 0;
  EXPECT_EQ(TbProbePosition(&kqk, &value), 0);
  tb_men = 3;

  Table crowded = TbPosition("k7/7Q/1K6/8/8/8/PPP5/8", 0);  // six men
  EXPECT_EQ(TbProbePosition(&crowded, &value), 0);
  crowded.Kol_figur = 5;  // even when the count is off, four extra men find no table
  EXPECT_EQ(TbProbePosition(&crowded, &value), 0);

  const Table kqqk = TbPosition("4k3/8/8/8/8/8/8/QQ2K3", 0);  // five men, no such table here
  EXPECT_EQ(TbProbePosition(&kqqk, &value), 0);
}

TEST_F(TablebaseProbeGate, DeclinesPositionsTheSearchNeverReaches) {
  const struct {
    const char* placement;
    int side;
  } cases[] = {
      {"k7/1Q6/1K6/8/8/8/8/8", 0},        // White to move could take the king
      {"8/8/8/8/8/1k6/1q6/K7", 1},        // the same with colours exchanged
      {"8/8/8/3k4/4P3/8/8/K7", 0},        // the pawn checks d5
      {"8/8/8/8/8/8/8/Kk6", 0},           // kings side by side
      {"k7/8/8/8/8/8/8/R7", 0},           // no White king
      {"k7/8/8/8/8/8/K7/K6R", 1},         // two White kings
  };
  for (const auto& c : cases) {
    int value = 12345;
    const Table t = TbPosition(c.placement, c.side);
    EXPECT_EQ(TbProbePosition(&t, &value), 0) << c.placement << " side " << c.side;
  }
}

TEST_F(TablebaseProbeGate, ColourReversedMaterialGoesThroughTheInvertedPath) {
  // The files hold KQK; KKQ is found as its colour reverse.
  const int kqk[10] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  const int kkq[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  const int id = TbFindTable(kqk);
  ASSERT_GT(id, 0);
  EXPECT_EQ(TbFindTable(kkq), -id);

  // Ka1 against Kb3 and Qb2, White to move: White is mated. By hand through the reversed path: side
  // 1, Black's men first, ranks mirrored; the value is White's, the side to move.
  const Table t = TbPosition("8/8/8/8/8/1k6/1q6/K7", 0);
  int white_kinds[BOARD_CELLS] = {}, black_kinds[BOARD_CELLS] = {};
  white_kinds[A1] = 6;
  black_kinds[B3] = 6;
  black_kinds[B2] = 5;
  ASSERT_EQ(TbIsRegistered(id, 1), 1);
  const int index = TbIndex(id, 1)(black_kinds, white_kinds, TB_NO_EP_SQUARE, 1);
  int value = 0;
  EXPECT_EQ(TbProbeOutcome(id, 1, index, &value), TbOutcome::kValue);
  EXPECT_EQ(value, -TB_WIN);
  for (int sq = 0; sq < BOARD_CELLS; ++sq) EXPECT_EQ(white_kinds[sq] | black_kinds[sq], 0) << sq;

  value = 0;
  ASSERT_EQ(TbProbePosition(&t, &value), 1);
  EXPECT_EQ(value, -TB_WIN);

  // Inverting is the rank mirror: the colour mirror (Kb6 Qb7 against Ka8, Black to move) read
  // straight gives the same index.
  int mirror_white[BOARD_CELLS] = {}, mirror_black[BOARD_CELLS] = {};
  mirror_white[B6] = 6;
  mirror_white[B7] = 5;
  mirror_black[A8] = 6;
  EXPECT_EQ(TbIndex(id, 1)(mirror_white, mirror_black, TB_NO_EP_SQUARE, 0), index);
}

}  // namespace
}  // namespace brivane
