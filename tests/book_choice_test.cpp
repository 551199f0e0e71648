// Loading the book files and choosing book moves, in-process.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "board/notation.h"
#include "book_support.h"

namespace brivane_test {
namespace {

std::string SquareName(int square) { return brivane::square_names[square]; }

// A chain of the given number of distinct-looking moves (squares need not make a legal game).
std::string Chain(int moves) {
  std::string line;
  for (int k = 0; k < moves; ++k) {
    line += static_cast<char>('a' + k % 8);
    line += static_cast<char>('1' + k / 8 % 8);
    line += static_cast<char>('a' + (k + 3) % 8);
    line += static_cast<char>('1' + (k / 8 + 2) % 8);
  }
  return line;
}

using BookLoad = BookDirTest;

TEST_F(BookLoad, MissingFilesAreReportedAndLeaveBothBooksEmpty) {
  struct Case {
    bool white, black;
    const char* output;
  } cases[] = {
      {false, false, "Book for white side is missing!\nBook for black side is missing!\n"},
      {true, false, "Book for black side is missing!\n"},
      {false, true, "Book for white side is missing!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    TempDir dir;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    if (c.white) dir.Write("bwhite", "e2e4e7e5\n");
    if (c.black) dir.Write("bblack", "e2e4c7c5\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(brivane::LoadBooks(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output);
    EXPECT_EQ(brivane::books.book_white_lines, 0);
    EXPECT_EQ(brivane::books.book_black_lines, 0);
    // Without a book the first question finds no move and prints nothing.
    ::testing::internal::CaptureStdout();
    const brivane::Move m = BookMove();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(m.posFrom, 0);
    EXPECT_EQ(m.posTo, 0);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
}

TEST_F(BookLoad, EmptyBooksLoadButOfferNothing) {
  EXPECT_EQ(Load("", ""), "Loading white book...\nLoading black book...\n");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(BookMove().posFrom, 0);
  Hint();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(BookLoad, LineEndsAndTheUnfinishedLastLine) {
  // CR LF reads as LF; a line without its line feed at the end of the file is not part of the book.
  Load("e2e4e7e5\r\nd2d4d7d5\r\nc2c4", "g1f3\ng8f6\nb1c3");
  EXPECT_EQ(brivane::books.book_white_lines, 2);
  EXPECT_EQ(WhiteCandidates(), (Candidates{{"e2e4", 1}, {"d2d4", 1}}));
  EXPECT_EQ(brivane::books.book_black_lines, 2);
  EXPECT_EQ(BlackCandidates(), (Candidates{{"g1f3", 1}, {"g8f6", 1}}));
}

TEST_F(BookLoad, OnlyTwentyTwoMovesOfALineArePlayed) {
  const std::string line = Chain(30);
  Load(line + "\n", "");
  EXPECT_EQ(std::string(brivane::books.book_white[0]), line.substr(0, 91));
  for (int ply = 0; ply <= 22; ++ply) {
    SCOPED_TRACE(ply);
    SetGame(line.substr(0, 4 * ply), ply, 0);
    const Candidates got = WhiteCandidates();
    if (ply < 22) {
      EXPECT_EQ(got, (Candidates{{line.substr(4 * ply, 4), 1}}));
    } else {
      EXPECT_TRUE(got.empty());
    }
  }
}

TEST_F(BookLoad, LinesAfterThe2500thAreDropped) {
  std::string white;
  for (int i = 0; i < 2500; ++i) white += "e2e4\n";
  white += "d2d4\nd2d4\n";
  Load(white, "");
  EXPECT_EQ(brivane::books.book_white_lines, 2500);
  EXPECT_EQ(WhiteCandidates(), (Candidates{{"e2e4", 2500}}));
}

TEST_F(BookLoad, DamagedLinesAreSkippedSafely) {
  std::string white;
  white += std::string(100000, 'e') + "\n";           // far over the 91 kept characters
  white += "E2E4\ne2e9\ni2i4\ne2e\n\n\xff\xfe\x01\n";  // not moves, a cut move, an empty line, bytes
  white += std::string("e2e4\0d2d4", 9) + "\n";        // a zero byte ends what can be read
  white += "\rd2d4\r\n";                               // a lone CR is a character like any other
  white += "g1f3\n";
  Load(white, std::string(5000, '\n') + "e7e5");
  EXPECT_EQ(brivane::books.book_white_lines, 10);
  EXPECT_EQ(WhiteCandidates(), (Candidates{{"e2e4", 1}, {"g1f3", 1}}));
  EXPECT_EQ(brivane::books.book_black_lines, 2500);
  EXPECT_TRUE(BlackCandidates().empty());
  // A record longer than any line offers nothing and reads nothing beyond the lines.
  SetGame(std::string(4000, 'e'), 1000, 0);
  EXPECT_TRUE(WhiteCandidates().empty());
}

using BookChoice = BookDirTest;

TEST_F(BookChoice, ThreeLineBookListsWeightsAndDrawsByRunningSum) {
  Load("e2e4e7e5\ne2e4c7c5\nd2d4d7d5\n", "");
  EXPECT_EQ(WhiteCandidates(), (Candidates{{"e2e4", 2}, {"d2d4", 1}}));
  brivane::BookCandidates c;
  ASSERT_EQ(brivane::CollectBookCandidates(brivane::books.book_white, brivane::books.book_white_lines, "", 0, &c), 2);
  const int expected_index[] = {0, 0, 0, 1};  // for r = 1, 2, 3
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(brivane::ChooseBookCandidate(c, 2, r), expected_index[r]) << r;

  // GetBookMove draws r from rand() as R % total + 1; replaying the generator predicts its pick.
  int seen[2] = {0, 0};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::srand(seed);
    const int r = (std::rand() & 0x7FFF) % 3 + 1;
    std::srand(seed);
    ::testing::internal::CaptureStdout();
    const brivane::Move m = BookMove();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "1 e2e4  2 \n2 d2d4  1 \n");
    EXPECT_EQ(m.posInfo, 0);
    const int index = SquareName(m.posFrom) + SquareName(m.posTo) == "e2e4" ? 0 : 1;
    EXPECT_EQ(index, r == 3 ? 1 : 0) << "seed " << seed;
    ++seen[index];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST_F(BookChoice, ContinuationsFollowTheGameSoFar) {
  Load("", "e2e4e7e5\ne2e4c7c5g1f3\nd2d4d7d5\ne2e4\ne2e4e7e5\ne2e3e7e5\n");
  struct Case {
    const char* moves;
    int plies;
    Candidates expected;
  } cases[] = {
      {"", 0, {{"e2e4", 4}, {"d2d4", 1}, {"e2e3", 1}}},
      {"e2e4", 1, {{"e7e5", 2}, {"c7c5", 1}}},
      {"e2e4c7c5", 2, {{"g1f3", 1}}},
      // After a searched move game_plies runs ahead of game_moves and no line fits any more.
      {"e2e4", 2, {}},
      {"e2e4e7e5", 2, {}},
      {"a2a3", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moves) + " / " + std::to_string(c.plies));
    SetGame(c.moves, c.plies, 1);
    EXPECT_EQ(BlackCandidates(), c.expected);
  }
}

TEST_F(BookChoice, FortySevenCandidatesAtMost) {
  // 48 distinct first moves, then more lines repeating the first one.
  std::string white;
  std::vector<std::string> moves;
  for (int k = 0; k < 48; ++k) {
    moves.push_back(Chain(48).substr(4 * k, 4));
    white += moves.back() + "\n";
  }
  white += moves[0] + "\n" + moves[0] + "\n";
  Load(white, "");
  const Candidates got = WhiteCandidates();
  ASSERT_EQ(got.size(), 47u);
  for (int k = 0; k < 47; ++k) EXPECT_EQ(got[k], std::make_pair(moves[k], 1)) << k;

  ::testing::internal::CaptureStdout();
  BookMove();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("47 " + moves[46] + "  1 \n"), std::string::npos);
  EXPECT_EQ(out.find("48 "), std::string::npos);
}

TEST_F(BookChoice, HintLooksIntoTheOtherColoursBook) {
  Load("e2e4e7e5g1f3\nd2d4d7d5\n", "c2c4e7e5\ne2e4c7c5\ne2e4e7e5\ne2e4e7e5\n");
  struct Case {
    const char* moves;
    int plies, side;
    const char* output;
  } cases[] = {
      {"", 0, 0, "Hint: c2c4 \n"},  // before the engine moved: the black book, first line first
      {"e2e4", 1, 0, "Hint: c7c5 \n"},  // file order, not weight
      {"e2e4e7e5", 2, 1, "Hint: g1f3 \n"},
      {"e2e4c7c5", 2, 1, ""},
      {"", 0, 1, "Hint: e2e4 \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    SetGame(c.moves, c.plies, c.side);
    ::testing::internal::CaptureStdout();
    Hint();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output);
  }
}

TEST_F(BookChoice, MoveToTheLastRankComesWithoutPromotionPiece) {
  // The reader does not know the rules; a pawn reaching a8 is offered like any move.
  const std::string white = "a2a4h7h6a4b5g7g6b5b6f7f6b6b7e7e6b7a8\n";
  Load(white, "");
  SetGame(white.substr(0, 32), 8, 0);
  ::testing::internal::CaptureStdout();
  const brivane::Move m = BookMove();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "1 b7a8  1 \n");
  EXPECT_EQ(SquareName(m.posFrom) + SquareName(m.posTo), "b7a8");
  EXPECT_EQ(m.posInfo, 0);
}

TEST(BookCountCandidate, RaisesAnExistingPairOrAsksForANewOne) {
  brivane::BookCandidates c;
  c.book_candidates[0] = {brivane::E2, brivane::E4, 0};
  c.book_candidates[1] = {brivane::D2, brivane::D4, 0};
  c.book_weights[0] = 1;
  c.book_weights[1] = 1;
  EXPECT_EQ(brivane::BookCountCandidate(c, -1, brivane::E2, brivane::E4), 1);  // nothing listed yet
  EXPECT_EQ(brivane::BookCountCandidate(c, 0, brivane::D2, brivane::D4), 1);   // beyond last
  EXPECT_EQ(brivane::BookCountCandidate(c, 1, brivane::D2, brivane::D4), 0);
  EXPECT_EQ(brivane::BookCountCandidate(c, 1, brivane::E4, brivane::E2), 1);   // direction counts
  EXPECT_EQ(c.book_weights[0], 1);
  EXPECT_EQ(c.book_weights[1], 2);
}

}  // namespace
}  // namespace brivane_test
