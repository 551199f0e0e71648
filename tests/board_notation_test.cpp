// Square and move text, and the printers.
#include <gtest/gtest.h>

#include "board_support.h"

namespace board_test {
namespace {

// Each test starts from SetUpBoardTest, which sets output.log_on to 0 so that no log file is
// written while the tests run.
class BoardNotation : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

// Runs f with gtest's stdout capture on and returns exactly what f printed; the capture has to
// start before f runs, and reading it ends the capture.
template <typename F>
std::string Captured(F f) {
  ::testing::internal::CaptureStdout();
  f();
  return ::testing::internal::GetCapturedStdout();
}

TEST_F(BoardNotation, SquareNames) {
  struct Case {
    const char* name;
    int square;
  };
  // Cells are numbered 21 for a8 up to 98 for h1, ten per row, with rank 8 on the top row. For e4:
  // four ranks below a8 gives 21 + 40 = 61, and file e adds 4, giving 65. Upper case, a file or
  // rank off the board, a wrong length and a reversed name all give 0.
  const Case cases[] = {{"e4", 65}, {"a8", 21}, {"h1", 98}, {"a1", 91}, {"h8", 28}, {"E4", 0}, {"i9", 0},
                        {"e", 0},   {"e44", 0}, {"", 0},    {"  ", 0},  {"e0", 0},  {"e9", 0}, {"4e", 0}};
  for (const Case& c : cases) EXPECT_EQ(SquareFromName(c.name), c.square) << c.name;
  EXPECT_EQ(SquareFromName(nullptr), 0);
  // Every cell that empty_board marks EMPTY (a real square) must round-trip through its name;
  // border cells are all named by two blanks.
  for (int s = 0; s < BOARD_CELLS; ++s) {
    if (empty_board[s] == EMPTY)
      EXPECT_EQ(SquareFromName(square_names[s]), s);
    else
      EXPECT_STREQ(square_names[s], "  ");
  }
}

TEST_F(BoardNotation, MoveText) {
  struct Case {
    int from, to, info;
    const char* text;
  };
  // The cases show that a promotion letter is added only for a White piece code on a move from
  // rank 7 to rank 8, or a Black one from rank 2 to rank 1. Every text ends in one blank.
  const Case cases[] = {
      {95, 97, 0, "e1g1 "},
      {31, 21, W_QUEEN, "a7a8q "},
      {84, 93, B_KNIGHT, "d2c1n "},
      {37, 28, W_ROOK, "g7h8r "},
      {82, 92, B_BISHOP, "b2b1b "},
      {52, 42, W_QUEEN, "b5b6 "},   // not from rank 7 to rank 8
      {31, 21, B_QUEEN, "a7a8 "},   // a Black code on a move to rank 8
      {84, 93, W_KNIGHT, "d2c1 "},
      {31, 21, W_PAWN, "a7a8 "},    // no promotion piece
      {0, 65, 0, "  e4 "},
      {-5, 500, 0, "     "},        // outside the cells: blanks, no read past the table
  };
  for (const Case& c : cases) {
    // The returned text and the printed text must match byte for byte.
    EXPECT_EQ(MoveText(c.from, c.to, c.info), c.text);
    EXPECT_EQ(Captured([&] { PrintMove(c.from, c.to, c.info); }), c.text);
  }
}

TEST_F(BoardNotation, PrintTable) {
  Table t{};
  t.SetStartPosition();
  const std::string zeros = std::string(64, '0');
  // Ranks are printed from 8 down to 1, and each bitboard follows as 64 digits with bit 0 (a8)
  // leftmost. So WKnight is 57 zeros, then bits 57 (b1) and 62 (g1) set.
  std::string expected = "\nr n b q k b n r \np p p p p p p p \n";
  for (int i = 0; i < 4; ++i) expected += ". . . . . . . . \n";
  expected += "P P P P P P P P \nR N B Q K B N R \n";
  expected += "WPawns: " + std::string(48, '0') + std::string(8, '1') + std::string(8, '0') + "\n";
  expected += "WKnight: " + std::string(57, '0') + "10000" + "10\n";
  expected += "WBishop: " + std::string(58, '0') + "1001" + "00\n";
  expected += "WRook: " + std::string(56, '0') + "10000001\n";
  expected += "WQuins: " + std::string(59, '0') + "10000\n";
  expected += "BPawns: " + std::string(8, '0') + std::string(8, '1') + std::string(48, '0') + "\n";
  expected += "BKnight: 01000010" + std::string(56, '0') + "\n";
  expected += "BBishop: 00100100" + std::string(56, '0') + "\n";
  expected += "BRook: 10000001" + std::string(56, '0') + "\n";
  expected += "BQuins: 00010000" + std::string(56, '0') + "\n";
  expected += "xywK= 95\nxybK= 25\nKol_figur  is  32\n";
  EXPECT_EQ(Captured([&] { t.Print(); }), expected);

  // Clear empties the pieces but keeps the king squares, so 95 and 25 still print while no king is
  // drawn.
  t.Clear();
  std::string cleared = "\n";
  for (int i = 0; i < 8; ++i) cleared += ". . . . . . . . \n";
  for (const char* label :
       {"WPawns: ", "WKnight: ", "WBishop: ", "WRook: ", "WQuins: ", "BPawns: ", "BKnight: ", "BBishop: ", "BRook: ",
        "BQuins: "})
    cleared += label + zeros + "\n";
  cleared += "xywK= 95\nxybK= 25\nKol_figur  is  0\n";
  EXPECT_EQ(Captured([&] { t.Print(); }), cleared);
}

TEST_F(BoardNotation, PrintMoveList) {
  MoveList list;
  list.count = 0;
  EXPECT_EQ(Captured([&] { list.Print(); }), "\nAll 0 moves\n");
  Table t = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  t.GenMoves(0, &list);
  // The count is cut to 7 and then to 8 to show the layout: a line break follows every seventh
  // entry, and the "All" line comes after one more line break.
  list.count = 7;
  EXPECT_EQ(Captured([&] { list.Print(); }),
            "1. b1a3  2. b1c3  3. g1f3  4. g1h3  5. a2a4  6. a2a3  7. b2b4  \n\nAll 7 moves\n");
  list.count = 8;
  EXPECT_EQ(Captured([&] { list.Print(); }),
            "1. b1a3  2. b1c3  3. g1f3  4. g1h3  5. a2a4  6. a2a3  7. b2b4  \n8. b2b3  \nAll 8 moves\n");
  // A pawn on b7 gives promotion moves with their piece letters, queen first.
  Table p = FromFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  p.GenMoves(0, &list);
  EXPECT_EQ(Captured([&] { list.Print(); }).substr(0, 20), "1. b7b8q  2. b7b8r  ");
}

}  // namespace
}  // namespace board_test
