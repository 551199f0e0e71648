// The game's position history, for threefold-repetition claims and the search's repetition test.
#pragma once

#include "board/types.h"

namespace brivane {

extern int game_positions[MAX_GAME_POSITIONS][BOARD_CELLS];
extern int game_sides[MAX_GAME_POSITIONS];
extern int game_ply;  // index of the last recorded entry, -1 when empty

void ClearGameHistory();
void PushGameHistory(int side, const int* board);
int IsThreefoldRepetition(int side, const int* board);
int IsRepetition(int side, const int* board);

}  // namespace brivane
