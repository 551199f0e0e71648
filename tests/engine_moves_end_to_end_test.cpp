// End-to-end tests of typed moves, "edit", the draw claims and "go" on the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

class Moves : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("brivane.ini", "check: on\n");
    engine_ = std::make_unique<EngineProcess>(dir_.path());
    StartUp(*engine_);
  }
  std::vector<std::string> Say(const std::string& text) { return Exchange(*engine_, text); }

  // The eight board lines of "table" (rank 8 first).
  std::vector<std::string> Board() {
    std::vector<std::string> out = Say("table");
    std::vector<std::string> board;
    for (const auto& l : out)
      if (l.size() == 16 && l.find(':') == std::string::npos && board.size() < 8) board.push_back(l);
    EXPECT_EQ(board.size(), 8u);
    board.resize(8);
    return board;
  }

  TempDir dir_;
  std::unique_ptr<EngineProcess> engine_;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(Moves, ForceModePlaysTypedMovesSilently) {
  EXPECT_TRUE(Say("new\nforce\ne2e4\ne7e5\ng1f3\ne8e7").empty());
  const std::vector<std::string> b = Board();
  EXPECT_EQ(b[1], "p p p p k p p p ");
  EXPECT_EQ(b[3], ". . . . p . . . ");
  EXPECT_EQ(b[4], ". . . . P . . . ");
  EXPECT_EQ(b[5], ". . . . . N . . ");
  EXPECT_EQ(b[6], "P P P P . P P P ");
  EXPECT_EQ(b[7], "R N B Q K B . R ");
}

