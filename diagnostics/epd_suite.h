// "epdtest" / "test": searches every position of an EPD file and checks the "bm" solutions.
#pragma once

#include <string>

#include "board/table.h"

namespace brivane {

constexpr int EPD_MAX_WORDS = 50;        // solution words kept per line; later words are ignored
constexpr int EPD_MAX_WORD_LENGTH = 49;  // stored characters kept per word; longer words never match
constexpr int EPD_MAX_POSITIONS = 9999;  // positions per run; the run stops after this many

// The solution words of one line in their stored form (see StoreSolutionWord).
struct EpdSolutions {
  int count;
  char words[EPD_MAX_WORDS][EPD_MAX_WORD_LENGTH + 1];
};

// Runs the test on the search state search: seconds per position, file the name of the EPD file.
// Returns the side to move of the last position read (the side the engine last searched for, which
// the book hint goes by), or -1.
int EpdTest(SearchState& search, int seconds, const std::string& file);

// The parts of one position, exported for the tests.

// Stored form of a solution word: only the file letters, the piece letters K Q R B N k q r n, the rank
// digits and "=" (written twice) are kept, in order; at most EPD_MAX_WORD_LENGTH characters.
// So exd8=Q+ becomes "ed8==Q", Nbxd7 "Nbd7", O-O "".
std::string StoreSolutionWord(const std::string& part);

// Splits everything after the first "bm " of the line at every blank into stored words.
void ReadSolutionWords(const std::string& line, EpdSolutions* solutions);

// Clears pos and sets it up from an EPD line: placement, side to move and en passant square; no castling rights.
// Squares beyond file h or rank 1 are ignored. Returns nullptr for a position that can be searched,
// else the reason why it cannot (the position is still set up as far as it was read).
const char* SetUpEpdPosition(const std::string& line, Table* pos);

// 1 when the stored word names move m in pos (the position before the move), else 0.
int SolutionMatches(const Table& pos, const Move& m, const char* word);

// 1 when any of the words names move m.
int IsSolution(const Table& pos, const Move& m, const EpdSolutions& solutions);

}  // namespace brivane
