// The game's position history: boards, sides to move and castling rights of the positions played
// so far.
#include "board/game_history.h"

#include <cstring>

namespace brivane {

int game_positions[MAX_GAME_POSITIONS][BOARD_CELLS];
int game_sides[MAX_GAME_POSITIONS];
int game_castles[MAX_GAME_POSITIONS];
int game_ply = -1;

namespace {

bool SameEntry(int j, int side, const int* board) {
  return game_sides[j] == side && std::memcmp(game_positions[j], board, sizeof game_positions[j]) == 0;
}

}  // namespace

void ClearGameHistory() { game_ply = -1; }

// A full history records nothing further: repetitions after the 500th position go unnoticed.
void PushGameHistory(int side, const int* board, int castle_rights) {
  if (game_ply + 1 >= MAX_GAME_POSITIONS) return;
  ++game_ply;
  game_sides[game_ply] = side;
  game_castles[game_ply] = castle_rights;
  std::memcpy(game_positions[game_ply], board, sizeof game_positions[game_ply]);
}

// A claim a GUI judges false loses the game: a position with other castling rights is another
// position there, though the men stand the same.
int IsThreefoldRepetition(int side, const int* board, int castle_rights) {
  int count = 0;
  for (int j = 0; j <= game_ply; ++j)
    if (game_castles[j] == castle_rights && SameEntry(j, side, board)) ++count;
  return count >= 3 ? 1 : 0;
}

int IsRepetition(int side, const int* board) {
  int count = 0;
  for (int j = 0; j <= game_ply; ++j)
    if (SameEntry(j, side, board)) ++count;
  return count >= 2 ? 1 : 0;
}

}  // namespace brivane
