#include "engine/game.h"

namespace brivane {

Game game;

}  // namespace brivane
