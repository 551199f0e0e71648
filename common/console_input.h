// Standard input through the program's own buffer: the command loop reads blank-separated words from
// it, and the search's input test asks whether a word is waiting, either in this buffer or still in
// the pipe or terminal, without consuming anything.
#pragma once

#include <cstddef>
#include <string>

namespace brivane {

constexpr std::size_t MAX_WORD = 499;  // longer words are cut to this many characters

// Installs the SIGIO notification on standard input (where the descriptor supports it). Optional:
// without it the input test still works by polling.
void InitConsoleInput();

// Reads the next word (white space skipped; the word ends before the next white space), blocking until
// there is one. Characters past max_length are read and dropped. False at the end of input.
bool ReadWord(std::string& word, std::size_t max_length = MAX_WORD);

// Reads the rest of the current line (blanks before it skipped, the line feed consumed), blocking
// until the line is complete or input ends. Characters past max_length are read and dropped. False
// when input ended before any character.
bool ReadRestOfLine(std::string& line, std::size_t max_length = MAX_WORD);

// Reads a decimal integer with an optional sign as scanf("%d") does: white space skipped, then the
// longest prefix that forms a number; the rest of that word stays for the next read. On a word that
// does not start with a number, value is left unchanged, the word is consumed and false is returned.
// Values beyond the int range are clamped.
bool ReadInt(int& value);

// True when a word (non-blank character) is waiting, or standard input has ended. Never blocks and
// never consumes: bytes that arrived are moved into the buffer, where ReadWord finds them.
bool InputWaiting();

// Cheap hint for the per-node input test: true when InputWaiting() may be true (a signal arrived since
// the last check, or the buffer holds a word). False negatives are possible where SIGIO is not
// delivered (regular files), so callers also call InputWaiting() now and then.
bool InputMaybeWaiting();

// For tests: feed text as if it had been read from standard input.
void InjectInputForTest(const std::string& text);

}  // namespace brivane
