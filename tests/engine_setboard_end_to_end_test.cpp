// End-to-end tests of set-up positions as GUIs send them ("setboard", "edit") and of the draw claims
// GUIs judge: the rights, en-passant square and clock of a FEN, FENs that cannot be read or whose
// en-passant square or kings are unsound, a set-up as the start of a game of its own (history, hint,
// book), and claims that count en passant and book moves and are never made by "analyze".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const Files kEmptyBooks = {{"bwhite", ""}, {"bblack", ""}};

struct Row {
  const char* what;
  std::string input;                  // lines of protocol input
  std::vector<std::string> expected;  // lines that must appear
  std::vector<std::string> absent;    // texts no line may contain
  Files files = kEmptyBooks;
};

void Check(const Row& row) {
  SCOPED_TRACE(row.what);
  const std::vector<std::string> out = RunSession(row.input, row.files);
  for (const auto& line : row.expected) EXPECT_TRUE(Contains(out, line)) << "missing: " << line;
  for (const auto& text : row.absent) EXPECT_FALSE(HasLineContaining(out, text)) << "present: " << text;
}

TEST(SetBoard, FieldsOfTheFenAreTheGamesState) {
  const Row rows[] = {
      {"king and rooks at home, Black may castle king side only (blocked)",
       "setboard r3kbnr/ppp2ppp/4p3/8/8/2P5/PP1K1PPP/3Q1BNR b k - 0 1\nall_moves", {"All 27 moves"}, {"e8c8", "e8g8"}},
      {"no rights at all", "setboard 8/8/8/8/2p1p3/2pkp3/8/R3K1N1 w - - 0 1\nall_moves", {}, {"e1c1"}},
      {"some rights, White to move", "setboard r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1\nall_moves", {}, {"e1c1"}},
      {"some rights, Black to move", "setboard r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1\nall_moves", {}, {"e8g8"}},
      {"an en-passant square", "setboard rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3\nall_moves",
       {"All 31 moves"}, {}},
      {"a half-move clock of 99: the engine's move is the hundredth ply",
       "setboard 4k3/8/8/8/8/8/8/R3K3 w - - 99 80\nsd 1\ngo", {"1/2-1/2 {Draw by the 50 moves rule}"}, {}},
      {"a half-move clock of 98: no claim yet", "setboard 4k3/8/8/8/8/8/8/R3K3 w - - 98 80\nsd 1\ngo", {}, {"1/2-1/2"}},
      {"a half-move clock of 100: go claims", "setboard 4k3/8/8/8/8/8/8/R3K3 w - - 100 80\ngo", {"1/2-1/2 {50 moves}"},
       {"move "}},
  };
  for (const Row& row : rows) Check(row);
  // The GUIs answer the feature line with "accepted setboard": no set-up.
  Check({"the feature answered", "xboard\nprotover 2\naccepted setboard\nrejected ping\nall_moves",
         {"feature setboard=1", "All 20 moves"}, {"tellusererror", "Error"}});
  // Both rights granted are those that can be played.
  const std::vector<std::string> out = RunSession("setboard r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1\nall_moves");
  EXPECT_TRUE(HasLineContaining(out, "e1g1"));
  EXPECT_TRUE(HasLineContaining(RunSession("setboard r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1\nall_moves"), "e8c8"));
  EXPECT_TRUE(HasLineContaining(
      RunSession("setboard rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3\nall_moves"), "e5d6"));
}

