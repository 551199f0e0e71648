#include "engine/game_record.h"

#include <climits>
#include <cstring>

#include "board/notation.h"

namespace brivane {

GameRecord game = START_RECORD;

void AppendGameMove(int from, int to) {
  const std::size_t len = std::strlen(game.game_moves);
  if (len + 4 >= GAME_MOVES_SIZE) return;
  const std::string text = MoveText(from, to, 0);  // "e2e4 "
  std::memcpy(game.game_moves + len, text.data(), 4);
  game.game_moves[len + 4] = '\0';
}

void CountGameMove(int mover) {
  if (mover != 0 && game.game_move_number < INT_MAX) ++game.game_move_number;
}

int PeriodMovesMade() { return game.all_moves_game > 0 ? (game.game_move_number - 1) % game.all_moves_game : 0; }

}  // namespace brivane
