// Static evaluation and pawn-structure cache: hand-computed values of small positions.
#include <gtest/gtest.h>

#include <string>

#include "board/bitboards.h"
#include "board/keys.h"
#include "board/notation.h"
#include "board/table.h"
#include "common/output.h"
#include "search/evaluate.h"
#include "search/pawn_hash.h"
#include "search_support.h"
#include "support/fen_position.h"

namespace {

using namespace brivane;
using brivane_test::MirrorPlacement;

// A Table from a FEN placement (rank 8 first) and the side to move; a letter that names no man fails
// the test rather than being passed over.
Table FromPlacement(const std::string& placement, int side_to_move) {
  search_test::SetUpOnce();
  if (placement.find_first_not_of("PNBRQKpnbrqk12345678/") != std::string::npos)
    ADD_FAILURE() << "bad placement " << placement;
  Table t = brivane_test::FromFen(placement);
  t.side = side_to_move;
  return t;
}

int Eval(const std::string& placement, int side_to_move = 0) {
  return FromPlacement(placement, side_to_move).Evaluate();
}

struct EvalCase {
  const char* what;
  const char* placement;
  int white_to_move;  // the value with White to move
};

// Values worked out by hand from the terms: material and table values, then each positional term.
const EvalCase kCases[] = {
    // Trivial draws and the mating-material rule.
    {"bare kings", "4k3/8/8/8/8/8/8/4K3", 0},
    {"king and knight", "4k3/8/8/8/8/8/8/1N2K3", 0},
    {"king and bishop (Black)", "2b1k3/8/8/8/8/8/8/4K3", 0},
    {"two knights cannot mate", "4k3/8/8/8/8/8/8/1N2K1N1", 0},
    {"two bishops of one colour", "4k3/8/8/8/8/4B3/8/2B1K3", 0},
    {"two Black bishops of one colour", "2b1k3/8/4b3/8/8/8/8/4K3", 0},
    // e2 pawn 85, isolated -25 and passed +15.
    {"king and pawn is no trivial draw", "4k3/8/8/8/8/8/4P3/4K3", 75},
    // No 21000 without rook, queen or bishop; lead +20 +100, knights 285 + 285, pawn 85 - 10.
    {"two knights and a pawn", "4k3/8/8/8/8/8/4P3/1N2K1N1", 765},
    // 21000, lead +20 +100, rook a1 498 on an empty file +16.
    {"rook against bare king", "4k3/8/8/8/8/8/8/R3K3", 21634},
    {"rook against bare king (Black)", "r3k3/8/8/8/8/8/8/4K3", -21634},
    // 21000, lead +120, queen d1 964 +10 file, -10 other wing.
    {"queen against bare king", "4k3/8/8/8/8/8/8/3QK3", 22084},
    // 21000, lead +120, knight b1 285, bishop c1 306.
    {"bishop and knight", "4k3/8/8/8/8/8/8/1NB1K3", 21711},
    // 21000, lead +120, bishops c1 and f1 306 each, pair +35.
    {"two bishops of both colours", "4k3/8/8/8/8/8/8/2B1KB2", 21767},
    // 42000, lead +120, rook 498 +16, knight 285, bishop 306.
    {"rook, bishop and knight", "4k3/8/8/8/8/8/8/RNB1K3", 43225},
    // Extra minor -270, lead +120, knights 285 - 285, bishop 306.
    {"bishop and knight against knight", "4k1n1/8/8/8/8/8/8/1NB1K3", 156},

    // Endgame flag: White king d4 (middle -25, end 60) against Black king e8 (0, 30).
    // Queen and knight each (weight 10): endgame; queens 964 and -964, file +10 / -10, wing -10,
    // Black queen at distance 4 from the White king -10.
    {"queen and minor each: endgame", "1n1qk3/8/8/8/3K4/8/8/1N1Q4", 10},
    // Queen and rook each (12): middle game.
    {"queen and rook each: middle game", "r2qk3/8/8/8/3K4/8/8/R2Q4", -45},
    // Two rooks and a knight each (10, no queens): endgame.
    {"two rooks and a minor each: endgame", "rn2k2r/8/8/8/3K4/8/8/RN5R", 30},
    // Two rooks and two minors each (12): middle game.
    {"two rooks and two minors each: middle game", "rnb1k2r/8/8/8/3K4/8/8/RNB4R", -25},

    // Queen tropism against the bare king (21000, lead +120, e-file +10).
    {"queen at distance 1", "4k3/4Q3/8/8/8/8/8/4K3", 22195},
    {"queen at distance 4", "4k3/8/8/8/4Q3/8/8/4K3", 22121},
    {"queen at distance 5", "4k3/8/8/8/8/4Q3/8/4K3", 22108},
    {"queen at distance 2 on the other wing", "4k3/8/2Q5/8/8/8/8/4K3", 22125},

    // Rook files with a2 against h7 (pawn terms cancel; lead +120).
    {"rook behind its own pawn", "4k3/7p/8/8/8/8/P7/R3K3", 618},
    {"rook on a file with an enemy pawn only", "4k3/7p/8/8/8/8/P7/4K2R", 626},
    {"rook on a file without pawns", "4k3/7p/8/8/8/8/P7/3RK3", 637},
    {"rook on the seventh against king on the eighth", "4k3/R6p/8/8/8/8/P7/4K3", 638},

    // Knight outpost: e5 knight 350, defended by d4 +3, outpost +8; d4 pawn 113, isolated and passed.
    {"knight outpost", "4k3/8/8/4N3/3P4/8/8/4K3", 614},
    // An f7 pawn can chase it: no outpost.
    {"knight outpost taken away", "4k3/5p2/8/4N3/3P4/8/8/4K3", 505},

    // A single bishop and own pawns on its colour (lead +120, d2/e2 pawn 85, isolated and passed).
    {"pawn on the bishop's colour", "4k3/8/8/8/8/8/3P4/2B1K3", 496},
    {"pawn off the bishop's colour", "4k3/8/8/8/8/8/4P3/2B1K3", 501},
    // Bishop e3 328, defended by d2 +3, d2 on its colour -5.
    {"bishop defended by a pawn", "4k3/8/8/8/8/4B3/3P4/4K3", 521},

    // King shelter in the middle game, doubled by the enemy queen. f2 g2 h2 pay -2 each.
    {"king g1 behind f2 g2 h2", "r2qk3/8/8/8/8/8/5PPP/R2Q2K1", 357},
    // g3 instead of g2: -2 -1 -2, and the hole on g2 -5.
    {"king g1 with g2 pushed", "r2qk3/8/8/8/8/6P1/5P1P/R2Q2K1", 360},
    // Rook h1 shut in by the king on g1: -3 more.
    {"king g1 with rook h1", "r2qk3/8/8/8/8/8/5PPP/3Q2KR", 335},
    // No Black queen: the shelter counts once.
    {"shelter without enemy queen", "rnn1k2r/8/8/8/8/8/5PPP/R2Q2K1", 241},
    // King e1 while the Black queen has left d8: -5, doubled.
    {"king in the centre, enemy queen away", "r3k3/3q4/8/8/8/8/8/R2QK3", -21},
    // Queen side: a2 b2 c2 -6, king b1 with rook c1 -3, doubled.
    {"king b1 with rook c1", "r2qk3/8/8/8/8/8/PPP5/1KRQ4", 335},

    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 0},
};