// A FEN that cannot be read, or a position no game can reach, is refused as a whole: the GUI is told,
// every word that needs a position is refused until the next set-up, and "new" plays again.
TEST(SetBoard, UnreadableOrUnfitFensAreRefused) {
  const char* fens[] = {
      "8/8/8/8/8/8/8/K6k w - -",                           // four fields
      "8/8/8/8/8/8/8/K6k w - - 0 1 extra",                 // seven
      "8/8/8/8/8/8/8/K6x w - - 0 1",                       // a letter that names no man
      "8/8/8/8/8/8/8/K7k w - - 0 1",                       // a rank of nine squares
      "8/8/8/8/8/8/K6k w - - 0 1",                         // seven ranks
      "4k3/8/8/8/8/8/8/4K3 w K - 0 1",                     // a right without its rook
      "4k3/8/8/8/3pP3/8/8/4K3 w - e3 0 1",                 // en passant on the wrong rank
      "4k3/8/8/3p4/8/8/8/4K3 w - e6 0 1",                  // no pawn has passed e6
      "4k3/8/8/8/8/8/8/4K3 x - - 0 1",                     // no side
      "4k3/8/8/8/8/8/8/4K3 w - - -1 1",                    // a negative clock
      "4k3/8/8/8/8/8/8/4K3 w - - 0 0",                     // move number 0
      "",                                                  // nothing
      "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1",                   // read, but the side not to move is in check
      "4K3/8/8/8/8/8/8/4K3 w - - 0 1",                     // read, but no black king
  };
  for (const char* fen : fens) {
    Check({fen,
           std::string("setboard ") + fen + "\ngo\ne2e4\nnew\nall_moves",
           {"tellusererror Illegal position", "Error (illegal position): go", "Error (illegal position): e2e4",
            "All 20 moves"},
           {"move "}});
  }
  // An over-long line: refused, and the words after it are read as words.
  const std::string garbage = "setboard " + std::string(3000, 'p') + "\nnew\nall_moves";
  const std::vector<std::string> out = RunSession(garbage, kEmptyBooks);
  EXPECT_TRUE(Contains(out, "tellusererror Illegal position"));
  EXPECT_TRUE(Contains(out, "All 20 moves"));
  // A sound set-up after a refused one plays again.
  EXPECT_TRUE(Contains(RunSession("setboard 8/8/8/8/8/8/8/K6x w - - 0 1\nsetboard 4k3/8/8/8/8/8/8/4K2R w K - 0 1\n"
                                  "all_moves",
                                  kEmptyBooks),
                       "All 15 moves"));
}

