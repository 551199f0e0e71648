// Placeholder until the book is written.
#include "book/book.h"

namespace brivane {

char book_white[BOOK_LINES][BOOK_LINE_SIZE];
char book_black[BOOK_LINES][BOOK_LINE_SIZE];
int book_white_lines = 0, book_black_lines = 0;
Move book_candidates[BOOK_CANDIDATES];
int book_weights[BOOK_CANDIDATES];
int out_of_book = 0;

int LoadBooks() { return 0; }
Move GetBookMove() {
  out_of_book = 1;
  return NO_MOVE;
}
void BookHint() {}
int BookCountCandidate(int, int, int) { return 1; }

}  // namespace brivane