TEST(Evaluate, HandComputedPositions) {
  for (const EvalCase& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Eval(c.placement, 0), c.white_to_move);
    EXPECT_EQ(Eval(c.placement, 1), -c.white_to_move) << "the value is for the side to move";
    // The colour mirror with the other side to move is the same position.
    EXPECT_EQ(Eval(MirrorPlacement(c.placement), 1), c.white_to_move);
  }
}

TEST(Evaluate, IgnoresCastlingEnPassantAndLastCapture) {
  for (const char* placement : {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR",
                                "r2qk3/8/8/8/8/6P1/5P1P/R2Q2K1"}) {
    Table t = FromPlacement(placement, 1);
    const int plain = t.Evaluate();
    t.castle_rights = WHITE_OO | WHITE_OOO | BLACK_OO | BLACK_OOO;
    t.ep_flag = 1;
    t.ep_square = E4;
    t.last_capture = 1;
    EXPECT_EQ(t.Evaluate(), plain) << placement;
  }
}

TEST(Evaluate, TrappedBishopCountsOnlyTheFirstMatchingCase) {
  // Black bishop h2 shut in by g3: +130. With it: lead -20, pawnless extra piece +100, g3 pawn 104
  // isolated and passed +12, bishop -313.
  EXPECT_EQ(Eval("4k3/8/8/8/8/6P1/7b/4K3"), 13);
  EXPECT_EQ(Eval("4k3/8/8/8/8/1P6/b7/4K3"), 13) << "a2 shut in by b3";
  EXPECT_EQ(Eval("4k3/8/8/8/8/6P1/b7/4K3"), -117) << "a2 is not shut in by g3";
  // A White bishop a7 shut in by b6 as well: only the first case counts, so the position and its
  // colour mirror differ by twice the bonus.
  const std::string both = "4k3/B7/1p6/8/8/6P1/7b/4K3";
  EXPECT_EQ(Eval(both, 0) - Eval(MirrorPlacement(both), 1), 260);
}

