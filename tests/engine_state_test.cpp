// The command loop's effect on the clock, settings and game record, driven in-process through the
// input buffer (state that the console does not show directly).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/bitboards.h"
#include "board/game_history.h"
#include "common/console_input.h"
#include "common/output.h"
#include "engine/command_loop.h"
#include "engine/config.h"
#include "engine/game.h"
#include "engine/game_record.h"
#include "search/hash_table.h"

namespace brivane_test {
namespace {

using namespace brivane;

class LoopState : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    output.log_on = 0;
    InitHash(settings.hash_mb);
  }
  void SetUp() override {
    Run("new");
    game.record.time_plus = 0;
    game.record.st_time = 0;
    settings.strong_value = 0;
  }
  // The words end with "quit", so the loop never waits for more input.
  static void Run(const std::string& words) {
    InjectInputForTest(words + " quit ");
    CommandLoop();
  }
};

TEST_F(LoopState, LevelSetsMovesPerPeriodAndIncrement) {
  struct Case {
    const char* words;
    int moves, increment;
  } cases[] = {
      {"level 40 5 0", 40, 0},
      {"level 500 5 0", 200, 0},
      {"level 0 2 12", 0, 12},
      {"level 40 0:30 0.5", 40, 0},  // ".5" is then read as a word of its own
      {"level -5 1 3", 0, 3},        // a negative number of moves plays the whole game
      {"level 30 x 7", 30, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Run(c.words);
    EXPECT_EQ(game.record.all_moves_game, c.moves);
    EXPECT_EQ(game.record.time_plus, c.increment);
  }
}

TEST_F(LoopState, ClockDepthAndStrength) {
  Run("time 777");
  EXPECT_EQ(game.record.Time, 777);
  EXPECT_EQ(game.record.st_time, 0);  // without fixed time "time" leaves it
  Run("st 5");
  EXPECT_EQ(game.record.st_mode, 1);
  EXPECT_EQ(game.record.st_time, 500);
  Run("time 1234 otim 999");
  EXPECT_EQ(game.record.Time, 1234);
  EXPECT_EQ(game.record.st_time, 1234);  // the clock replaces the fixed time
  EXPECT_EQ(game.record.opp_time, 999);
  Run("sd 7");
  EXPECT_EQ(game.record.max_depth, 7);
  Run("sd x time y");
  EXPECT_EQ(game.record.max_depth, 7);  // not a number: unchanged
  EXPECT_EQ(game.record.Time, 1234);
  Run("strong 5000");
  EXPECT_EQ(settings.strong_value, 1000);
  Run("strong -3");
  EXPECT_EQ(settings.strong_value, 0);
  Run("force black");
  EXPECT_EQ(game.record.force_mode, 1);
  EXPECT_EQ(game.position.side, 1);
  Run("white");
  EXPECT_EQ(game.position.side, 0);

  // "new" restores the game and clock defaults and keeps the increment, st_time and strength.
  Run("level 0 1 9 st 3 strong 77 sd 4 time 50 force new");
  EXPECT_EQ(game.record.all_moves_game, 40);
  EXPECT_EQ(game.record.Time, 30000);
  EXPECT_EQ(game.record.max_depth, 70);
  EXPECT_EQ(game.record.st_mode, 0);
  EXPECT_EQ(game.record.force_mode, 0);
  EXPECT_EQ(game.record.time_plus, 9);
  EXPECT_EQ(game.record.st_time, 50);
  EXPECT_EQ(settings.strong_value, 77);
  EXPECT_EQ(game.history.game_ply, 0);  // the start position is recorded
}

TEST_F(LoopState, TypedMovesKeepTheGameRecord) {
  struct Case {
    const char* words;
    const char* moves;
    int plies, fifty;
  } cases[] = {
      {"force e2e4 e7e5", "e2e4e7e5", 2, 0},
      {"force g1f3 g8f6 f3g1", "g1f3g8f6f3g1", 3, 3},
      {"force e2e4 d7d5 g1f3 d5e4", "e2e4d7d5g1f3d5e4", 4, 0},                 // a capture resets
      {"force g1f3 g8f6 f3g5 e7e5 g5e4 d7d5", "g1f3g8f6f3g5e7e5g5e4d7d5", 6, 0},  // a pawn move resets
      {"force e2e4 g8f6 e4e5 d7d5 e5d6", "e2e4g8f6e4e5d7d5e5d6", 5, 0},  // en passant
      {"force g1f3 g8f6 g2g3 b8c6 f1g2 c6b8 e1g1", "g1f3g8f6g2g3b8c6f1g2c6b8e1g1", 7, 4},  // castling: 4 characters
      {"force e2e4 e5e4 E7E5", "e2e4", 1, 0},  // illegal and upper-case words are not played
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Run(std::string("new ") + c.words);
    EXPECT_STREQ(game.record.game_moves, c.moves);
    EXPECT_EQ(game.record.game_plies, c.plies);
    EXPECT_EQ(game.record.fifty_count, c.fifty);
    EXPECT_EQ(game.history.game_ply, c.plies);  // one history entry per typed move after the start position
  }
}

TEST_F(LoopState, AnalyzeIsNoMoveOfTheGame) {
  Run("force sd 1 g1f3 g8f6 time 5000");
  const int plies = game.record.game_plies, fifty = game.record.fifty_count, entries = game.history.game_ply, period = game.record.make_moves_game;
  const int64_t expected = game.record.time_left_expected;
  const std::string record = game.record.game_moves;
  Run("analyze analyze");
  EXPECT_EQ(game.record.game_plies, plies);
  EXPECT_EQ(game.record.fifty_count, fifty);
  EXPECT_EQ(game.history.game_ply, entries);
  EXPECT_EQ(game.record.make_moves_game, period);
  EXPECT_EQ(game.record.time_left_expected, expected);
  EXPECT_STREQ(game.record.game_moves, record.c_str());
  EXPECT_EQ(game.record.Time, 5000);
  EXPECT_EQ(game.position.side, 0);
  EXPECT_EQ(game.position.Array[F3], W_KNIGHT);
}

TEST_F(LoopState, PromotionsRecordFourCharacters) {
  Run("force edit # Ka1 Pe7 c kh8 . e7e8n");
  EXPECT_STREQ(game.record.game_moves, "e7e8");
  EXPECT_EQ(game.position.Array[E8], W_KNIGHT);
  EXPECT_EQ(game.position.WKnight, square_mask[E8]);
  EXPECT_EQ(game.position.WPawns, 0u);
}

TEST_F(LoopState, EditKeepsTheBoardsViewsInStep) {
  Run("force g1f3 edit Qd4 Qd4 c Rh1 Pe2 0a8 0a6 0e8 Kb2 end");
  EXPECT_EQ(game.record.fifty_count, 0);
  EXPECT_EQ(game.record.game_plies, 0);
  EXPECT_STREQ(game.record.game_moves, "");  // a set-up starts a record of its own
  EXPECT_EQ(game.position.Array[D4], W_QUEEN);
  EXPECT_EQ(game.position.WQuins, square_mask[D1] | square_mask[D4]);
  EXPECT_EQ(game.position.Array[H1], B_ROOK);  // replaces the White rook
  EXPECT_EQ(game.position.WRook, square_mask[A1]);
  EXPECT_EQ(game.position.BRook & square_mask[H1], square_mask[H1]);
  EXPECT_EQ(game.position.Array[E2], B_PAWN);
  EXPECT_EQ(game.position.WPawns & square_mask[E2], 0u);
  EXPECT_EQ(game.position.BPawns & square_mask[E2], square_mask[E2]);
  EXPECT_EQ(game.position.Array[A8], EMPTY);
  EXPECT_EQ(game.position.BRook & square_mask[A8], 0u);
  EXPECT_EQ(game.position.xybK, B2);  // an upper-case K in Black places the Black king
  // 32 men, +1 queen on d4 (the second Qd4 replaces it), h1, e2 and b2 replaced, a8 and e8 emptied,
  // a6 was already empty.
  EXPECT_EQ(game.position.Kol_figur, 31);
  // Rights the board still backs: the White king on e1 with its rook on a1.
  EXPECT_EQ(game.position.castle_rights, WHITE_OOO);
  EXPECT_EQ(game.position.WPawns & square_mask[B2], 0u);
}

TEST_F(LoopState, LongGamesStayInsideTheRecordAndTheHistory) {
  std::string words = "force";
  for (int i = 0; i < 330; ++i) words += " g1f3 g8f6 f3g1 f6g8";  // 1320 plies
  Run(words);
  EXPECT_EQ(game.record.game_plies, 1320);
  const std::size_t length = std::strlen(game.record.game_moves);
  EXPECT_LT(length, static_cast<std::size_t>(GAME_MOVES_SIZE));
  EXPECT_GT(length, static_cast<std::size_t>(GAME_MOVES_SIZE - 5));  // filled up, then no more moves
  EXPECT_EQ(length % 4, 0u);
  EXPECT_LE(game.history.game_ply, MAX_GAME_POSITIONS - 1);
  // The game still goes on: the position is the start position with White to move.
  Run("e2e4");
  EXPECT_EQ(game.position.Array[E4], W_PAWN);
}

}  // namespace
}  // namespace brivane_test