TEST_F(Moves, EngineRepliesToATypedMove) {
  const std::vector<std::string> out = MovesAndClaims(Say("new\nsd 2\ne2e4"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);
  // The reply was Black's: White is to move again and has legal moves from the start squares.
  const std::vector<std::string> b = Board();
  EXPECT_EQ(b[4], ". . . . P . . . ");
  EXPECT_EQ(b[7], "R N B Q K B N R ");
}

TEST_F(Moves, IllegalAndMalformedMoveWordsChangeNothing) {
  Say("new\nforce");
  struct Case {
    const char* word;
    const char* line;
  } cases[] = {
      {"e2e5", "Illegal move: e2e5"},  // move shape, no legal move
      {"e1e2", "Illegal move: e1e2"},
      {"e7e5", "Illegal move: e7e5"},
      {"E2E4", "Error (unknown command): E2E4"},  // upper-case squares are no move
      {"e2E4", "Error (unknown command): e2E4"},
      {"a9a8", "Error (unknown command): a9a8"},
      {"e2e", "Error (unknown command): e2e"},
      {"i2i4", "Error (unknown command): i2i4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Say(c.word), std::vector<std::string>{c.line});
  }
  const std::vector<std::string> out = Say("all_moves");
  EXPECT_EQ(out.back(), "All 20 moves");
}

TEST_F(Moves, PromotionLetterInEitherCase) {
  struct Case {
    const char* word;
    const char* rank8;
  } cases[] = {
      {"e7e8q", ". . . . Q . . k "}, {"e7e8Q", ". . . . Q . . k "}, {"e7e8r", ". . . . R . . k "},
      {"e7e8N", ". . . . N . . k "}, {"e7e8b", ". . . . B . . k "},
      {"e7e8", ". . . . Q . . k "},   // no letter: a queen
      {"e7e8x", ". . . . Q . . k "},  // no promotion letter: a queen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_TRUE(Say("new\nforce\nedit\n#\nKa1\nPe7\nc\nkh8\n.").empty());
    EXPECT_TRUE(Say(c.word).empty());
    EXPECT_EQ(Board()[0], c.rank8);
  }
  // Black promotes in its own colour; a lower-case letter in edit always places a Black man.
  EXPECT_TRUE(Say("new\nforce\nedit\n#\nKa8\npb2\nkh1\n.\nblack\nb2b1n").empty());
  EXPECT_EQ(Board()[7], ". n . . . . . k ");
  // A letter after a move that is no promotion is ignored.
  EXPECT_TRUE(Say("new\nforce\ne2e4q").empty());
  EXPECT_EQ(Board()[4], ". . . . P . . . ");
}

TEST_F(Moves, EditSetsUpAPositionForAllMoves) {
  const std::vector<std::string> none = Say("new\nforce\nedit\n#\nKe1\nPe2\nc\nke8\n.");
  EXPECT_TRUE(none.empty());
  const std::vector<std::string> table = Say("table");
  EXPECT_TRUE(Contains(table, "xywK= 95"));
  EXPECT_TRUE(Contains(table, "xybK= 25"));
  EXPECT_TRUE(Contains(table, "Kol_figur  is  3"));
  std::vector<std::string> list = Say("all_moves");
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back(), "All 6 moves");
  std::string all;
  for (const auto& l : list) all += l + "\n";
  for (const char* m : {"e2e3 ", "e2e4 ", "e1d1 ", "e1f1 ", "e1d2 ", "e1f2 "}) EXPECT_NE(all.find(m), std::string::npos) << m;

  // The castling rights come from the board when "edit" ends: king e1 and rook h1 give e1g1.
  // "0" empties a square.
  Say("edit\n#\nKe1\nRh1\nPa2\nc\nke8\n0a2\nend");
  list = Say("all_moves");
  all.clear();
  for (const auto& l : list) all += l + "\n";
  EXPECT_NE(all.find("e1g1"), std::string::npos);
  EXPECT_EQ(all.find("a2a3"), std::string::npos);
  EXPECT_TRUE(Contains(Say("table"), "Kol_figur  is  3"));
}

TEST_F(Moves, EditWordsIgnoreCaseButPieceLettersDoNot) {
  // "C" switches to Black, upper-case letters then place Black men; "CLEAR" and "END" work in any case.
  Say("new\nforce\nedit\nCLEAR\nKe1\nC\nKe8\nQd8\nEnd");
  const std::vector<std::string> b = Board();
  EXPECT_EQ(b[0], ". . . q k . . . ");
  EXPECT_EQ(b[7], ". . . . K . . . ");
}

// Knight shuffles in force mode; the start position comes back every four plies.
const std::string kShuffle = "g1f3\ng8f6\nf3g1\nf6g8\n";

TEST_F(Moves, GoRefusesOnRepetitionAndFiftyMovesAndTypedClaimsComeInOrder) {
  // Start position three times: "go" claims the repetition, makes no move, and leaves force mode.
  EXPECT_TRUE(Say("new\nforce\n" + Repeat(kShuffle, 2)).empty());
  EXPECT_EQ(Say("go"), std::vector<std::string>{"1/2-1/2 {Draw by repetition}"});

  // 97 plies, then out of force mode through the refused "go"; the next typed moves repeat.
  EXPECT_TRUE(Say("new\nforce\n" + Repeat(kShuffle, 24) + "g1f3").empty());
  EXPECT_EQ(Say("go"), std::vector<std::string>{"1/2-1/2 {Draw by repetition}"});
  EXPECT_EQ(Say("g8f6"), std::vector<std::string>{"1/2-1/2 {Draw by repetition}"});   // ply 98
  EXPECT_EQ(Say("f3g1"), std::vector<std::string>{"1/2-1/2 {Draw by repetition}"});   // ply 99
  // Ply 100 is a repetition too, but only the fifty-move claim is printed; no reply either time.
  EXPECT_EQ(Say("f6g8"), std::vector<std::string>{"1/2-1/2 {Draw by the 50 moves rule}"});
  EXPECT_EQ(Say("g1h3"), std::vector<std::string>{"1/2-1/2 {Draw by the 50 moves rule}"});  // new position
  EXPECT_EQ(Say("go"), std::vector<std::string>{"1/2-1/2 {50 moves}"});

  // A pawn move starts the count again: the engine replies.
  const std::vector<std::string> reply = MovesAndClaims(Say("sd 1\nb7b6"));
  ASSERT_EQ(reply.size(), 1u);
  EXPECT_EQ(reply[0].rfind("move ", 0), 0u);
}

TEST_F(Moves, InsufficientMaterialIsClaimedFirstAndTheEngineStillReplies) {
  // King and knight against king: the claim, then the engine's reply.
  std::vector<std::string> out = MovesAndClaims(Say("new\nsd 1\nedit\n#\nKe1\nNg1\nc\nke8\n.\ng1f3"));
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out.front(), "1/2-1/2 {Draw by insufficient material}");
  EXPECT_EQ(CountPrefix(out, "move "), 1);

  // A knight on each side (600) is enough material: no claim.
  out = MovesAndClaims(Say("new\nsd 1\nedit\n#\nKe1\nNg1\nc\nke8\nnb8\n.\ng1f3"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);

  // With a repetition on the same move: insufficient material first, then the repetition, no reply.
  Say("new\nforce\nedit\n#\nKe1\nNg1\nc\nke8\n.");
  Say(Repeat("g1f3\ne8d8\nf3g1\nd8e8\n", 3));
  const std::vector<std::string> both = {"1/2-1/2 {Draw by insufficient material}", "1/2-1/2 {Draw by repetition}"};
  EXPECT_EQ(Say("go"), both);
  EXPECT_EQ(Say("g1f3"), both);
}

TEST_F(Moves, GoMakesTheEngineMoveForTheSideToMove) {
  std::vector<std::string> out = MovesAndClaims(Say("new\nforce\ne2e4\nsd 1\ngo"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);
  // White to move again afterwards: a White move is accepted in force mode.
  EXPECT_TRUE(Say("force\nd2d4").empty());
}

TEST_F(Moves, AnalyzeSearchesACopy) {
  const std::vector<std::string> out = MovesAndClaims(Say("new\nforce\ne2e4\nsd 2\nanalyze"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);
  // The game position is unchanged and Black is still to move.
  const std::vector<std::string> b = Board();
  EXPECT_EQ(b[0], "r n b q k b n r ");
  EXPECT_EQ(b[1], "p p p p p p p p ");
  EXPECT_TRUE(Say("force\ne7e5").empty());
}

TEST(Thinking, AWaitingWordEndsTheSearchAndIsReadAfterTheMove) {
  TempDir dir;
  dir.Write("brivane.ini", "hash: 1\n");
  EngineProcess engine(dir.path());
  StartUp(engine);
  // 100 seconds per move: only the waiting "quit" can end this search in time.
  engine.Send("new\nst 100\ne2e4\nquit\n");
  EXPECT_EQ(engine.WaitFor("move ", 20000).rfind("move ", 0), 0u);
  EXPECT_EQ(engine.Wait(20000), 0);
}

}  // namespace
}  // namespace brivane_test
