// The opening book: the two book files in memory, the weighted choice and the book hint.
#pragma once

#include "board/types.h"

namespace brivane {

constexpr int BOOK_LINES = 2500;
constexpr int BOOK_LINE_SIZE = 100;   // a stored line holds at most 91 characters and a zero
constexpr int BOOK_LINE_CHARS = 91;
constexpr int BOOK_CANDIDATES = 47;

extern char book_white[BOOK_LINES][BOOK_LINE_SIZE];
extern char book_black[BOOK_LINES][BOOK_LINE_SIZE];
extern int book_white_lines, book_black_lines;
extern Move book_candidates[BOOK_CANDIDATES];
extern int book_weights[BOOK_CANDIDATES];
extern int out_of_book;  // 1 once the book is off until the next "new"

int LoadBooks();        // reads "bwhite" and "bblack"; 1 when both were read
Move GetBookMove();     // for root_side; sets out_of_book when the book has no continuation
void BookHint();        // "Hint: " line from the other colour's book
int BookCountCandidate(int last, int from, int to);

}  // namespace brivane
