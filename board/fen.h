// The full six-field FEN of a set-up position ("setboard"): placement, side to move, castling rights,
// en-passant square, half-move clock and full-move number; the FEN reader of the tests and benches;
// the readers of the fields after the placement that every reader of positions from text shares.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/table.h"

namespace brivane {

// The fields after the placement are read by four readers that differ on purpose in what they accept:
// "setboard" (ReadFen) refuses anything but a sound FEN, the tests and benches (PositionFromFen) trust
// the text, "perfttest" reads only the side and castling letters up to the first '-', and "epdtest"
// reads no castling rights and takes the first square name of its line as the en-passant square. Each
// field's letters and rules are read once, here.

// The side to move of a side letter: 0 for 'w', 1 for 'b', NO_SIDE for any other character.
constexpr int NO_SIDE = -1;
int SideOfLetter(char letter);
// The castling right of a FEN castling letter (K, Q, k, q), or 0.
int CastleRightOfLetter(char letter);

// The fields of text[from, end), split at blanks (any white space, or with space_only the space
// alone); a run of blanks is one separator.
std::vector<std::string> SplitFields(const std::string& text, std::size_t from, std::size_t end,
                                     bool space_only = false);

// How a text names the pawn that has just double-stepped, which the Table keeps by its own square: FEN
// by the square it passed over, the EPD files by that square or by the pawn's own.
enum class EnPassantName { kPassedSquare, kPassedOrPawnSquare };
// The square of the pawn that named stands for when it is a pawn of the side not to move that can have
// just double-stepped: it stands on its fourth rank, and both the square it passed and the one it
// started from are empty. NO_SQUARE when there is none: the generator trusts the en-passant square to
// hold such a pawn, so every reader that takes one from outside asks this.
int JustDoubleSteppedPawn(const Table& pos, int named, EnPassantName naming);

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