TEST(NonPawnCount, CountsPiecesNotPawnsOrKings) {
  const Table t = FromPlacement("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/1NBQK3", 0);
  EXPECT_EQ(t.NonPawnCount(0), 3);
  EXPECT_EQ(t.NonPawnCount(1), 7);
  EXPECT_EQ(t.NonPawnCount(BLACK_BIT), 7) << "any non-zero side is Black";
}

TEST(PieceSquareTables, MaterialFoldedInAndBlackMirrored) {
  search_test::SetUpOnce();
  EXPECT_EQ(pst_white_pawn[D2], 85);
  EXPECT_EQ(pst_white_knight[G8], 290);
  EXPECT_EQ(pst_white_bishop[B2], 331);
  EXPECT_EQ(pst_white_rook[D4], 501);
  EXPECT_EQ(pst_white_queen[A1], 952);
  EXPECT_EQ(pst_white_king[G1], 15) << "no material in the king tables";
  EXPECT_EQ(pst_white_king_end[E4], 60);
  EXPECT_EQ(pst_black_pawn[D7], 85);
  EXPECT_EQ(pst_black_knight[G1], 290);
  EXPECT_EQ(pst_black_king[G8], 15);
  EXPECT_EQ(outpost_white[D3], 20);
  EXPECT_EQ(outpost_white[B3], 0);
  EXPECT_EQ(outpost_black[D6], 20);
  EXPECT_EQ(outpost_black[F2], 0);
  EXPECT_EQ(pst_black_queen[A8], 952);
}

// ---- Pawn structure.

struct PawnCase {
  const char* what;
  const char* placement;
  int score;
};

const PawnCase kPawnCases[] = {
    {"no pawns", "4k3/8/8/8/8/8/8/4K3", 0},
    {"lone d2: isolated, passed", "4k3/8/8/8/8/8/3P4/4K3", -10},
    {"d2 d3: doubled isolated, both passed", "4k3/8/8/8/8/3P4/3P4/4K3", -11},
    {"c4 d3 e4: d3 backward, all passed", "4k3/8/8/8/2P1P3/3P4/8/4K3", 115},
    {"Black c5 d6 e5: the mirror", "4k3/8/3p4/2p1p3/8/8/8/4K3", -115},
    {"e5 against c5: both isolated and passed", "4k3/8/8/2p1P3/8/8/8/4K3", 10},
    {"b2 against b7: neither passed", "4k3/1p6/8/8/8/8/1P6/4K3", 0},
    // c2 and c3 each pay the doubled penalty; nobody is backward.
    {"c2 c3 d2: doubled, not isolated", "4k3/8/8/8/8/2P5/2PP4/4K3", 50},
    // A pawn beside the passer on the same rank does not stop it.
    {"e5 beside d5: both passed", "4k3/8/8/3pP3/8/8/8/4K3", 15},
};

