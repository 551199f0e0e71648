// "createbook": appends the games of a PGN file to the book files.
#pragma once

#include <string>

namespace brivane {

constexpr const char* BOOK_TMP_FILE = "brivane.tmp";

void CreateBook(const std::string& file);

}  // namespace brivane
