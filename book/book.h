// The opening book: the two book files in memory, the weighted choice and the book hint.
//
// A book file ("bwhite" for the games the engine plays as White, "bblack" for Black) holds one game
// per line as concatenated four-character moves from the start position ("e2e4e7e5g1f3"), no
// separators, promotion letters or results. Every line ends with a line feed (a CR before it is
// ignored); text after the last line feed is not part of the book. Only the first BOOK_LINES lines
// and the first BOOK_LINE_CHARS characters of each line (22 whole moves) are kept.
#pragma once

#include "board/types.h"

namespace brivane {

constexpr int BOOK_LINES = 2500;
constexpr int BOOK_LINE_SIZE = 100;   // a stored line holds at most 91 characters and a zero
constexpr int BOOK_LINE_CHARS = 91;
constexpr int BOOK_CANDIDATES = 47;

constexpr const char* BOOK_WHITE_FILE = "bwhite";
constexpr const char* BOOK_BLACK_FILE = "bblack";

// The two book files as loaded at start-up, one per process.
struct Books {
  char book_white[BOOK_LINES][BOOK_LINE_SIZE];
  char book_black[BOOK_LINES][BOOK_LINE_SIZE];
  int book_white_lines, book_black_lines;
};
extern Books books;

// The continuations of one game in one book, in order of first appearance: each move (posInfo always
// 0) and the number of lines continuing the game with it.
struct BookCandidates {
  Move book_candidates[BOOK_CANDIDATES];
  int book_weights[BOOK_CANDIDATES];
  int book_candidate_count = 0;
};

int LoadBooks();        // reads "bwhite" and "bblack"; 1 when both were read
// The game so far is game_moves, of which the first game_plies plies (four characters each) are
// compared with the book lines; side is the colour the engine plays (the book it plays from).
// A weighted random continuation of side's book, after printing the candidates; NO_MOVE when the book
// has none.
Move GetBookMove(int side, const char* game_moves, int game_plies);
// "Hint: " line with the first continuation in the other colour's book, if there is one.
void BookHint(int side, const char* game_moves, int game_plies);
// Raises the weight of (from, to) among candidates 0..last and returns 0, or returns 1 when the
// pair is new (the caller appends it).
int BookCountCandidate(BookCandidates& c, int last, int from, int to);

// Fills c from the lines of one book that continue game_moves after game_plies plies; returns the
// number of candidates (at most BOOK_CANDIDATES).
int CollectBookCandidates(const char (*book)[BOOK_LINE_SIZE], int lines, const char* game_moves, int game_plies,
                          BookCandidates* c);
// The weighted choice: index of the first of the first count candidates whose running weight sum
// reaches r (1 <= r <= total weight); GetBookMove draws r uniformly.
int ChooseBookCandidate(const BookCandidates& c, int count, int r);

}  // namespace brivane
