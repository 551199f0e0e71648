#include "book/book.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "board/notation.h"
#include "common/output.h"
#include "common/regular_file.h"

namespace brivane {

Books books;

namespace {

// Reads one opened book file into book, returns the number of complete lines. A line is cut at
// BOOK_LINE_CHARS characters; CR directly before LF is dropped so CR LF files read the same;
// characters after the last line feed are left out of the count and so never offered.
int ReadBookFile(FILE* f, char (*book)[BOOK_LINE_SIZE]) {
  int line = 0, column = 0;
  while (line < BOOK_LINES) {
    const int c = GetTextByte(f);
    if (c == EOF) break;
    if (c == '\n') {
      book[line][column] = '\0';
      ++line;
      column = 0;
    } else if (column < BOOK_LINE_CHARS) {
      book[line][column++] = static_cast<char>(c);
    } else {
      book[line][BOOK_LINE_CHARS] = '\0';
    }
  }
  if (line < BOOK_LINES) book[line][column] = '\0';  // an unfinished last line stays harmless
  return line;
}

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

int SquareAt(const char* text) {
  char name[3] = {text[0], text[1], '\0'};
  return SquareFromName(name);
}

}  // namespace

int LoadBooks() {
  // Anything but a regular file (a FIFO, a link to a device, a directory) counts as missing.
  FILE* white = OpenRegularFile(BOOK_WHITE_FILE, "rb");
  FILE* black = OpenRegularFile(BOOK_BLACK_FILE, "rb");
  books.book_white_lines = books.book_black_lines = 0;
  // Not the words "not found": xboard takes an engine line holding them for a failed start.
  if (!white) PrintAndLog("Book for white side is missing!\n");
  if (!black) PrintAndLog("Book for black side is missing!\n");
  if (!white || !black) {
    if (white) std::fclose(white);
    if (black) std::fclose(black);
    return 0;
  }

  books.book_white_lines = ReadBookFile(white, books.book_white);
  std::fclose(white);
  PrintAndLog("Loading white book...\n");
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  books.book_black_lines = ReadBookFile(black, books.book_black);
  std::fclose(black);
  PrintAndLog("Loading black book...\n");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  return 1;
}

int BookCountCandidate(BookCandidates& c, int last, int from, int to) {
  if (last >= BOOK_CANDIDATES) last = BOOK_CANDIDATES - 1;
  for (int i = 0; i <= last; ++i) {
    if (c.book_candidates[i].posFrom == from && c.book_candidates[i].posTo == to) {
      ++c.book_weights[i];
      return 0;
    }
  }
  return 1;
}

int CollectBookCandidates(const char (*book)[BOOK_LINE_SIZE], int lines, const char* game_moves, int game_plies,
                          BookCandidates* c) {
  int last = -1;
  const std::size_t prefix = game_plies > 0 ? 4 * static_cast<std::size_t>(game_plies) : 0;
  for (int i = 0; i < lines && i < BOOK_LINES; ++i) {
    if (last + 1 >= BOOK_CANDIDATES) break;
    const char* line = book[i];
    // strncmp stops at the first zero of either text, which is the "both end together" rule.
    if (prefix > 0 && std::strncmp(line, game_moves, prefix) != 0) continue;
    if (std::strlen(line) < prefix + 4) continue;
    const char* move = line + prefix;
    if (!IsFile(move[0]) || !IsRank(move[1]) || !IsFile(move[2]) || !IsRank(move[3])) continue;
    const int from = SquareAt(move), to = SquareAt(move + 2);
    if (BookCountCandidate(*c, last, from, to)) {
      ++last;
      c->book_candidates[last] = Move{from, to, 0};
      c->book_weights[last] = 1;
    }
  }
  c->book_candidate_count = last + 1;
  return c->book_candidate_count;
}

int ChooseBookCandidate(const BookCandidates& c, int count, int r) {
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    sum += c.book_weights[i];
    if (sum >= r) return i;
  }
  return count > 0 ? count - 1 : 0;
}

namespace {

int CollectFromBook(int book_side, const char* game_moves, int game_plies, BookCandidates* c) {
  return book_side == 0
             ? CollectBookCandidates(books.book_white, books.book_white_lines, game_moves, game_plies, c)
             : CollectBookCandidates(books.book_black, books.book_black_lines, game_moves, game_plies, c);
}

}  // namespace

Move GetBookMove(int side, const char* game_moves, int game_plies) {
  BookCandidates c;
  const int count = CollectFromBook(side, game_moves, game_plies, &c);
  if (count == 0) return NO_MOVE;
  int total = 0;
  for (int i = 0; i < count; ++i) {
    total += c.book_weights[i];
    PrintAndLog(std::to_string(i + 1) + " " + MoveText(c.book_candidates[i].posFrom, c.book_candidates[i].posTo, 0) +
                " " + std::to_string(c.book_weights[i]) + " \n");
  }
  const int r = (std::rand() & 0x7FFF) % total + 1;  // the classic 0..32767 range
  return c.book_candidates[ChooseBookCandidate(c, count, r)];
}

void BookHint(int side, const char* game_moves, int game_plies) {
  BookCandidates c;
  if (CollectFromBook(side ^ 1, game_moves, game_plies, &c) == 0) return;
  PrintAndLog("Hint: " + MoveText(c.book_candidates[0].posFrom, c.book_candidates[0].posTo, 0) + "\n");
}

}  // namespace brivane
