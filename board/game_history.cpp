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

// Entries with these men and side to move; with kRights also these castling rights.
template <bool kRights>
int CountOccurrences(int side, const int* board, int castle_rights) {
  int count = 0;
  for (int j = 0; j <= game_ply; ++j)
    if ((!kRights || game_castles[j] == castle_rights) && game_sides[j] == side &&
        std::memcmp(game_positions[j], board, sizeof game_positions[j]) == 0)
      ++count;
  return count;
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
  return CountOccurrences<true>(side, board, castle_rights) >= 3 ? 1 : 0;
}

int IsRepetition(int side, const int* board) { return CountOccurrences<false>(side, board, 0) >= 2 ? 1 : 0; }

}  // namespace brivane
