// Position keys: the fixed tables and the full computation.
#include <gtest/gtest.h>

#include <set>

#include "board_support.h"

namespace board_test {
namespace {

class BoardKeys : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

TEST_F(BoardKeys, TableEntriesAreNonZeroAndAllDifferent) {
  std::set<uint32_t> seen;
  size_t total = 0;
  for (const auto* table : {&zobrist_check, &zobrist_index})
    for (const auto& row : table->row)
      for (uint32_t v : row) {
        EXPECT_NE(v, 0u);
        seen.insert(v);
        ++total;
      }
  for (const auto& row : zobrist_pawn.row)
    for (uint32_t v : row) {
      EXPECT_NE(v, 0u);
      seen.insert(v);
      ++total;
    }
  EXPECT_EQ(seen.size(), total);
}

// The tables are generated: pin every entry, in table order, so that a change to the generator (or
// to the order of the tables) cannot pass unnoticed. Any such change moves every transposition-table
// slot and with it the search's node counts.
TEST_F(BoardKeys, TablesKeepTheirNumbers) {
  uint64_t fnv = 0xCBF29CE484222325u;  // FNV-1a over the 32-bit entries
  for (const auto* rows : {&zobrist_check, &zobrist_index})
    for (const auto& row : rows->row)
      for (uint32_t v : row) fnv = (fnv ^ v) * 0x100000001B3u;
  for (const auto& row : zobrist_pawn.row)
    for (uint32_t v : row) fnv = (fnv ^ v) * 0x100000001B3u;
  EXPECT_EQ(fnv, 0xF405573E82A7BE9Du);
}

TEST_F(BoardKeys, EmptyBoardAndPawnlessPositions) {
  Table t{};
  t.Clear();
  t.xywK = E1;  // stale king squares of a cleared Table do not count as kings
  t.xybK = E8;
  EXPECT_EQ(CalcHashCheck(t), 0u);
  EXPECT_EQ(CalcHashIndex(t), 0u);
  EXPECT_EQ(CalcPawnKey(t), 0u);
  const Table p = FromFen("4k3/8/3q4/8/8/2N5/8/4K2R w K - 0 1");
  EXPECT_EQ(CalcPawnKey(p), 0u);
  EXPECT_NE(CalcHashCheck(p), 0u);
}

TEST_F(BoardKeys, StartPositionIsXorOfItsMen) {
  Table t{};
  t.SetStartPosition();
  uint32_t check = 0, index = 0, pawns = 0;
  for (int s = 0; s < BOARD_CELLS; ++s) {
    const int code = t.Array[s];
    if (code == EMPTY || code == OFF_BOARD) continue;
    const int row = __builtin_ctz(code & 0xFFF);
    check ^= zobrist_check[row][s];
    index ^= zobrist_index[row][s];
    if (code == W_PAWN) pawns ^= zobrist_pawn[0][s];
    if (code == B_PAWN) pawns ^= zobrist_pawn[1][s];
  }
  EXPECT_EQ(t.hash_check, check);
  EXPECT_EQ(t.hash_index, index);
  EXPECT_EQ(CalcPawnKey(t), pawns);
}

TEST_F(BoardKeys, SideRightsAndEnPassantEnterNoKey) {
  const Table a = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1");
  const Table b = FromFen("r3k2r/8/8/3pP3/8/8/8/R3K2R b - - 0 1");
  EXPECT_EQ(a.hash_check, b.hash_check);
  EXPECT_EQ(a.hash_index, b.hash_index);
  EXPECT_EQ(a.pawn_key, b.pawn_key);
}

TEST_F(BoardKeys, KeysAreIndependent) {
  const Table a = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_NE(a.hash_check, a.hash_index);
  EXPECT_NE(a.hash_check, a.pawn_key);
  // Two positions with different men differ in every key.
  const Table b = FromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  EXPECT_NE(a.hash_check, b.hash_check);
  EXPECT_NE(a.hash_index, b.hash_index);
  EXPECT_NE(a.pawn_key, b.pawn_key);
}

}  // namespace
}  // namespace board_test
