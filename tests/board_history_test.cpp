// The game position history and its repetition tests.
#include <gtest/gtest.h>

#include "board/game_history.h"
#include "board_support.h"

namespace board_test {
namespace {

class BoardHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpTables();
    ClearGameHistory();
  }
  void TearDown() override { ClearGameHistory(); }
};

TEST_F(BoardHistory, KnightDanceRepeatsTheStart) {
  Table t{};
  t.SetStartPosition();
  EXPECT_EQ(IsThreefoldRepetition(0, t.Array, t.castle_rights), 0);
  EXPECT_EQ(IsRepetition(0, t.Array), 0);
  PushGameHistory(0, t.Array, t.castle_rights);
  const Move dance[] = {{G1, F3, 0}, {G8, F6, 0}, {F3, G1, 0}, {F6, G8, 0}};
  for (int round = 1; round <= 2; ++round) {
    for (const Move& m : dance) {
      t.MakeMove(m.posFrom, m.posTo, 0);
      t.side ^= 1;
      PushGameHistory(t.side, t.Array, t.castle_rights);
    }
    EXPECT_EQ(IsThreefoldRepetition(0, t.Array, t.castle_rights), round == 2 ? 1 : 0) << round;
    EXPECT_EQ(IsRepetition(0, t.Array), 1);
    EXPECT_EQ(IsThreefoldRepetition(1, t.Array, t.castle_rights), 0);  // same board, other side to move
  }
  EXPECT_EQ(game_ply, 8);
}

TEST_F(BoardHistory, SearchCountsBoardAndSideClaimsAlsoCastlingRights) {
  // The search's test ignores castling rights and en passant; the claim's test counts a position
  // again only with equal castling rights (en passant still ignored).
  const Table a = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1");
  const Table b = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w - - 0 1");
  const Table c = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq - 0 1");
  PushGameHistory(0, a.Array, a.castle_rights);
  PushGameHistory(0, b.Array, b.castle_rights);
  EXPECT_EQ(IsRepetition(0, a.Array), 1);
  EXPECT_EQ(IsRepetition(1, a.Array), 0);
  PushGameHistory(1, a.Array, a.castle_rights);
  EXPECT_EQ(IsThreefoldRepetition(0, b.Array, b.castle_rights), 0);
  PushGameHistory(0, b.Array, b.castle_rights);
  EXPECT_EQ(IsThreefoldRepetition(0, b.Array, b.castle_rights), 0);  // twice without rights, once with
  EXPECT_EQ(IsThreefoldRepetition(0, a.Array, a.castle_rights), 0);
  PushGameHistory(0, c.Array, c.castle_rights);
  EXPECT_EQ(IsThreefoldRepetition(0, b.Array, b.castle_rights), 0);
  PushGameHistory(0, b.Array, b.castle_rights);
  EXPECT_EQ(IsThreefoldRepetition(0, b.Array, b.castle_rights), 1);
  EXPECT_EQ(IsThreefoldRepetition(0, a.Array, a.castle_rights), 0);  // with rights: twice only
  PushGameHistory(0, c.Array, c.castle_rights);
  EXPECT_EQ(IsThreefoldRepetition(0, a.Array, a.castle_rights), 1);  // d6 or not, the same position
  const int one_right = WHITE_OO;
  EXPECT_EQ(IsThreefoldRepetition(0, a.Array, one_right), 0);
}

TEST_F(BoardHistory, FullHistoryRecordsNothingFurther) {
  Table t{};
  t.SetStartPosition();
  for (int i = 0; i < MAX_GAME_POSITIONS + 50; ++i) PushGameHistory(i & 1, t.Array, t.castle_rights);
  EXPECT_EQ(game_ply, MAX_GAME_POSITIONS - 1);
  EXPECT_EQ(IsThreefoldRepetition(0, t.Array, t.castle_rights), 1);
  Table other = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  PushGameHistory(0, other.Array, other.castle_rights);
  EXPECT_EQ(IsRepetition(0, other.Array), 0);
  t.SetStartPosition();
  EXPECT_EQ(game_ply, -1);
}

}  // namespace
}  // namespace board_test