// An en-passant square needs its pawn in front of it and both the square and the pawn's start
// square empty; the kings are counted before any test that looks at one (the history's en-passant
// test asks for check). Each row's whole answer is compared, so a sanitizer's report fails it too.
TEST(SetBoard, EnPassantSquaresAndKingsOfAFen) {
  const std::string refused = "tellusererror Illegal position";
  struct Case {
    const char* what;
    const char* fen;
    std::string words;  // sent after the set-up
    std::vector<std::string> answer;
  };
  const Case cases[] = {
      {"no white king, an en-passant square", "8/3k4/8/2pP4/8/8/8/8 w - c6 0 1", "all_moves\nwhite\nd5c6",
       {refused, "Error (illegal position): all_moves", "Error (illegal position): d5c6"}},
      {"no black king, Black to move", "8/8/8/8/2Pp4/8/8/3K4 b - c3 0 1", "black\nd4c3",
       {refused, "Error (illegal position): d4c3"}},
      {"no king at all", "8/8/8/2pP4/8/8/8/8 w - c6 0 1", "all_moves", {refused, "Error (illegal position): all_moves"}},
      {"a pawn still on e7: none can have passed e6", "4k3/4p3/8/4pP2/8/8/8/4K3 w - e6 0 1", "f5e6\nall_moves",
       {refused, "Error (illegal position): f5e6", "Error (illegal position): all_moves"}},
      {"a pawn still on e2: none can have passed e3", "4k3/8/8/8/3pP3/8/4P3/4K3 b - e3 0 1", "d4e3",
       {refused, "Error (illegal position): d4e3"}},
      {"a man on the square passed", "4k3/8/4n3/4pP2/8/8/8/4K3 w - e6 0 1", "f5e6",
       {refused, "Error (illegal position): f5e6"}},
      {"after 1.e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "all_moves",
       {"1. b8a6  2. b8c6  3. g8f6  4. g8h6  5. a7a5  6. a7a6  7. b7b5  ",
        "8. b7b6  9. c7c5  10. c7c6  11. d7d5  12. d7d6  13. e7e5  14. e7e6  ",
        "15. f7f5  16. f7f6  17. g7g5  18. g7g6  19. h7h5  20. h7h6  ", "All 20 moves"}},
      {"a capture that can be made", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "all_moves",
       {"1. d4e3  2. d4d3  3. e8d8  4. e8f8  5. e8d7  6. e8e7  7. e8f7  ", "", "All 7 moves"}},
      {"a sound square whose capture is pinned", "4k3/8/8/K2pP2r/8/8/8/8 w - d6 0 1", "all_moves\ne5d6",
       {"1. a5b4  2. e5e6  3. a5a6  4. a5b6  5. a5b5  6. a5a4  ", "All 6 moves", "Illegal move: e5d6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const auto& f : kEmptyBooks) dir.Write(f.first, f.second);
    EngineProcess engine(dir.path());
    StartUp(engine);
    EXPECT_EQ(Exchange(engine, std::string("force\nsetboard ") + c.fen + "\n" + c.words), c.answer);
    engine.CloseInput();
    EXPECT_EQ(engine.ReadAll(20000), "");
    EXPECT_EQ(engine.Wait(20000), 0);
  }
}

TEST(SetBoard, ASetUpStartsAGameOfItsOwn) {
  const Files book = {{"bwhite", "e2e4\n"}, {"bblack", "b2b3g7g5\n"}};
  const Row rows[] = {
      {"edit without # keeps only the rights the game still had",
       "new\nforce\ng1f3\ng8f6\ne2e3\ne7e6\nf1e2\nf8e7\ne1f1\ne8f8\nf1e1\nf8e8\nedit\n.\nall_moves\nblack\nall_moves",
       {}, {"e1g1", "e8g8"}},
      {"edit with # takes the rights from the board", "new\nedit\n#\nKe1\nRh1\nc\nke8\n.\nall_moves", {}, {}},
      {"the old game's positions do not count after an edit",
       "new\nforce\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\nedit\n.\nwhite\nsd 1\ngo", {}, {"1/2-1/2"}},
      {"nor after a setboard",
       "new\nforce\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\n"
       "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\nsd 1\ngo",
       {}, {"1/2-1/2"}},
      {"the book answers the dummy move of a game from the start", "new\nforce\nb2b3\ngo", {"1 g7g5  1 "}, {}, book},
      {"but not the same move after a set-up", "new\nforce\nedit\n.\nb2b3\nsd 1\ngo", {}, {"g7g5  1"}, book},
      {"nor after a setboard", "new\nforce\nsetboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\nb2b3\nsd 1\ngo",
       {}, {"g7g5  1"}, book},
  };
  for (const Row& row : rows) Check(row);
  EXPECT_TRUE(HasLineContaining(RunSession("new\nedit\n#\nKe1\nRh1\nc\nke8\n.\nall_moves"), "e1g1"));
}

TEST(SetBoard, NoHintOfTheOldGameAfterASetUp) {
  const Files book = {{"bwhite", "e2e4e7e5g1f3\n"}, {"bblack", "e2e4e7e5\n"}};
  for (const Files& files : {kEmptyBooks, book}) {
    TempDir dir;
    for (const auto& f : files) dir.Write(f.first, f.second);
    EngineProcess engine(dir.path());
    StartUp(engine);
    const std::vector<std::string> reply =
        PlayToTheMove(engine, "new\nsd 3\ne2e4", [](const std::string& l) { return l.rfind("move ", 0) == 0; });
    EXPECT_EQ(CountPrefix(Exchange(engine, "hint"), "Hint: "), 1);  // the search or the book has one
    for (const char* set_up : {"force\nedit\n#\nKa1\nc\nka8\n.", "setboard k7/8/8/8/8/8/8/K7 w - - 0 1"}) {
      EXPECT_EQ(Exchange(engine, std::string(set_up) + "\nhint"), std::vector<std::string>{}) << set_up;
    }
  }
}

TEST(Claims, CountEnPassantAndBookMovesAndNeverComeFromAnalyze) {
  const char* knight_dance = "g1f3\nf6g8\nf3g1\ng8f6\n";
  const std::string ep_game = "new\nforce\ne2e4\ng8f6\ne4e5\nd7d5\ng1f3\nf6g8\nf3g1\ng8f6\ng1f3\nf6g8\nf3g1\ng8f6\n";
  const std::string ep_first = ep_game + "sd 1\ngo";
  const std::string ep_third = ep_game + knight_dance + "sd 1\ngo";
  const Row rows[] = {
      {"exd6 was possible the first time: two occurrences only", ep_first, {}, {"1/2-1/2"}},
      {"one cycle more makes three", ep_third, {"1/2-1/2 {Draw by repetition}"}, {"move "}},
      {"the engine's book moves enter the history", "new\ngo\ng8f6\nf6g8\ng8f6\nf6g8",
       {"move f3g1 ", "1/2-1/2 {Draw by repetition}"}, {},
       {{"bwhite", "g1f3g8f6f3g1f6g8g1f3g8f6f3g1f6g8\n"}, {"bblack", "e2e4\n"}}},
      {"analyze plays the repeating move but claims nothing",
       "setboard k7/p7/P7/8/8/8/8/2R4K b - - 0 1\nforce\na8b8\nc1c2\nb8a8\nc2c1\na8b8\nc1c2\nb8a8\nc2c1\nanalyze",
       {"move a8b8 "}, {"1/2-1/2"}},
      {"go in that position claims", "setboard k7/p7/P7/8/8/8/8/2R4K b - - 0 1\nforce\na8b8\nc1c2\nb8a8\nc2c1\na8b8\n"
       "c1c2\nb8a8\nc2c1\ngo", {"1/2-1/2 {Draw by repetition}"}, {"move "}},
  };
  for (const Row& row : rows) Check(row);
}

}  // namespace
}  // namespace brivane_test
