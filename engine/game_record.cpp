/*
 * Keeps the game record's move text, move number and period count; PeriodMovesMade tests the clock
 * against the one NoteClockAtEngineMove saved.
 */
#include "engine/game_record.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "board/notation.h"

namespace brivane {

void GameRecord::AppendGameMove(int from, int to) {
  const std::size_t len = std::strlen(game_moves);
  // Four characters plus the terminator must fit: with len 4 and a size of 8, the move is refused.
  if (len + 4 >= GAME_MOVES_SIZE) return;
  const std::string text = MoveText(from, to, 0);  // "e2e4 "
  std::memcpy(game_moves + len, text.data(), 4);
  game_moves[len + 4] = '\0';
}

void GameRecord::CountGameMove(int mover) {
  if (mover != 0 && game_move_number < INT_MAX) ++game_move_number;
}

int GameRecord::PeriodMovesMade(int side) const {
  if (all_moves_game <= 0) return 0;
  const int made = (game_move_number - 1) % all_moves_game;
  if (made != 0 || game_move_number == 1 || clock_before_last_move < 0 || clock_side != side || !clock_given_since_move)
    return made;
  // The increment in seconds times 100 gives centiseconds. With 40 moves a period, move 41 and a
  // clock no higher than this returns 39.
  const int64_t refill_above = static_cast<int64_t>(clock_before_last_move) + static_cast<int64_t>(std::max(time_plus, 0)) * 100;
  return Time > refill_above ? 0 : all_moves_game - 1;
}

void GameRecord::NoteClockAtEngineMove(int side) {
  clock_before_last_move = Time;
  clock_side = side;
  clock_given_since_move = false;
}

}  // namespace brivane
