// The game's position history, for threefold-repetition claims and the search's repetition test.
#pragma once

#include "board/types.h"

namespace brivane {

extern int game_positions[MAX_GAME_POSITIONS][BOARD_CELLS];
extern int game_sides[MAX_GAME_POSITIONS];
extern int game_castles[MAX_GAME_POSITIONS];  // castling rights of each entry, for the claims
extern int game_ply;  // index of the last recorded entry, -1 when empty

void ClearGameHistory();
void PushGameHistory(int side, const int* board, int castle_rights);
// The claim's test: the same men, side to move and castling rights, as a GUI judges a claim.
int IsThreefoldRepetition(int side, const int* board, int castle_rights);
// The search's test: men and side to move only.
int IsRepetition(int side, const int* board);

}  // namespace brivane
