// The game position history and its repetition tests.
#include <gtest/gtest.h>

#include <memory>

#include "board/game_history.h"
#include "board_support.h"

namespace board_test {
namespace {

class BoardHistory : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
  // Plays the moves on t as moves of the game: each flips the side and records the position.
  template <std::size_t N>
  void PlayAndRecord(Table& t, const Move (&moves)[N]) {
    for (const Move& m : moves) {
      t.MakeMove(m.posFrom, m.posTo, 0);
      t.side ^= 1;
      h.PushGameHistory(t, t.side);
    }
  }
  std::unique_ptr<GameHistory> history_ = std::make_unique<GameHistory>();
  GameHistory& h = *history_;
};

TEST_F(BoardHistory, KnightDanceRepeatsTheStart) {
  Table t{};
  t.SetStartPosition();
  EXPECT_EQ(h.IsThreefoldRepetition(t, 0), 0);
  EXPECT_EQ(h.IsRepetition(0, t.Array), 0);
  h.PushGameHistory(t, 0);
  const Move dance[] = {{G1, F3, 0}, {G8, F6, 0}, {F3, G1, 0}, {F6, G8, 0}};
  for (int round = 1; round <= 2; ++round) {
    PlayAndRecord(t, dance);
    EXPECT_EQ(h.IsThreefoldRepetition(t, 0), round == 2 ? 1 : 0) << round;
    EXPECT_EQ(h.IsRepetition(0, t.Array), 1);
    EXPECT_EQ(h.IsThreefoldRepetition(t, 1), 0);  // same board, other side to move
  }
  EXPECT_EQ(h.game_ply, 8);
}

TEST_F(BoardHistory, SearchCountsBoardAndSideClaimsAlsoRightsAndEnPassant) {
  // The search's test ignores castling rights and en passant; the claim's test counts a position
  // again only with equal castling rights and the same legal en-passant capture.
  const Table ep = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1");   // exd6 possible
  const Table none = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w - - 0 1");
  const Table rights = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq - 0 1");
  h.PushGameHistory(ep, 0);
  h.PushGameHistory(none, 0);
  EXPECT_EQ(h.IsRepetition(0, ep.Array), 1);
  EXPECT_EQ(h.IsRepetition(1, ep.Array), 0);
  h.PushGameHistory(ep, 1);
  h.PushGameHistory(none, 0);
  EXPECT_EQ(h.IsThreefoldRepetition(none, 0), 0);  // twice without rights, once with
  h.PushGameHistory(rights, 0);
  h.PushGameHistory(none, 0);
  EXPECT_EQ(h.IsThreefoldRepetition(none, 0), 1);
  EXPECT_EQ(h.IsThreefoldRepetition(rights, 0), 0);
  h.PushGameHistory(rights, 0);
  EXPECT_EQ(h.IsThreefoldRepetition(ep, 0), 0);      // exd6 possible once only
  EXPECT_EQ(h.IsThreefoldRepetition(rights, 0), 0);  // twice without it
  h.PushGameHistory(rights, 0);
  EXPECT_EQ(h.IsThreefoldRepetition(rights, 0), 1);
  Table one_right = rights;
  one_right.castle_rights = WHITE_OO;
  EXPECT_EQ(h.IsThreefoldRepetition(one_right, 0), 0);
}

// The two e.p. keys of the claims: the legal capture (a double step with no pawn beside it, or a
// capture that would expose the king, is none) and the square wherever an enemy pawn stands beside.
TEST_F(BoardHistory, EnPassantKeys) {
  const struct {
    const char* fen;
    int legal, beside;
  } cases[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", D6, D6},
      {"4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1", 0, 0},        // no White pawn beside d5
      {"4k3/8/8/K2pP2r/8/8/8/8 w - d6 0 1", 0, D6},      // exd6 would open the rank to the king
      {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", E3, E3},
      {"4k3/8/8/8/2PpP3/8/8/4K3 b - c3 0 1", C3, C3},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", 0, 0},
  };
  for (const auto& c : cases) {
    const Table t = FromFen(c.fen);
    EXPECT_EQ(LegalEnPassantTarget(t, t.side), c.legal) << c.fen;
    EXPECT_EQ(EnPassantSquareBeside(t, t.side), c.beside) << c.fen;
  }
  // With the capture pinned the set-up is another position than the same men after a knight's
  // round trip, for cutechess's key though not for the rules of chess: it takes a third round trip.
  Table t = FromFen("4k1n1/8/8/KPp4r/8/8/8/1N6 w - c6 0 1");
  h.PushGameHistory(t, 0);
  const Move trip[] = {{B1, C3, 0}, {G8, F6, 0}, {C3, B1, 0}, {F6, G8, 0}};
  for (int round = 1; round <= 3; ++round) {
    PlayAndRecord(t, trip);
    EXPECT_EQ(h.IsThreefoldRepetition(t, 0), round == 3 ? 1 : 0) << round;
  }
}

TEST_F(BoardHistory, FullHistoryRecordsNothingFurther) {
  Table t{};
  t.SetStartPosition();
  for (int i = 0; i < MAX_GAME_POSITIONS + 50; ++i) h.PushGameHistory(t, i & 1);
  EXPECT_EQ(h.game_ply, MAX_GAME_POSITIONS - 1);
  EXPECT_EQ(h.IsThreefoldRepetition(t, 0), 1);
  Table other = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  h.PushGameHistory(other, 0);
  EXPECT_EQ(h.IsRepetition(0, other.Array), 0);
  h.ClearGameHistory();
  EXPECT_EQ(h.game_ply, -1);
  EXPECT_EQ(h.IsThreefoldRepetition(t, 0), 0);
}

}  // namespace
}  // namespace board_test
