// The position set-up of the symmetry test, in-process: a placement and its mirror.
#include <gtest/gtest.h>

#include <string>

#include "board/bitboards.h"
#include "board/keys.h"
#include "board/table.h"
#include "diagnostics/eval_symmetry.h"

namespace {

TEST(EvalTestSetUp, MirrorExchangesColoursAndRanksButKeepsFiles) {
  using namespace brivane;
  Table pos, mirror;
  // No Black king stands here, so the set-up reports 0. The next call fills pos again, and the
  // checks below describe that second set-up.
  const std::string line = "8/8/8/8/8/8/4P3/6K1 b - k6 w";  // no Black king: still set up
  EXPECT_EQ(SetUpEvalTestPosition(line, 0, &pos), 0);
  EXPECT_EQ(SetUpEvalTestPosition("4k3/8/8/8/8/8/4P3/6K1 b", 0, &pos), 1);
  // With 1 the mirror is built: colours swap and ranks flip while files stay. The White pawn on e2
  // becomes a Black pawn on e7, and the kings on g1 and e8 become kings on g8 and e1.
  EXPECT_EQ(SetUpEvalTestPosition("4k3/8/8/8/8/8/4P3/6K1 b", 1, &mirror), 1);

  EXPECT_EQ(pos.side, 0) << "the side letter is not read";
  EXPECT_EQ(pos.Array[E2], W_PAWN);
  EXPECT_EQ(pos.WPawns, square_mask[E2]);
  EXPECT_EQ(pos.xywK, G1);
  EXPECT_EQ(pos.xybK, E8);
  EXPECT_EQ(pos.Kol_figur, 3);
  EXPECT_EQ(pos.pawn_key, CalcPawnKey(pos));
  EXPECT_NE(pos.pawn_key, 0u);
  EXPECT_EQ(pos.castle_rights, 0);
  EXPECT_EQ(pos.ep_flag, 0);
  EXPECT_EQ(pos.hash_check, 0u);

  EXPECT_EQ(mirror.side, 1);
  EXPECT_EQ(mirror.Array[E7], B_PAWN);
  EXPECT_EQ(mirror.BPawns, square_mask[E7]);
  EXPECT_EQ(mirror.WPawns, 0u);
  EXPECT_EQ(mirror.xybK, G8);
  EXPECT_EQ(mirror.xywK, E1);
  EXPECT_EQ(mirror.Array[E2], EMPTY);
  EXPECT_EQ(mirror.Kol_figur, 3);
  EXPECT_EQ(mirror.pawn_key, CalcPawnKey(mirror));
}

}  // namespace
