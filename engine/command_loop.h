// The protocol's command loop and the "edit" sub-protocol.
#pragma once

#include <cstddef>
#include <string>

#include "engine/game.h"

namespace brivane {

constexpr std::size_t MAX_FILE_NAME = 199;  // file-name arguments are cut to this many characters
constexpr std::size_t MAX_ARG_WORD = 51;    // the "protover" version word and the "level" base word
constexpr std::size_t MAX_EDIT_WORD = 49;   // sub-words of "edit"

// "new": the start position and the start-up game and clock state. Start-up begins its game with it
// too, so the start position counts for the claims from the first move on.
void NewGame();
// Start-up: the make-move error dump prints the engine's search state.
void InitEngineSearch();
void CommandLoop();
void EditPosition();

}  // namespace brivane
