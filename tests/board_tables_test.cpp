// Board tables, bit routines and Table set-up.
#include <gtest/gtest.h>

#include "board/game_history.h"
#include "board_support.h"

namespace board_test {
namespace {

class BoardTables : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

// Lists the cell of each set bit, lowest bit first. The order matters to the vector comparisons:
// bishop_rays[A1] starts with H8 because H8 is bit 7.
std::vector<int> Squares(uint64_t set) {
  std::vector<int> out;
  for (int b = 0; b < 64; ++b)
    if (set >> b & 1) out.push_back(SquareOfBit(b));
  return out;
}

TEST_F(BoardTables, BitRoutines) {
  // PopCount takes either two 32-bit halves (low, high) or one 64-bit value; pop16 is its 16-bit
  // table, checked at every 257th entry.
  EXPECT_EQ(PopCount(0xFFFFFFFFu, 0xFFFFFFFFu), 64);
  EXPECT_EQ(PopCount(0xFFFFu, 0u), 16);
  EXPECT_EQ(PopCount(~uint64_t{0}), 64);
  EXPECT_EQ(PopCount(uint64_t{0}), 0);
  for (int i = 0; i < 65536; i += 257) EXPECT_EQ(pop16[i], __builtin_popcount(i)) << i;
  // The two-half form counts bit 0 of the high half as bit 32, which SquareOfBit maps to A4: four
  // ranks above it at 8 bits each.
  EXPECT_EQ(LowestBitIndex(0u, 1u), 32);
  EXPECT_EQ(SquareOfBit(32), A4);
  EXPECT_EQ(LowestBitIndex(0x80000000u, 7u), 31);
  EXPECT_EQ(SquareOfBit(31), H5);
  EXPECT_EQ(LowestBitIndex(1u, 0xFFu), 0);
  EXPECT_EQ(LowestBitIndex(uint64_t{1} << 63), 63);
}

TEST_F(BoardTables, SquareNumberingAndMasks) {
  // Bits run from a8 (bit 0) along each rank to h1 (bit 63), the reverse of the cell numbers' rank
  // order.
  EXPECT_EQ(square_mask[A8], uint64_t{1});
  EXPECT_EQ(square_mask[H8], uint64_t{1} << 7);
  EXPECT_EQ(square_mask[A1], uint64_t{1} << 56);
  EXPECT_EQ(square_mask[H1], uint64_t{1} << 63);
  int board_cells = 0;
  uint64_t all = 0;
  // Border cells must have a zero mask, and the 64 real squares must each have one bit and
  // together cover all 64 bits.
  for (int s = 0; s < BOARD_CELLS; ++s) {
    if (empty_board[s] == EMPTY) {
      ++board_cells;
      EXPECT_EQ(PopCount(square_mask[s]), 1) << s;
      all |= square_mask[s];
    } else {
      EXPECT_EQ(square_mask[s], 0u) << s;
    }
  }
  EXPECT_EQ(board_cells, 64);
  EXPECT_EQ(all, ~uint64_t{0});
  for (int b = 0; b < 64; ++b) EXPECT_EQ(square_mask[SquareOfBit(b)], bit_mask[b]);
  EXPECT_EQ(light_squares & dark_squares, 0u);
  EXPECT_EQ(light_squares | dark_squares, ~uint64_t{0});
  EXPECT_TRUE(light_squares & square_mask[A8]);
  EXPECT_TRUE(light_squares & square_mask[H1]);
  EXPECT_TRUE(dark_squares & square_mask[A1]);
  EXPECT_TRUE(dark_squares & square_mask[H8]);
  EXPECT_EQ(square_colour[A8], 1);
  EXPECT_EQ(square_colour[A1], 10);
}

TEST_F(BoardTables, GeometryOfSquares) {
  struct Case {
    int square, file, rank, raw, diag, anti;
  };
  // file_of runs from 1 for the a file to 8 for the h file; rank_of is the row from the top, 0 on
  // rank 8 and 7 on rank 1. rank_of_raw matches rank_of on the board.
  const Case cases[] = {
      {A1, 1, 7, 7, 1, 23},  {H8, 8, 0, 0, 1, 30}, {H1, 8, 7, 7, 8, 16}, {A8, 1, 0, 0, 15, 16},
      {A2, 1, 6, 6, 9, 22},  {B8, 2, 0, 0, 14, 24}, {E4, 5, 4, 4, 2, 16}, {E5, 5, 3, 3, 1, 24},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_of[c.square], c.file) << c.square;
    EXPECT_EQ(rank_of[c.square], c.rank) << c.square;
    EXPECT_EQ(rank_of_raw[c.square], c.raw) << c.square;
    EXPECT_EQ(diag_of[c.square], c.diag) << c.square;
    EXPECT_EQ(antidiag_of[c.square], c.anti) << c.square;
  }
  // Off the board the two rank tables differ: cell 5 in the top border gives -1 against -2, and
  // cell 115 gives 8 against 9.
  EXPECT_EQ(rank_of[5], -1);
  EXPECT_EQ(rank_of[115], 8);
  EXPECT_EQ(rank_of_raw[5], -2);
  EXPECT_EQ(rank_of_raw[115], 9);
  EXPECT_EQ(diag_of[0], 0);
  EXPECT_EQ(antidiag_of[99], 0);
}

TEST_F(BoardTables, AttackSets) {
  EXPECT_EQ(Squares(knight_attacks[A1]), (std::vector<int>{B3, C2}));
  EXPECT_EQ(Squares(king_attacks[A1]), (std::vector<int>{A2, B2, B1}));
  EXPECT_EQ(Squares(bishop_rays[A1]), (std::vector<int>{H8, G7, F6, E5, D4, C3, B2}));
  // From D4 the rook reaches 7 squares on its file and 7 on its rank, its own square excluded. The
  // bishop reaches 7 on the a1 to h8 diagonal and 6 on the a7 to g1 diagonal.
  EXPECT_EQ(PopCount(rook_rays[D4]), 14);
  EXPECT_EQ(PopCount(bishop_rays[D4]), 13);
  EXPECT_EQ(PopCount(knight_attacks[D4]), 8);
  EXPECT_EQ(PopCount(king_attacks[E4]), 8);
  EXPECT_FALSE(rook_rays[D4] & square_mask[D4]);
  EXPECT_EQ(PopCount(knight_attacks[H8]), 2);
}

TEST_F(BoardTables, SquareRelations) {
  // may_attack is 1 when the second square is on a line from the first or a knight's jump away,
  // and 0 for the square itself.
  EXPECT_EQ(may_attack[E1][E1], 0);
  EXPECT_EQ(may_attack[A8][H1], 1);
  EXPECT_EQ(may_attack[E1][G2], 1);
  EXPECT_EQ(may_attack[A1][B3], 1);
  EXPECT_EQ(may_attack[A1][C4], 0);
  EXPECT_EQ(may_attack[A1][H1], 1);
  EXPECT_EQ(may_attack[A1][A8], 1);
  EXPECT_EQ(may_attack[H1][A8], 1);
  EXPECT_EQ(may_attack[B1][H4], 0);
  // line_step is the cell step from the first square toward the second. Ranks go up by -10, so H1
  // (98) to A8 (21) is -77, seven steps of -11.
  EXPECT_EQ(line_step[E1][E8], -10);
  EXPECT_EQ(line_step[E8][E1], 10);
  EXPECT_EQ(line_step[A1][H1], 1);
  EXPECT_EQ(line_step[H1][A8], -11);
  EXPECT_EQ(line_step[A1][H8], -9);
  EXPECT_EQ(line_step[E4][D3], 9);
  EXPECT_EQ(line_step[E1][G2], 0);  // a knight's jump is no line
  EXPECT_EQ(line_step[A1][C4], 0);
  // Symmetric, and exactly the union of lines and knight jumps on the board.
  for (int b1 = 0; b1 < 64; ++b1)
    for (int b2 = 0; b2 < 64; ++b2) {
      const int i = SquareOfBit(b1), j = SquareOfBit(b2);
      const bool related = i != j && ((rook_rays[i] | bishop_rays[i] | knight_attacks[i]) & square_mask[j]);
      ASSERT_EQ(may_attack[i][j], related ? 1 : 0) << i << " " << j;
      if (i == j) continue;
      const bool on_line = (rook_rays[i] | bishop_rays[i]) & square_mask[j];
      ASSERT_EQ(line_step[i][j] != 0, on_line) << i << " " << j;
      if (on_line) {
        // The distance must be a whole positive number of steps, so the step points toward the
        // target and not away from it.
        ASSERT_EQ((j - i) % line_step[i][j], 0) << i << " " << j;
        ASSERT_GT((j - i) / line_step[i][j], 0) << i << " " << j;
      }
    }
}

TEST_F(BoardTables, ClearKeepsKingsAndSide) {
  Table t = FromFen("4k3/8/8/8/8/8/8/R3K2R b KQ - 0 1");
  // The en passant fields and last_capture are set by hand to see which of them Clear keeps.
  t.ep_flag = 1;
  t.ep_square = E4;
  t.last_capture = 1;
  t.Clear();
  for (int s = 0; s < BOARD_CELLS; ++s) EXPECT_EQ(t.Array[s], empty_board[s]) << s;
  EXPECT_EQ(t.WRook | t.BRook | t.WKnight | t.BKnight | t.WBishop | t.BBishop | t.WQuins | t.BQuins | t.WPawns |
                t.BPawns,
            0u);
  EXPECT_EQ(t.Kol_figur, 0);
  EXPECT_EQ(t.castle_rights, 0);
  EXPECT_EQ(t.ep_flag, 0);
  EXPECT_EQ(t.hash_check | t.hash_index | t.pawn_key, 0u);
  EXPECT_EQ(t.xywK, E1);
  EXPECT_EQ(t.xybK, E8);
  // Clear keeps the kings' squares, side, ep_square and last_capture, while ep_flag, castling, the
  // keys and the piece count go to zero.
  EXPECT_EQ(t.side, 1);
  EXPECT_EQ(t.ep_square, E4);
  EXPECT_EQ(t.last_capture, 1);
}

TEST_F(BoardTables, StartPosition) {
  // Starting from another position with Black to move shows that SetStartPosition overwrites side
  // and the king squares.
  Table t = FromFen("8/8/8/8/8/8/8/K6k b - - 0 1");
  t.SetStartPosition();
  EXPECT_EQ(t.Kol_figur, 32);
  EXPECT_EQ(t.castle_rights, 15);
  EXPECT_EQ(t.side, 0);
  EXPECT_EQ(t.ep_flag, 0);
  EXPECT_EQ(t.xywK, 95);
  EXPECT_EQ(t.xybK, 25);
  EXPECT_EQ(t.pawn_key, 0u);
  EXPECT_EQ(t.hash_check, CalcHashCheck(t));
  EXPECT_EQ(t.hash_index, CalcHashIndex(t));
  EXPECT_EQ(CheckConsistency(t, false), "");
  const Table f = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  // The copy takes f's pawn_key, last_capture and ep_square, so that every other field must equal
  // the FEN reader's start position.
  EXPECT_EQ(TableDifference(f, [&] {
              Table c = t;
              c.pawn_key = f.pawn_key;
              c.last_capture = f.last_capture;
              c.ep_square = f.ep_square;
              return c;
            }()),
            "");
}

}  // namespace
}  // namespace board_test
