// End-to-end tests of the rules a GUI checks on the real binary: the answer to an illegal move,
// repetition claims that count castling rights, "analyze" leaving the game alone, and the side to
// move after a mate, a stalemate or a resignation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

bool EndsTheMove(const std::string& line) {
  return line.rfind("move ", 0) == 0 || line == "resign" || line.rfind("1-0 {", 0) == 0 ||
         line.rfind("0-1 {", 0) == 0 || line.rfind("1/2-1/2 {", 0) == 0;
}

class Rules : public ::testing::Test {
 protected:
  void Start(const std::string& ini = "check: on\n") {
    engine_.reset();
    dir_.Write("brivane.ini", ini);
    engine_ = std::make_unique<EngineProcess>(dir_.path());
    StartUp(*engine_);
  }
  std::vector<std::string> Say(const std::string& words) { return Exchange(*engine_, words); }
  std::vector<std::string> Play(const std::string& words) { return PlayToTheMove(*engine_, words, EndsTheMove); }
  // The board lines of "table" (rank 8 first) and the last line of "all_moves".
  std::vector<std::string> Board() {
    std::vector<std::string> board;
    for (const auto& l : Say("table"))
      if (l.size() == 16 && l.find(':') == std::string::npos && board.size() < 8) board.push_back(l);
    return board;
  }
  std::string MoveCount() {
    const std::vector<std::string> out = Say("all_moves");
    return out.empty() ? "" : out.back();
  }
  // Ends the run with "quit" and returns the exit status.
  int Quit() {
    engine_->Send("quit\n");
    return engine_->Wait(10000);
  }

  TempDir dir_;
  std::unique_ptr<EngineProcess> engine_;
};

std::string FirstMove(const std::vector<std::string>& lines) {
  for (const auto& l : lines)
    if (l.rfind("move ", 0) == 0) return l.substr(5, l.size() - 6);
  return "";
}

TEST_F(Rules, MoveWordsThatAreNoLegalMoveAreAnsweredAndChangeNothing) {
  struct Case {
    const char* word;
    bool move_shape;  // answered "Illegal move" in either setting, else an unknown command
  } cases[] = {
      {"e2e5", true},  {"g1g3", true},   // the man cannot go there
      {"e3e4", true},  {"d5d6", true},   // from an empty square
      {"e7e5", true},                    // the other side's man
      {"d1d3", true},  {"e4e5", true},   // a man in the way
      {"e1g1", true},                    // castling through men
      {"a1a1", true},                    // no move at all
      {"a2a5q", true}, {"b1d2N", true},  // a promotion letter on a move that is none either
      {"E2E4", false}, {"e2E4", false},  // upper-case square names are no move
      {"a9a8", false}, {"i2i4", false}, {"e2e", false},
      {"e2e5x", false}, {"e2e5k", false},  // a fifth character that chooses no promotion
  };
  for (const char* ini : {"check: on\n", "check: off\n"}) {
    SCOPED_TRACE(ini);
    Start(ini);
    Say("new\nforce\ne2e4\ne7e5");
    const std::vector<std::string> board = Board();
    ASSERT_EQ(board.size(), 8u);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word);
      std::vector<std::string> expected;
      if (c.move_shape)
        expected.push_back(std::string("Illegal move: ") + c.word);
      else if (std::string(ini) == "check: on\n")
        expected.push_back(std::string("Error (unknown command): ") + c.word);
      EXPECT_EQ(Say(c.word), expected);
    }
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(MoveCount(), "All 29 moves");
    // Legal moves still play: a letter on a move that is no promotion is ignored.
    EXPECT_TRUE(Say("g1f3q\nb8c6").empty());
    const std::vector<std::string> after = Board();
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[5], ". . . . . N . . ");
    EXPECT_EQ(after[2], ". . n . . . . . ");
  }
}

TEST_F(Rules, AnIllegalMoveGetsNoReplyAndTheGameGoesOn) {
  Start();
  EXPECT_EQ(Say("new\nsd 1\ne2e5"), std::vector<std::string>{"Illegal move: e2e5"});
  // After "edit" the legal moves are those of the new position: e7e8 needs its square free.
  EXPECT_EQ(Say("force\nedit\n#\nKa1\nPe7\nc\nke8\n.\ne7e8q"),
            std::vector<std::string>{"Illegal move: e7e8q"});
  // "go" after an illegal word plays for the side to move as if the word had not come.
  const std::vector<std::string> out = MovesAndClaims(Play("new\nsd 1\nh2h5\ngo"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);
  EXPECT_EQ(Quit(), 0);
}

// Rook moves from the corners give up castling rights, so the men can stand as before while the
// position is another one for xboard's claim test.
TEST_F(Rules, RepetitionsCountOnlyPositionsWithEqualCastlingRights) {
  const std::string rooks = "g1f3 g8f6 h1g1 h8g8 g1h1 g8h8 h1g1 h8g8 g1h1 g8h8";
  const std::string kings = "e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8";
  struct Case {
    std::string moves;
    bool claim;  // "go" claims instead of moving
  } cases[] = {
      {rooks, false},                                 // twice with rights Qq, once with all four
      {rooks + " h1g1 h8g8 g1h1 g8h8", true},         // three times with Qq
      {kings, false},                                 // the first one had rights
      {kings + " e1e2 e8e7 e2e1 e7e8", true},
      {"g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", true},  // the start position, rights unchanged
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    std::string words = "new\nforce\nsd 1\n";
    for (char ch : c.moves) words += ch == ' ' ? '\n' : ch;
    EXPECT_TRUE(Say(words).empty());
    const std::vector<std::string> out = MovesAndClaims(Play("go"));
    if (c.claim) {
      EXPECT_EQ(out, std::vector<std::string>{"1/2-1/2 {Draw by repetition}"});
    } else {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].rfind("move ", 0), 0u);
    }
  }
}

