// "createbook": adds the games of a PGN file to the book files (written beside them, then renamed over).
//
// Two passes. The conversion pass copies the PGN text to "brivane.tmp", turning every tag section
// into the game's result letter ("w", "b" or "d" for 1-0, 0-1 and 1/2-1/2) and dropping '+' and
// 'x'. The replay pass reads that file word by word, replays each game from the start position
// (resolving short algebraic moves against the legal moves), and appends up to 25 plies of it in
// book notation to "bwhite" (White won), "bblack" (Black won) or both (drawn). A game's recording
// ends at its first word that is no legal move; the lines added are read at the next start.
//
// The books are rebuilt as "bwhite.new" and "bblack.new" (old content, then the new lines; for a
// book that is a symbolic link, beside the file the link names) and renamed over the old ones only
// when both are written whole: a run that is killed or fails leaves the old books as they were, and a
// failure is reported instead of "Done". A PGN file that is not text (a NUL byte in its first 4 KB)
// holds no games and changes nothing.
#pragma once

#include <string>

namespace brivane {

constexpr const char* BOOK_TMP_FILE = "brivane.tmp";
constexpr int BOOK_BUILD_PLIES = 25;   // plies recorded per game
constexpr int PGN_TAG_TEXT = 99;       // tag text kept between quotation marks
constexpr int PGN_WORD_CHARS = 199;    // longest word of brivane.tmp that is looked at

void CreateBook(const std::string& file);

}  // namespace brivane
