/*
 * Storage for the game position and its legal-move list.
 */
#include "engine/game_position.h"

namespace brivane {

Table game_position;
MoveList game_list;

}  // namespace brivane
