// Sweeps over random games: the captures generator gives exactly the moves of the full generator that
// take a man, promote or take en passant, in the same order; IsAttacked agrees on every square with a
// plain walk from the square over the board array.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/make_move.h"
#include "board_support.h"

namespace board_test {
namespace {

// Each test starts from SetUpBoardTest, so no state is carried over from another test.
class BoardSweep : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

// The starts cover quiet openings, castling rights, promotions on both sides, a set en passant
// square and a board full of sliders. Each is played out at random below.
const char* const kStarts[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "1r2k2r/1P4P1/8/8/8/8/1p4p1/R3K1NR b KQk - 0 1",
    "4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1",
    "q6k/1Q6/2r5/3B4/4b3/5R2/6n1/K6N w - - 0 1",
};

// The Table is taken by value, so generating on the copy cannot disturb the caller's board. The
// result is the generator's list as move texts, in its own order.
std::vector<std::string> List(Table t, int side, bool captures) {
  MoveList list;
  if (captures)
    t.GenCaptures(side, &list);
  else
    t.GenMoves(side, &list);
  return Texts(list);
}

// This is the reference for GenCaptures. Walking the full list from the first entry to the count
// keeps its order, so a mismatch in either content or order fails the comparison.
std::vector<std::string> CapturesOfFullList(Table t, int side) {
  MoveList list;
  t.GenMoves(side, &list);
  const int enemy = side == 0 ? BLACK_BIT : WHITE_BIT;
  MoveList kept;
  // The filtered list is filled by hand, so its count must start at zero. Entries are 1-based,
  // like the generators' lists.
  kept.count = 0;
  for (int i = 1; i <= list.count; ++i) {
    const Move& m = list.moves[i];
    const int piece = t.Array[m.posFrom];
    const bool pawn = piece == W_PAWN || piece == B_PAWN;
    // On the 10-wide board a straight pawn step changes the index by a multiple of 10 (for example
    // -10 or -20). A capture changes it by 9 or 11, so a diagonal pawn move is kept even when its
    // target is empty, which is how en passant is included.
    const bool diagonal = (m.posTo - m.posFrom) % 10 != 0;
    // A move is kept if it lands on an enemy man, carries a posInfo (a promotion), or is a
    // diagonal pawn move.
    if ((t.Array[m.posTo] & enemy) || m.posInfo != 0 || (pawn && diagonal)) kept.moves[++kept.count] = m;
  }
  return Texts(kept);
}

// Whether attacker (non-zero: White) attacks s, walking the array only.
bool WalkAttacked(const Table& t, int s, int attacker) {
  // Pieces are found only by reading board codes, never through the Table's bitboards or attack
  // helpers, so the check does not depend on IsAttacked.
  const int* b = t.Array;
  const int pawn = attacker ? W_PAWN : B_PAWN, knight = attacker ? W_KNIGHT : B_KNIGHT;
  const int bishop = attacker ? W_BISHOP : B_BISHOP, rook = attacker ? W_ROOK : B_ROOK;
  const int queen = attacker ? W_QUEEN : B_QUEEN, king = attacker ? W_KING : B_KING;
  // White pawns move towards lower indices, so a White pawn attacking s stands at s+9 or s+11. A
  // Black one stands at s-9 or s-11.
  const int pawn_from[2] = {attacker ? s + 9 : s - 9, attacker ? s + 11 : s - 11};
  for (int f : pawn_from)
    if (b[f] == pawn) return true;
  // Knight offsets reach up to 21 cells away, so each target is kept within the array before it is
  // read.
  for (int d : {21, 19, 12, 8, -8, -12, -19, -21})
    if (s + d >= 0 && s + d < BOARD_CELLS && b[s + d] == knight) return true;
  // Border cells are not EMPTY, so each ray stops at the edge of the board without a bounds check.
  for (int d : {1, -1, 10, -10, 9, -9, 11, -11}) {
    // The king is checked before the walk, because the walk only tests the first man it meets for
    // queen, rook or bishop.
    if (b[s + d] == king) return true;
    int c = s + d;
    while (b[c] == EMPTY) c += d;
    const bool straight = d == 1 || d == -1 || d == 10 || d == -10;
    if (b[c] == queen || b[c] == (straight ? rook : bishop)) return true;
  }
  return false;
}

TEST_F(BoardSweep, CapturesAndAttacksAlongRandomGames) {
  // A fixed seed makes every failing game replayable.
  std::mt19937 rng(7151);
  int positions = 0;
  for (const char* fen : kStarts) {
    for (int game = 0; game < 12; ++game) {
      Table t = FromFen(fen);
      for (int plies = 0; plies < 120; ++plies) {
        ++positions;
        // Both sides are checked in every position, whoever is to move.
        for (int side = 0; side < 2; ++side)
          ASSERT_EQ(Join(List(t, side, true)), Join(CapturesOfFullList(t, side))) << fen << " ply " << plies;
        // The range A8 to H1 still contains border cells, and those are skipped.
        for (int s = A8; s <= H1; ++s) {
          if (t.Array[s] == OFF_BOARD) continue;
          for (int attacker = 0; attacker < 2; ++attacker) {
            ASSERT_EQ(t.IsAttacked(s, attacker) != 0, WalkAttacked(t, s, attacker))
                << fen << " ply " << plies << " square " << s << " attacker " << attacker;
          }
        }
        MoveList list;
        t.GenLegalMoves(t.side, &list);
        // A mate or stalemate ends the game early.
        if (list.count == 0) break;
        // The index lies between 1 and count, matching the 1-based list.
        const Move m = list.moves[1 + rng() % list.count];
        t.MakeMove(m.posFrom, m.posTo, m.posInfo);
        // MakeMove leaves the side to move unchanged, so the loop flips it itself.
        t.side ^= 1;
      }
    }
  }
  // This guards against most games ending at once. Seven starts times 12 games times up to 120
  // plies allows about ten thousand positions.
  EXPECT_GT(positions, 1000);
}

}  // namespace
}  // namespace board_test
