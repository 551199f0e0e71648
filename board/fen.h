// The full six-field FEN of a set-up position ("setboard"): placement, side to move, castling rights,
// en-passant square, half-move clock and full-move number.
#pragma once

#include <string>

#include "board/table.h"

namespace brivane {

// The castling right of a FEN castling letter (K, Q, k, q), or 0.
int CastleRightOfLetter(char letter);
// The square a pawn that has double-stepped over passed stands on: the square behind a rank-6 square
// (a Black pawn) or in front of a rank-3 one (a White pawn); NO_SQUARE for any other square. The FEN
// names the square passed, the Table the pawn's.
int PawnSquareOfPassed(int passed);
// Whether a pawn of the side not to move can have just double-stepped to pawn_square: it stands
// there, on its fourth rank, and both the square it passed and the one it started from are empty.
// The rule of every reader that takes an en-passant square from outside.
bool PawnHasJustDoubleStepped(const Table& pos, int pawn_square);

struct FenPosition {
  Table position;   // men, side, castling rights, en-passant state and keys
  int half_moves;   // plies since the last pawn move or capture
  int move_number;  // the full-move number
};

// Reads fen strictly: exactly six blank-separated fields; eight ranks of eight squares of PNBRQK,
// pnbrqk and the digits 1 to 8; "w" or "b"; "-" or castling letters from KQkq, each once and each
// backed by its king and rook on their home squares; "-" or the square a pawn of the side not to
// move has just passed over (rank 6 with White to move, rank 3 with Black), empty, with that pawn in
// front of it and its start square behind it empty; a half-move clock of 0 or more and a move
// number of 1 or more. Returns nullptr and fills out, or the reason the text is no FEN and leaves
// out as it was. Whether the position is fit for play (the kings, the side not to move in check) is
// the caller's test, which must come before anything that looks at a king.
const char* ReadFen(const std::string& fen, FenPosition* out);

// A position from FEN as the tests and benches take one, trusting the text: the placement (men beyond
// the board's edge left out), the side, the castling letters and the en-passant square (one that is
// no square of rank 3 or 6 read as "-"); the move counters are ignored and nothing is checked. Keys
// computed in full.
Table PositionFromFen(const std::string& fen);

}  // namespace brivane