TEST(PawnHash, StructureScores) {
  for (const PawnCase& c : kPawnCases) {
    SCOPED_TRACE(c.what);
    const Table t = FromPlacement(c.placement, 0);
    const PawnEntry* e = t.ProbePawnHash();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pawn_key, t.pawn_key);
    EXPECT_EQ(e->score, c.score);
    // The colour mirror scores the same for Black.
    const Table m = FromPlacement(MirrorPlacement(c.placement), 1);
    EXPECT_EQ(m.ProbePawnHash()->score, -c.score);
  }
}

TEST(PawnHash, EntryFieldsAndGuards) {
  const Table t = FromPlacement("4k3/p7/8/8/7P/8/P6P/4K3", 0);
  const PawnEntry* e = t.ProbePawnHash();
  EXPECT_EQ(e->w_count[1], 1);
  EXPECT_EQ(e->w_count[8], 2);
  EXPECT_EQ(e->b_count[1], 1);
  EXPECT_EQ(e->w_back[8], 6) << "rearmost White pawn h2 (row 6)";
  EXPECT_EQ(e->w_back[4], -1);
  EXPECT_EQ(e->b_back[1], 1);
  EXPECT_EQ(e->b_back[2], 8);
  for (int guard : {0, 9}) {
    EXPECT_EQ(e->w_count[guard], 0);
    EXPECT_EQ(e->b_count[guard], 0);
    EXPECT_EQ(e->w_back[guard], -1);
    EXPECT_EQ(e->b_back[guard], 8);
  }
}

TEST(PawnHash, SizedFromTheBudgetAndZeroFilled) {
  search_test::SetUpOnce();
  EXPECT_EQ(pawn_table_bytes, 2u << 20);
  EXPECT_EQ(pawn_entries, (2u << 20) / sizeof(PawnEntry));
  EXPECT_EQ(sizeof(PawnEntry), 42 * 4u);
  // A pawnless position finds the all-zero entry of slot 0 and reads it as it is.
  const Table t = FromPlacement("4k3/8/8/8/8/8/8/R3K3", 0);
  EXPECT_EQ(t.pawn_key, 0u);
  EXPECT_EQ(t.ProbePawnHash(), &pawn_table[0]);
  EXPECT_EQ(t.ProbePawnHash()->score, 0);
}

TEST(PawnHash, HitReturnsTheStoredEntryWithoutLookingAtPawns) {
  const Table t = FromPlacement("4k3/pp6/8/8/8/8/3P4/4K3", 0);
  const PawnEntry* first = t.ProbePawnHash();
  const int before = t.Evaluate();
  // Same pawn_key, other pawns: the stored entry comes back unchanged.
  Table other = t;
  other.WPawns = square_mask[H2];
  const PawnEntry* again = other.ProbePawnHash();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->w_count[4], 1);
  EXPECT_EQ(again->w_count[8], 0);
  // The evaluation takes the score from the entry.
  PawnEntry* slot = &pawn_table[t.pawn_key % pawn_entries];
  ASSERT_EQ(slot, first);
  slot->score += 1000;
  EXPECT_EQ(t.Evaluate(), before + 1000);
  slot->score -= 1000;
  // A different key in the same slot evicts the entry.
  Table clash = t;
  clash.pawn_key = t.pawn_key + pawn_entries;
  clash.WPawns = square_mask[D2] | square_mask[E2];
  const PawnEntry* rebuilt = clash.ProbePawnHash();
  EXPECT_EQ(rebuilt, first);
  EXPECT_EQ(rebuilt->pawn_key, clash.pawn_key);
  EXPECT_EQ(rebuilt->w_count[5], 1);
}

TEST(PawnHash, SamePawnsWithOtherPiecesShareTheEntry) {
  const Table a = FromPlacement("r3k3/pp6/8/8/8/8/3P4/4K3", 0);
  const Table b = FromPlacement("4k3/pp6/8/8/8/2N5/3P4/Q3K3", 1);
  EXPECT_EQ(a.pawn_key, b.pawn_key);
  EXPECT_EQ(a.ProbePawnHash(), b.ProbePawnHash());
}

}  // namespace
