/*
 * Turns piece letters into piece codes, with upper case meaning White and a letter outside PNBRQK
 * giving 0. Promotion letters ignore case and take their colour from the caller, giving 0 unless
 * the kind passes the knight, bishop, rook or queen mask.
 */
#include "board/pieces.h"

#include <cctype>

namespace brivane {

int KindOfLetter(char letter) {
  switch (letter) {
    case 'P': return PAWN_KIND;
    case 'N': return KNIGHT_KIND;
    case 'B': return BISHOP_KIND;
    case 'R': return ROOK_KIND;
    case 'Q': return QUEEN_KIND;
    case 'K': return KING_KIND;
    default: return 0;
  }
}

int PieceCodeOfLetter(char letter) {
  const bool white = std::isupper(static_cast<unsigned char>(letter)) != 0;
  const int kind = KindOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  return kind ? CodeOfKind(kind, white) : 0;
}

int PromotionFromLetter(char letter, bool white) {
  const int kind = KindOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  return kind & (KNIGHT_KIND | BISHOP_KIND | ROOK_KIND | QUEEN_KIND) ? CodeOfKind(kind, white) : 0;
}

}  // namespace brivane
