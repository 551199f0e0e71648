// The protocol's command loop and the "edit" sub-protocol.
#pragma once

#include "board/move_generation.h"
#include "board/table.h"

namespace brivane {

extern Table game_position;   // the game's position
extern MoveList game_list;    // legal moves of the game position, regenerated before every word

void CommandLoop();
void EditPosition();

}  // namespace brivane
