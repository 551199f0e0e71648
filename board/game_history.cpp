// The game's position history: boards and sides to move of the positions played so far.
#include "board/game_history.h"

#include <cstring>

namespace brivane {

int game_positions[MAX_GAME_POSITIONS][BOARD_CELLS];
int game_sides[MAX_GAME_POSITIONS];
int game_ply = -1;

namespace {

int CountOccurrences(int side, const int* board) {
  int count = 0;
  for (int j = 0; j <= game_ply; ++j)
    if (game_sides[j] == side && std::memcmp(game_positions[j], board, sizeof game_positions[j]) == 0) ++count;
  return count;
}

}  // namespace

void ClearGameHistory() { game_ply = -1; }

// A full history records nothing further: repetitions after the 500th position go unnoticed.
void PushGameHistory(int side, const int* board) {
  if (game_ply + 1 >= MAX_GAME_POSITIONS) return;
  ++game_ply;
  game_sides[game_ply] = side;
  std::memcpy(game_positions[game_ply], board, sizeof game_positions[game_ply]);
}

int IsThreefoldRepetition(int side, const int* board) { return CountOccurrences(side, board) >= 3 ? 1 : 0; }

int IsRepetition(int side, const int* board) { return CountOccurrences(side, board) >= 2 ? 1 : 0; }

}  // namespace brivane
