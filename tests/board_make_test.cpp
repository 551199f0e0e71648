// Making and taking back moves: every field restored, keys kept equal to a full computation.
#include <gtest/gtest.h>

#include <random>

#include "board/make_move.h"
#include "board_support.h"

namespace board_test {
namespace {

// Each test starts from SetUpBoardTest, so no state leaks in from another test.
class BoardMake : public ::testing::Test {
 protected:
  void SetUp() override { SetUpBoardTest(); }
};

// The positions hold castling rights for both sides, a set en passant square with Black to move,
// promotions and captures on promotion squares, and pieces giving check.
const char* const kPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/Pp2P3/2N2Q1p/1PPBBPPP/R3K2R b KQkq a3 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1",
    "1r2k2r/1P4P1/8/8/8/8/1p4p1/R3K1NR b KQk - 0 1",
};

// Every generated move of every kind, made with a record and taken back, restores the position field
// for field; the position after it is sound and equals the one MakeMove gives.
TEST_F(BoardMake, MakeThenUnmakeRestoresEveryField) {
  // Each position is tried with both sides to move, whatever its FEN says.
  for (const char* fen : kPositions) {
    for (int side = 0; side < 2; ++side) {
      Table start = FromFen(fen);
      // The side field is set to the mover. Make and unmake read it; for example, an invalid
      // promotion becomes a queen of t.side.
      start.side = side;
      // Evasions are generated even when the side is not in check, so every list the three
      // generators can give is exercised.
      for (Generator g : {kPseudo, kEvasions, kCaptures}) {
        MoveList list;
        if (g == kPseudo) start.GenMoves(side, &list);
        if (g == kEvasions) start.GenEvasions(side, &list);
        if (g == kCaptures) start.GenCaptures(side, &list);
        for (int i = 1; i <= list.count; ++i) {
          const Move m = list.moves[i];
          // Each move starts from a fresh copy, so one move's result cannot affect the next.
          Table t = start;
          UndoInfo undo;
          t.MakeMoveUndo(m.posFrom, m.posTo, m.posInfo, &undo);
          Table plain = start;
          plain.MakeMove(m.posFrom, m.posTo, m.posInfo);
          // MakeMoveUndo must change the board exactly as MakeMove does. The only difference is
          // that it also fills the record.
          EXPECT_EQ(TableDifference(t, plain), "") << fen << " " << MoveWord(m);
          // Neither make routine flips the side to move; the caller does that.
          EXPECT_EQ(t.side, side);
          // A king taken by a pseudo-legal move leaves no sound position to check.
          if (start.Array[m.posTo] != W_KING && start.Array[m.posTo] != B_KING) {
            EXPECT_EQ(CheckConsistency(t, true), "") << fen << " " << MoveWord(m);
          }
          // UnmakeMove works only from the record, and must give back the start position field for
          // field, keys included.
          t.UnmakeMove(&undo);
          EXPECT_EQ(TableDifference(t, start), "") << fen << " " << MoveWord(m);
        }
      }
    }
  }
}

// Random games: after each move the keys equal a full computation; taking all moves back in reverse
// order passes through the very same positions.
TEST_F(BoardMake, RandomGamesKeepKeysAndUnwind) {
  // A fixed seed keeps each failing game replayable.
  std::mt19937 rng(20240613);
  for (const char* fen : kPositions) {
    for (int game = 0; game < 20; ++game) {
      Table t = FromFen(fen);
      std::vector<Table> before;
      // One record is kept per ply, indexed by ply. There are as many records as plies allowed, so
      // no record is ever reused.
      std::vector<UndoInfo> undos(300);
      int plies = 0;
      for (; plies < 300; ++plies) {
        MoveList list;
        t.GenLegalMoves(t.side, &list);
        if (list.count == 0) break;
        const Move m = list.moves[1 + rng() % list.count];
        // The position is saved before its move, so before[p] is what unmaking ply p must give
        // back.
        before.push_back(t);
        t.MakeMoveUndo(m.posFrom, m.posTo, m.posInfo, &undos[plies]);
        // ASSERT stops the game at the first unsound position, before later moves hide the cause.
        ASSERT_EQ(CheckConsistency(t, true), "") << fen << " after " << MoveWord(m);
        t.side ^= 1;
      }
      // Plies are taken back last first. The side is flipped back before each unmake, which
      // mirrors the order used while playing.
      for (int p = plies - 1; p >= 0; --p) {
        t.side ^= 1;
        t.UnmakeMove(&undos[p]);
        ASSERT_EQ(TableDifference(t, before[p]), "") << fen << " ply " << p;
      }
    }
  }
}

// Keys depend only on where the men stand, not on the order of moves that placed them.
TEST_F(BoardMake, TranspositionsGiveTheSameKeys) {
  Table a = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  Table b = a;
  for (Move m : {Move{G1, F3, 0}, Move{G8, F6, 0}, Move{B1, C3, 0}, Move{B8, C6, 0}}) a.MakeMove(m.posFrom, m.posTo, 0);
  for (Move m : {Move{B1, C3, 0}, Move{B8, C6, 0}, Move{G1, F3, 0}, Move{G8, F6, 0}}) b.MakeMove(m.posFrom, m.posTo, 0);
  EXPECT_EQ(a.hash_check, b.hash_check);
  EXPECT_EQ(a.hash_index, b.hash_index);
  EXPECT_EQ(a.pawn_key, b.pawn_key);
  // A man there and back restores every key.
  Table c = FromFen("4k3/8/8/8/8/8/4P3/R3K3 w Q - 0 1");
  const Table c0 = c;
  // This rook round trip clears a castling right, yet only the keys are compared. The keys come
  // back unchanged while the rights do not.
  c.MakeMove(A1, A5, 0);
  c.MakeMove(A5, A1, 0);
  EXPECT_EQ(c.hash_check, c0.hash_check);
  EXPECT_EQ(c.hash_index, c0.hash_index);
  EXPECT_EQ(c.pawn_key, c0.pawn_key);
}

TEST_F(BoardMake, DoublePushAndEnPassant) {
  Table t = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  UndoInfo u;
  // A double push is recorded as a quiet move. ep_square holds the square the pawn lands on (E4),
  // not the square it passed over.
  t.MakeMoveUndo(E2, E4, 0, &u);
  EXPECT_EQ(u.kind, KIND_QUIET);
  EXPECT_EQ(t.ep_flag, 1);
  EXPECT_EQ(t.ep_square, E4);
  EXPECT_EQ(t.last_capture, 0);
  t.MakeMove(G8, F6, 0);
  // The next move clears the flag but leaves ep_square as it was.
  EXPECT_EQ(t.ep_flag, 0);
  EXPECT_EQ(t.ep_square, E4);
  // A double push sets the flag with no enemy pawn beside it, for either colour.
  t.MakeMove(H7, H5, 0);
  EXPECT_EQ(t.ep_flag, 1);
  EXPECT_EQ(t.ep_square, H5);

  // d7d5 lands beside the White pawn on e5, which gives the en passant capture e5d6.
  Table e = FromFen("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  e.MakeMove(D7, D5, 0);
  const Table before = e;
  e.MakeMoveUndo(E5, D6, 0, &u);
  // The man taken by en passant stands on d5, behind the target square d6, and that is the square
  // that is emptied.
  EXPECT_EQ(e.Array[D5], EMPTY);
  EXPECT_EQ(e.Array[D6], W_PAWN);
  // The pawn on d5 was Black's only pawn, so its bitboard drops to zero.
  EXPECT_EQ(e.BPawns, 0u);
  EXPECT_EQ(e.pawn_key, CalcPawnKey(e));
  EXPECT_EQ(e.hash_check, CalcHashCheck(e));
  EXPECT_EQ(e.Kol_figur, before.Kol_figur - 1);
  EXPECT_EQ(e.last_capture, 1);
  EXPECT_EQ(u.kind, KIND_CAPTURE);
  EXPECT_EQ(u.captured, B_PAWN);
  EXPECT_EQ(u.ep_capture, 1);
  // Unmaking puts the pawn back on d5 and leaves d6 empty again.
  e.UnmakeMove(&u);
  EXPECT_EQ(e.Array[D5], B_PAWN);
  EXPECT_EQ(e.Array[D6], EMPTY);
  EXPECT_EQ(TableDifference(e, before), "");
}

TEST_F(BoardMake, CastlingAndRights) {
  // Each case gives a move, the kind its record must carry, and the castle_rights value expected
  // after it.
  struct Case {
    const char* what;
    const char* fen;
    Move move;
    int kind, rights;
  };
  // The two White castlings and the king step share one rights value, so any king move clears both
  // of the mover's rights. Rook moves from h1 and a1 give two different values, so each corner
  // clears only its own right. The capture on a1 gives the same value as the rook leaving a1.
  const Case cases[] = {
      {"White O-O", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {E1, G1, 0}, KIND_WHITE_OO, 12},
      {"White O-O-O", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {E1, C1, 0}, KIND_WHITE_OOO, 12},
      {"Black O-O", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {E8, G8, 0}, KIND_BLACK_OO, 3},
      {"Black O-O-O", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {E8, C8, 0}, KIND_BLACK_OOO, 3},
      {"king step", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {E1, F1, 0}, KIND_QUIET, 12},
      {"rook from h1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {H1, H5, 0}, KIND_QUIET, 14},
      {"rook from a1", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {A1, A5, 0}, KIND_QUIET, 13},
      {"rook from a8", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {A8, A5, 0}, KIND_QUIET, 7},
      {"rook from h8", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {H8, H5, 0}, KIND_QUIET, 11},
      {"rook taken on h1", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {H8, H1, 0}, KIND_CAPTURE, 10},
      {"rook taken on a8", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {A1, A8, 0}, KIND_CAPTURE, 5},
      {"bishop takes the rook on a1", "r3k2r/8/8/8/8/8/1b6/R3K2R b KQkq - 0 1", {B2, A1, 0}, KIND_CAPTURE, 13},
  };
  // Each move must leave a sound position, and taking it back must restore the rights.
  for (const Case& c : cases) {
    Table t = FromFen(c.fen);
    const Table before = t;
    UndoInfo u;
    t.MakeMoveUndo(c.move.posFrom, c.move.posTo, 0, &u);
    EXPECT_EQ(u.kind, c.kind) << c.what;
    EXPECT_EQ(t.castle_rights, c.rights) << c.what;
    EXPECT_EQ(CheckConsistency(t, true), "") << c.what;
    t.UnmakeMove(&u);
    EXPECT_EQ(TableDifference(t, before), "") << c.what;
  }
  Table t = FromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  // Castling moves the rook as well: the king from e1 to g1 and the rook from h1 to f1. The king
  // square xywK follows the king.
  t.MakeMove(E1, G1, 0);
  EXPECT_EQ(t.Array[F1], W_ROOK);
  EXPECT_EQ(t.Array[G1], W_KING);
  EXPECT_EQ(t.Array[H1], EMPTY);
  EXPECT_EQ(t.Array[E1], EMPTY);
  EXPECT_EQ(t.xywK, G1);
  // The side is not flipped here. MakeMove moves whatever man stands on posFrom.
  t.MakeMove(E8, C8, 0);
  EXPECT_EQ(t.Array[D8], B_ROOK);
  EXPECT_EQ(t.Array[C8], B_KING);
  EXPECT_EQ(t.Array[A8], EMPTY);
  // Once both sides have castled, no right is left.
  EXPECT_EQ(t.castle_rights, 0);
}

// A move that breaks the contract (from an empty square or a border cell, to a border cell) changes
// nothing, and taking it back restores nothing but what was there.
TEST_F(BoardMake, MovesFromNoManChangeNothing) {
  // E4 is empty. Square 0, 10, 119 and 29 are border cells: 29 lies just past H8, since a8 is 21.
  const Move moves[] = {{E4, E5, 0}, {0, E4, 0}, {E2, 10, 0}, {E2, 119, 0}, {A1, 0, 0}, {H8, 29, 0}};
  for (const Move& m : moves) {
    Table t = FromFen("r3k2r/8/8/8/8/8/4P3/R3K2R w KQkq - 0 1");
    const Table before = t;
    UndoInfo u;
    t.MakeMoveUndo(m.posFrom, m.posTo, 0, &u);
    // A rejected move is recorded with KIND_NONE. Unmaking that record then changes nothing.
    EXPECT_EQ(u.kind, KIND_NONE) << m.posFrom << "-" << m.posTo;
    EXPECT_EQ(TableDifference(t, before), "") << m.posFrom << "-" << m.posTo;
    t.UnmakeMove(&u);
    EXPECT_EQ(TableDifference(t, before), "") << m.posFrom << "-" << m.posTo;
    t.MakeMove(m.posFrom, m.posTo, 0);
    EXPECT_EQ(TableDifference(t, before), "") << m.posFrom << "-" << m.posTo;
  }
}

TEST_F(BoardMake, Promotions) {
  Table t = FromFen("r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  const Table before = t;
  UndoInfo u;
  // Taking on the promotion square records both the man taken and the new piece in one record.
  t.MakeMoveUndo(B7, A8, W_QUEEN, &u);
  EXPECT_EQ(u.kind, KIND_PROMOTION_CAPTURE);
  EXPECT_EQ(u.captured, B_ROOK);
  EXPECT_EQ(u.promotion, W_QUEEN);
  EXPECT_EQ(t.Kol_figur, before.Kol_figur - 1);
  // The pawn's key entry is removed and the queen adds none, since the pawn key covers pawns only.
  EXPECT_EQ(t.pawn_key, 0u);  // the pawn left and nothing entered
  EXPECT_EQ(t.WQuins, square_mask[A8]);
  EXPECT_EQ(t.BRook, 0u);
  EXPECT_EQ(t.WPawns, 0u);
  EXPECT_EQ(t.last_capture, 1);
  EXPECT_EQ(CheckConsistency(t, true), "");
  t.UnmakeMove(&u);
  EXPECT_EQ(TableDifference(t, before), "");

  // Black underpromotion with no capture, recorded as KIND_PROMOTION.
  Table b = FromFen("4k3/8/8/8/8/8/6p1/4K3 b - - 0 1");
  const Table b0 = b;
  b.MakeMoveUndo(G2, G1, B_KNIGHT, &u);
  EXPECT_EQ(u.kind, KIND_PROMOTION);
  EXPECT_EQ(b.Array[G1], B_KNIGHT);
  EXPECT_EQ(b.BKnight, square_mask[G1]);
  EXPECT_EQ(CheckConsistency(b, true), "");
  b.UnmakeMove(&u);
  EXPECT_EQ(TableDifference(b, b0), "");

  // posInfo means nothing for other moves.
  Table q = FromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  // With a quiet push, a posInfo that names a queen still leaves a pawn on e3.
  q.MakeMove(E2, E3, W_QUEEN);
  EXPECT_EQ(q.Array[E3], W_PAWN);
  EXPECT_EQ(q.WQuins, 0u);
}

// A promotion without a valid piece is reported; the pawn becomes a queen so that the position stays
// sound, and taking the move back restores it.
TEST_F(BoardMake, InvalidPromotionCodes) {
  // first_line is the first line the move prints. It ends with the raw posInfo that was passed in.
  struct Case {
    const char* fen;
    Move move;
    const char* first_line;
  };
  // The cases pass no piece, a piece of the wrong colour, a king and a pawn, for both colours.
  const Case cases[] = {
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {B7, B8, 0}, "SUPER ERROR w_figure(posInfo)  == 0 pos Info: 0"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {B7, B8, B_QUEEN}, "SUPER ERROR w_figure(posInfo)  == 0 pos Info: 5120"},
      {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", {B2, B1, 0}, "SUPER ERROR b_figure(posInfo)  == 0 pos Info: 0"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {B7, B8, W_KING}, "ERRPR net takoi figuri pos Info: 8224"},
      {"4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", {B2, B1, B_PAWN}, "ERRPR net takoi figuri pos Info: 4160"},
  };
  for (const Case& c : cases) {
    Table t = FromFen(c.fen);
    const Table before = t;
    UndoInfo u;
    ::testing::internal::CaptureStdout();
    t.MakeMoveUndo(c.move.posFrom, c.move.posTo, c.move.posInfo, &u);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.substr(0, out.find('\n')), c.first_line);
    EXPECT_EQ(CheckConsistency(t, true), "") << c.first_line;
    // The fallback piece is a queen of the side to move, read from t.side and not from the pawn's
    // code.
    EXPECT_EQ(t.Array[c.move.posTo], t.side == 0 ? W_QUEEN : B_QUEEN);
    t.UnmakeMove(&u);
    EXPECT_EQ(TableDifference(t, before), "");
  }
}

TEST_F(BoardMake, PromotionDumpLayout) {
  Table t = FromFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  // The lambda captures nothing, so its record has to live in a static.
  static std::string hook_calls;
  hook_calls.clear();
  promotion_dump_search_state = [](bool white) { hook_calls += white ? "w" : "b"; };
  ::testing::internal::CaptureStdout();
  // A posInfo of zero on a promotion triggers the report and the hook.
  t.MakeMove(B7, B8, 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // The hook is cleared again, so later tests do not call it.
  promotion_dump_search_state = nullptr;
  // The hook runs once, with white true, for a White pawn.
  EXPECT_EQ(hook_calls, "w");
  // The report starts with the message, then the code now on posTo, then posTo and posFrom (b8 is
  // 22 and b7 is 32), then a blank line.
  const std::string head =
      "SUPER ERROR w_figure(posInfo)  == 0 pos Info: 0\nArray[posTo] =  16384\nposTo =  22\nposFrom =  32\n\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  // The board still shows the pawn on b7 while its bitboard has lost it.
  EXPECT_NE(out.find(". P . . . . . . \n"), std::string::npos);
  // The bitboard is printed as 64 binary digits.
  EXPECT_NE(out.find("WPawns: " + std::string(64, '0') + "\n"), std::string::npos);
  // The report ends with a line of 36 underscores.
  EXPECT_EQ(out.substr(out.size() - 37), std::string(36, '_') + "\n");
}

}  // namespace
}  // namespace board_test
