#include "engine/game_record.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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

int PeriodMovesMade(int side) {
  if (game.all_moves_game <= 0) return 0;
  const int made = (game.game_move_number - 1) % game.all_moves_game;
  if (made != 0 || game.game_move_number == 1 || game.clock_before_last_move < 0 || game.clock_side != side ||
      !game.clock_given_since_move)
    return made;
  const int64_t refill_above =
      static_cast<int64_t>(game.clock_before_last_move) + static_cast<int64_t>(std::max(game.time_plus, 0)) * 100;
  return game.Time > refill_above ? 0 : game.all_moves_game - 1;
}

void NoteClockAtEngineMove(int side) {
  game.clock_before_last_move = game.Time;
  game.clock_side = side;
  game.clock_given_since_move = false;
}

}  // namespace brivane
