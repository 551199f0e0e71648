// The protocol's command loop and the "edit" sub-protocol.
#pragma once

#include <cstddef>
#include <string>

#include "board/move_generation.h"
#include "board/table.h"

namespace brivane {

constexpr std::size_t MAX_FILE_NAME = 199;  // file-name arguments are cut to this many characters
constexpr std::size_t MAX_ARG_WORD = 51;    // the "protover" version word and the "level" base word
constexpr std::size_t MAX_EDIT_WORD = 49;   // sub-words of "edit"

extern Table game_position;   // the game's position
extern MoveList game_list;    // legal moves of the game position, regenerated before every word

void CommandLoop();
void EditPosition();

// Case-insensitive comparison of a word with a command word.
bool EqualNoCase(const std::string& word, const char* command);

}  // namespace brivane
