// Shared types and constants of the whole engine: piece codes, the 10x12 square numbering, the move
// triple, score constants and the sizes of every fixed array. Includes no project header.
#pragma once

#include <cstdint>

namespace brivane {

// Piece codes. White = 0x2000 | kind bit (bits 0..5); Black = 0x1000 | kind bit << 6 (bits 6..11).
constexpr int W_PAWN = 0x2001, W_KNIGHT = 0x2002, W_BISHOP = 0x2004, W_ROOK = 0x2008, W_QUEEN = 0x2010,
              W_KING = 0x2020;
constexpr int B_PAWN = 0x1040, B_KNIGHT = 0x1080, B_BISHOP = 0x1100, B_ROOK = 0x1200, B_QUEEN = 0x1400,
              B_KING = 0x1800;
constexpr int EMPTY = 0x4000;  // an empty board square
constexpr int OFF_BOARD = 0;   // a cell outside the 8x8 board
constexpr int WHITE_BIT = 0x2000, BLACK_BIT = 0x1000;

// Masks of kind sets; a code matches a mask when they share a bit (each matches one colour only).
constexpr int W_PAWN_OR_KING = 0x21, W_ROOK_OR_QUEEN = 0x18, W_BISHOP_OR_QUEEN = 0x14;
constexpr int B_PAWN_OR_KING = 0x840, B_ROOK_OR_QUEEN = 0x600, B_BISHOP_OR_QUEEN = 0x500;

constexpr int w_figure(int code) { return code & WHITE_BIT; }
constexpr int b_figure(int code) { return code & BLACK_BIT; }

// Squares: 10 x row + column; rows 2..9 are ranks 8..1, columns 1..8 files a..h.
enum Square : int {
  A8 = 21, B8, C8, D8, E8, F8, G8, H8,
  A7 = 31, B7, C7, D7, E7, F7, G7, H7,
  A6 = 41, B6, C6, D6, E6, F6, G6, H6,
  A5 = 51, B5, C5, D5, E5, F5, G5, H5,
  A4 = 61, B4, C4, D4, E4, F4, G4, H4,
  A3 = 71, B3, C3, D3, E3, F3, G3, H3,
  A2 = 81, B2, C2, D2, E2, F2, G2, H2,
  A1 = 91, B1, C1, D1, E1, F1, G1, H1,
};
constexpr int NO_SQUARE = 0;
constexpr int BOARD_CELLS = 120;

// Whether a cell of the 10x12 mailbox is one of the 64 board squares.
constexpr bool OnBoard(int s) { return s >= A8 && s <= H1 && s % 10 >= 1 && s % 10 <= 8; }
// Bit index of a board square in a bitboard (a8 = 0, h8 = 7, a1 = 56, h1 = 63) and back.
constexpr int BitOfSquare(int s) { return (s / 10 - 2) * 8 + (s % 10 - 1); }
// For b in 0..63, A8 + 10 * (b / 8) + b % 8 written as b plus two cells of padding a row: a shift
// and one address computation.
constexpr int SquareOfBit(int b) { return A8 + b + 2 * (b >> 3); }
// The square of the same file on the rank seen from the other side (e2 and e7).
constexpr int MirrorSquare(int s) { return 10 * (11 - s / 10) + s % 10; }

// Castling-right bits of Table::castle_rights.
constexpr int WHITE_OO = 1, WHITE_OOO = 2, BLACK_OO = 4, BLACK_OOO = 8;

// A move: from square, to square, and 0 or the full code of the piece a pawn promotes to.
struct Move {
  int posFrom;
  int posTo;
  int posInfo;
};
constexpr Move NO_MOVE = {0, 0, 0};

// Scores: centipawns for the side to move; a mate is MATE_SCORE less the distance in plies.
constexpr int MATE_SCORE = 600000;
constexpr int DRAW_SCORE = 0;

// Sizes of the fixed arrays.
constexpr int MAX_MOVES = 400;          // MoveList slots, used from 1 (399 moves)
constexpr int MAX_PLY = 70;             // rows of the principal-variation table
constexpr int MAX_GAME_POSITIONS = 500; // game position history
constexpr int GAME_MOVES_SIZE = 5000;   // game record text, fewer than this many characters

}  // namespace brivane
