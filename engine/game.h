// The game, one per process: its record and clock state, its position and that position's legal
// moves, the positions it has passed through, and whether the search under way is only "analyze".
#pragma once

#include "board/game_history.h"
#include "board/move_generation.h"
#include "board/table.h"
#include "engine/game_record.h"

namespace brivane {

struct Game {
  GameRecord record = START_RECORD;
  Table position;
  MoveList legal_moves;  // of the position, regenerated before every word
  GameHistory history;
  // "analyze": the move searched is not played, so it is neither claimed nor recorded in the history.
  bool analysing = false;
};

extern Game game;

}  // namespace brivane
