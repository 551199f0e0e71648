/*
 * Compares a word with a command word ignoring case, lowering each byte as an unsigned char.
 */
#include "common/words.h"

#include <cstring>

namespace brivane {

bool EqualNoCase(const std::string& word, const char* command) {
  const std::size_t n = std::strlen(command);
  // Lengths must be equal, so a prefix such as "qui" never matches "quit".
  if (word.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(word[i])) != std::tolower(static_cast<unsigned char>(command[i])))
      return false;
  return true;
}

}  // namespace brivane