TEST_F(Rules, ATypedMoveClaimsOnlyWithEqualCastlingRights) {
  Start();
  // The start position after ply 16 stood three times with rights Qq: "go" claims and leaves force
  // mode. The position after g1f3 stood once with all rights and once with Qq.
  EXPECT_TRUE(Say("new\nforce\nsd 1\ng1f3\ng8f6\nh1g1\nh8g8\ng1h1\ng8h8\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\n"
                  "b1c3\nb8c6\nc3b1\nc6b8")
                  .empty());
  EXPECT_EQ(Say("go"), std::vector<std::string>{"1/2-1/2 {Draw by repetition}"});
  // g1f3 makes the third board but only the second with these rights: the engine replies.
  const std::vector<std::string> out = MovesAndClaims(Play("g1f3"));
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);
}

TEST_F(Rules, AnalyzeLeavesTheGameAlone) {
  Start();
  // Three analyses of the start position, then their move typed and "go": the analysed move's
  // position stood once in the game, so there is nothing to claim.
  std::string analysed;
  Say("new\nsd 2\nforce");
  for (int i = 0; i < 3; ++i) {
    analysed = FirstMove(Play("analyze"));
    ASSERT_FALSE(analysed.empty());
  }
  EXPECT_TRUE(Say(analysed).empty());
  std::vector<std::string> out = MovesAndClaims(Play("go"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);

  // The hint stays the one the last real move gave, also while none was there.
  EXPECT_TRUE(Say("new\nforce\ne2e4\nsd 2").empty());
  Play("analyze");
  EXPECT_TRUE(Say("hint").empty());
  Play("go");
  const std::vector<std::string> hint = Say("hint");
  ASSERT_EQ(hint.size(), 1u);
  EXPECT_EQ(hint[0].rfind("Hint: ", 0), 0u);
  Play("analyze");
  EXPECT_EQ(Say("hint"), hint);
}

TEST_F(Rules, AnalyzeBeforeTheFirstMoveKeepsTheBook) {
  dir_.Write("bwhite", "e2e4e7e5g1f3\n");
  dir_.Write("bblack", "d2d4d7d5\n");
  Start();
  // The analysis searches (the book is off for it) and the game's move still comes from the book.
  std::vector<std::string> out = Play("new\nsd 1\nforce\nanalyze");
  EXPECT_EQ(CountPrefix(out, "1 e2e4  "), 0);
  EXPECT_EQ(Play("go"), (std::vector<std::string>{"1 e2e4  1 ", "move e2e4 "}));
  out = Play("analyze");
  EXPECT_EQ(Play("e7e5"), (std::vector<std::string>{"1 g1f3  1 ", "move g1f3 "}));
}

// Positions as every judge sees them: a repetition only when the position is the same under both
// e.p. keys the judges use, a mate before the fifty-move rule, the game's history kept by createbook
// and begun at start-up as by "new", and a hint only while it is a legal move.
TEST_F(Rules, ClaimsAndHintsAsEveryJudgeSeesThem) {
  const std::string pinned = "force\nsetboard 4k1n1/8/8/KPp4r/8/8/8/1N6 w - c6 0 1\nsd 2\n";
  const std::string trip = "b1c3\ng8f6\nc3b1\nf6g8\n";
  const std::string dance = "g1f3\ng8f6\nf3g1\nf6g8\n";
  const std::string repetition = "1/2-1/2 {Draw by repetition}";
  struct Step {
    bool searches;  // read up to the end of the engine's turn, with nothing sent meanwhile
    std::string words;
  };
  struct Case {
    std::vector<Step> steps;          // sent to a fresh engine
    std::vector<std::string> answer;  // moves, results, claims and hints; "move " stands for any move
  } cases[] = {
      // The set-up with the pinned capture is another position for cutechess: after two round trips
      // and Nc3 Nf6 Nb1, Black's Ng8 would make its second occurrence, not its third.
      {{{false, pinned + trip + "b1c3\ng8f6\nc3b1"}, {true, "go"}}, {"move "}},
      {{{false, pinned + trip + trip + trip}, {true, "go"}}, {repetition}},
      // A mate on the last of the fifty moves stands: typed, by the engine, and found on "go".
      {{{false, "setboard 7k/8/6K1/8/8/8/8/R7 w - - 99 80"}, {true, "a1a8"}}, {"1-0 {White mates}"}},
      {{{false, "setboard 7k/8/6K1/8/8/8/8/R7 w - - 99 80\nsd 3"}, {true, "go"}}, {"move a1a8 ", "1-0 {White mates}"}},
      {{{false, "setboard R6k/8/6K1/8/8/8/8/8 b - - 100 80"}, {true, "go"}}, {"1-0 {White mates}"}},
      {{{false, "setboard 7k/5Q2/6K1/8/8/8/8/8 b - - 100 80"}, {true, "go"}}, {"1/2-1/2 {Stalemate}"}},
      // createbook sets up boards of its own and leaves the game's history alone.
      {{{false, "new\nforce\n" + dance + "createbook g.pgn\n" + dance}, {true, "go"}}, {repetition}},
      // Start-up begins a game as "new" does: the start position counts.
      {{{false, "force\n" + dance + dance}, {true, "go"}}, {repetition}},
      // The last search's hint names a knight that has since moved (the only move g2g3 is played
      // without a finished iteration, as the waiting "hint" stops it): no hint; a legal one stays.
      {{{false, "new\nsd 2"}, {true, "go"}, {false, "force\ng8h6\nf2f3\ne7e6\na2a3\nd8h4\ngo\nhint"}},
       {"move ", "move g2g3 "}},
      {{{false, "new\nsd 2\nforce\ne2e4"}, {true, "go"}, {false, "hint"}}, {"move ", "Hint: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps.front().words + " ... " + c.steps.back().words);
    dir_.Write("g.pgn", "[Result \"1-0\"]\n1. e4 e5 1-0\n");
    Start();
    std::vector<std::string> got;
    for (const Step& step : c.steps) {
      for (const std::string& l : step.searches ? Play(step.words) : Say(step.words)) {
        if (!EndsTheMove(l) && l.rfind("Hint: ", 0) != 0) continue;
        const std::size_t i = got.size();
        const bool any = i < c.answer.size() && (c.answer[i] == "move " || c.answer[i] == "Hint: ");
        got.push_back(any && l.rfind(c.answer[i], 0) == 0 ? c.answer[i] : l);
      }
    }
    EXPECT_EQ(got, c.answer);
    EXPECT_EQ(Quit(), 0);
  }
}

// After a mate, a stalemate or a resignation no move was made: the side to move stays, "go" gives
// the same answer again, the men the engine could not move stay where they were, and no king is
// ever taken.
TEST_F(Rules, NoMoveMadeLeavesTheSideToMove) {
  struct Case {
    const char* ini;
    std::string setup;  // ends with the word after which the engine finds no move or resigns
    std::string answer;
    int moves_made;     // by the engine before it found no move
    std::string moves;  // "all_moves" afterwards
  } cases[] = {
      {"check: on\n", "new\nforce\nf2f3\ne7e5\ng2g4\nd8h4\ngo", "0-1 {Black mates}", 0, "All 0 moves"},
      {"check: on\n", "new\nforce\nedit\n#\nKa1\nc\nqb3\nkc2\n.\nwhite\nsd 3\ngo", "1/2-1/2 {Stalemate}", 0,
       "All 0 moves"},
      // White's only moves are pawn moves, after which Qg2 mates.
      {"check: on\nresign: on\n", "new\nforce\nedit\n#\nKh1\nPa2\nc\nqg3\nkf2\n.\nwhite\nsd 3\ngo", "resign", 0,
       "All 2 moves"},
      // The engine's only move h2h3 is played at once; the typed Rc1 mates it, and its reply is
      // the result line.
      {"check: on\n", "new\nforce\nedit\n#\nKa1\nPa2\nPh2\nc\nrb8\nrc8\npa3\nph4\nkg7\n.\nwhite\ngo\nc8c1",
       "0-1 {Black mates}", 1, "All 0 moves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    Start(c.ini);
    std::vector<std::string> out = Play(c.setup);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), c.answer);
    EXPECT_EQ(CountPrefix(out, "move "), c.moves_made);
    EXPECT_EQ(MoveCount(), c.moves);
    out = Play("go");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), c.answer);
    EXPECT_EQ(CountPrefix(out, "move "), 0);
    EXPECT_EQ(MoveCount(), c.moves);
    EXPECT_EQ(Quit(), 0);
  }
  // The queen that mated cannot take the king: that would be a Black move with White to move.
  Start();
  Play("new\nforce\nf2f3\ne7e5\ng2g4\nd8h4\ngo");
  EXPECT_EQ(Say("h4e1"), std::vector<std::string>{"Illegal move: h4e1"});
  EXPECT_EQ(Quit(), 0);
}

}  // namespace
}  // namespace brivane_test
