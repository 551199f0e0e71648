// The game's position and its legal moves, owned by the command loop and played on by typed moves.
#pragma once

#include "board/move_generation.h"
#include "board/table.h"

namespace brivane {

extern Table game_position;   // the game's position
extern MoveList game_list;    // legal moves of the game position, regenerated before every word

}  // namespace brivane
