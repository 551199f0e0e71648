// Real probes of Debian's 3-man Gaviota tables through the search's probe, with values checked by
// hand: a win in n plies for the side to move is 32767 - n, a loss -(32767 - n), a draw 0.
#include <gtest/gtest.h>

#include "common/output.h"
#include "search/tablebase_registry.h"
#include "tablebase_support.h"

namespace brivane {
namespace {

using brivane_test::MirrorPlacement;
using brivane_test::TbPosition;

constexpr int Win(int plies) { return TB_WIN - plies; }
constexpr int Loss(int plies) { return -(TB_WIN - plies); }

struct ProbeCase {
  const char* placement;
  int side;
  int value;
  const char* why;
};

const ProbeCase kCases[] = {
    // KQK
    {"k7/7Q/1K6/8/8/8/8/8", 0, Win(1), "Qb7#, Qa7# or Qh8#"},
    {"k7/7Q/1K6/8/8/8/8/8", 1, Loss(2), "Kb8 forced, then Qb7#"},
    {"k7/1Q6/1K6/8/8/8/8/8", 1, Loss(0), "mated now"},
    {"k7/1Q6/8/8/8/8/8/4K3", 1, 0, "Kxb7, bare kings"},
    {"k7/2K5/1Q6/8/8/8/8/8", 1, 0, "stalemate"},
    {"k7/2K5/1Q6/8/8/8/8/8", 0, Win(1), "Qb7#"},
    {"8/8/8/8/8/1k6/8/K6q", 0, Loss(0), "mated along the first rank"},
    // KRK
    {"k6R/8/1K6/8/8/8/8/8", 1, Loss(0), "mated on the back rank"},
    {"8/8/8/3k4/8/8/8/R3K3", 0, Win(27), "rook on a1 (square 0) read right"},
    {"8/8/8/3k4/8/8/8/R3K3", 1, Loss(28), "the same, Black to move"},
    // KPK
    {"4k3/8/4K3/4P3/8/8/8/8", 0, Win(21), "king on the sixth ahead of its pawn"},
    {"4k3/8/4K3/4P3/8/8/8/8", 1, Loss(24), "the same, Black to move"},
    {"8/4k3/8/4K3/4P3/8/8/8", 0, 0, "Black has the opposition"},
    {"8/4k3/8/4K3/4P3/8/8/8", 1, Loss(28), "White has the opposition"},
    {"5k2/5P2/5K2/8/8/8/8/8", 1, 0, "stalemate"},
    {"5k2/5P2/5K2/8/8/8/8/8", 0, Win(15), "Ke6, Kg7 or Ke7 wins"},
    {"7k/8/7K/7P/8/8/8/8", 0, 0, "rook pawn, defender in the corner"},
    {"7k/8/7K/7P/8/8/8/8", 1, 0, "rook pawn, defender in the corner"},
    {"8/8/8/3k4/4P3/8/8/K7", 1, 0, "Kxe4"},
    // KBK, KNK, KK: never a win
    {"4k3/8/8/8/8/8/8/2B1K3", 0, 0, "lone bishop"},
    {"4k3/8/8/8/8/8/8/2B1K3", 1, 0, "lone bishop"},
    {"4k3/8/8/8/8/8/8/1N2K3", 0, 0, "lone knight"},
    {"4k3/8/8/8/8/8/8/1N2K3", 1, 0, "lone knight"},
    {"4k3/8/8/8/8/8/8/4K3", 0, 0, "bare kings"},
};

class TablebaseProbe : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    output.log_on = 0;
    tb_men = TbInit("/usr/share/gaviotatb/gtb4");
    ASSERT_EQ(tb_men, 3);
  }
  static void TearDownTestSuite() { tb_men = 0; }
};

TEST_F(TablebaseProbe, ValuesForTheSideToMove) {
  for (const ProbeCase& c : kCases) {
    const Table t = TbPosition(c.placement, c.side);
    int value = 12345;
    ASSERT_EQ(TbProbePosition(&t, &value), 1) << c.placement << " side " << c.side;
    EXPECT_EQ(value, c.value) << c.placement << " side " << c.side << ": " << c.why;
  }
}

TEST_F(TablebaseProbe, ColourMirrorGivesTheSameValue) {
  // Each case with colours exchanged and the board turned: the other orientation of every table.
  for (const ProbeCase& c : kCases) {
    const std::string mirror = MirrorPlacement(c.placement);
    const Table t = TbPosition(mirror, 1 - c.side);
    int value = 12345;
    ASSERT_EQ(TbProbePosition(&t, &value), 1) << mirror << " side " << 1 - c.side;
    EXPECT_EQ(value, c.value) << mirror << " side " << 1 - c.side << ": " << c.why;
  }
}

TEST_F(TablebaseProbe, ProbeLeavesThePositionAlone) {
  const Table t = TbPosition("8/8/8/3k4/8/8/8/R3K3", 0);
  Table copy = t;
  int value = 0;
  ASSERT_EQ(TbProbePosition(&copy, &value), 1);
  for (int sq = 0; sq < BOARD_CELLS; ++sq) EXPECT_EQ(copy.Array[sq], t.Array[sq]) << sq;
  EXPECT_EQ(copy.side, t.side);
}

TEST_F(TablebaseProbe, WinsTakeOddPliesAndLossesEven) {
  // Over a spread of KQK and KRK placements, both sides to move: the side to move wins after its own
  // move (odd plies) and loses after the opponent's (even plies); every value lies in the band.
  int wins = 0, losses = 0;
  for (const char* piece : {"Q", "R"}) {
    for (int wk = 0; wk < 64; ++wk) {
      for (int bk = 0; bk < 64; bk += 3) {
        for (int p = 0; p < 64; p += 5) {
          if (wk == bk || wk == p || bk == p) continue;
          std::string board[8] = {"........", "........", "........", "........",
                                  "........", "........", "........", "........"};
          board[wk / 8][wk % 8] = 'K';
          board[bk / 8][bk % 8] = 'k';
          board[p / 8][p % 8] = piece[0];
          std::string placement;
          for (int r = 0; r < 8; ++r) {
            int gap = 0;
            for (char ch : board[r]) {
              if (ch == '.') {
                ++gap;
              } else {
                if (gap) placement += static_cast<char>('0' + gap);
                gap = 0;
                placement += ch;
              }
            }
            if (gap) placement += static_cast<char>('0' + gap);
            if (r < 7) placement += '/';
          }
          for (int side = 0; side < 2; ++side) {
            const Table t = TbPosition(placement, side);
            int value = 0;
            if (!TbProbePosition(&t, &value)) continue;  // illegal positions are declined
            ASSERT_LE(value, TB_WIN);
            ASSERT_GE(value, -TB_WIN);
            if (value > 0) {
              ++wins;
              EXPECT_EQ((TB_WIN - value) % 2, 1) << placement << " side " << side;
            } else if (value < 0) {
              ++losses;
              EXPECT_EQ((TB_WIN + value) % 2, 0) << placement << " side " << side;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
}

}  // namespace
}  // namespace brivane
