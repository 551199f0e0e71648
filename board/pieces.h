// The men: kind bits, colours and letters, in one place for every reader and writer of positions.
#pragma once

#include "board/types.h"

namespace brivane {

// Kind bits regardless of colour (a White code holds them in bits 0..5, a Black one in bits 6..11).
constexpr int PAWN_KIND = 1, KNIGHT_KIND = 2, BISHOP_KIND = 4, ROOK_KIND = 8, QUEEN_KIND = 16, KING_KIND = 32;

constexpr bool IsMan(int code) { return (code & (WHITE_BIT | BLACK_BIT)) != 0; }
constexpr int KindBit(int code) { return (code | code >> 6) & 0x3F; }  // 0 for an empty or off-board cell
constexpr int CodeOfKind(int kind_bit, bool white) { return white ? WHITE_BIT | kind_bit : BLACK_BIT | kind_bit << 6; }
// The same man in the other colour; cells without a man stay as they are.
constexpr int OtherColour(int code) { return IsMan(code) ? CodeOfKind(KindBit(code), !(code & WHITE_BIT)) : code; }

// Kind bit of an upper-case letter P, N, B, R, Q or K; 0 for any other character.
int KindOfLetter(char letter);
// FEN letter (PNBRQK White, pnbrqk Black) to code; 0 otherwise.
int PieceCodeOfLetter(char letter);
// The promotion piece a letter q, r, b or n (either case) names, in the given colour; 0 otherwise.
int PromotionFromLetter(char letter, bool white);

}  // namespace brivane
