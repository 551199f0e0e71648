#include "book/create_book.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "board/move_generation.h"
#include "board/notation.h"
#include "board/pieces.h"
#include "board/table.h"
#include "book/book.h"
#include "common/output.h"
#include "common/regular_file.h"
#include "common/words.h"

namespace brivane {

namespace {

constexpr int BYTE_FF = 0xFF;  // ends the PGN text like the end of the file

// Reads a tag after its '[' up to ']', 0xFF or the end of the file. Only a quoted value that is a
// result counts; it writes the result letter and a blank. The text after the last quotation mark
// is kept up to PGN_TAG_TEXT characters; longer text is cut, and a cut text is never a result.
void ConvertTag(FILE* in, FILE* tmp) {
  char text[PGN_TAG_TEXT];
  int length = 0;
  for (;;) {
    const int c = std::fgetc(in);
    if (c == EOF || c == ']' || c == BYTE_FF) return;
    if (c == '"') {
      length = 0;
    } else if (length < PGN_TAG_TEXT) {
      text[length++] = static_cast<char>(c);
    } else {
      continue;
    }
    if (length == 3 && std::memcmp(text, "1-0", 3) == 0) std::fputs("w ", tmp);
    if (length == 3 && std::memcmp(text, "0-1", 3) == 0) std::fputs("b ", tmp);
    if (length == 7 && std::memcmp(text, "1/2-1/2", 7) == 0) std::fputs("d ", tmp);
  }
}

// First pass: the PGN text as one line per game, tags reduced to result letters.
void ConvertPgn(FILE* in, FILE* tmp) {
  bool text_since_tag = false;  // something other than a line-feed blank written since the last tag
  for (;;) {
    const int c = GetTextByte(in);
    if (c == EOF || c == BYTE_FF) return;
    if (c == '+' || c == 'x') continue;
    if (c == '\n') {
      std::fputc(' ', tmp);
    } else if (c == '[') {
      if (text_since_tag) std::fputc('\n', tmp);
      text_since_tag = false;
      ConvertTag(in, tmp);
    } else {
      std::fputc(c, tmp);
      text_since_tag = true;
    }
  }
}

// Next word of brivane.tmp. Keeps at most PGN_WORD_CHARS characters; *too_long tells of a longer
// word, which the replay passes over. False at the end of the file.
bool ReadTmpWord(FILE* f, char* word, int* length, bool* too_long) {
  int c;
  do {
    c = std::fgetc(f);
  } while (c != EOF && IsBlank(static_cast<char>(c)));
  if (c == EOF) return false;
  *length = 0;
  *too_long = false;
  for (; c != EOF && !IsBlank(static_cast<char>(c)); c = std::fgetc(f)) {
    if (*length < PGN_WORD_CHARS) {
      word[(*length)++] = static_cast<char>(c);
    } else {
      *too_long = true;
    }
  }
  word[*length] = '\0';
  return true;
}

// The kind a piece letter of short notation names; pawns are named by no letter there.
int KindOfPieceLetter(char c) { return c == 'P' ? 0 : KindOfLetter(c); }

char FileLetter(int square) { return static_cast<char>('a' + square % 10 - 1); }
char RankDigit(int square) { return static_cast<char>('0' + 10 - square / 10); }

bool NamesSquare(int square, const char* text) {
  return square_names[square][0] == text[0] && square_names[square][1] == text[1];
}

// The replay pass's state: its own board and legal-move list and the files written.
struct Replay {
  Table board;
  MoveList list;
  int result = 0;    // 1 White won, -1 Black won, 0 drawn
  int skipping = 0;  // 1: pass over the rest of the game until the next "1."
  int plies = 0;
  int started = 0;
  FILE* white = nullptr;
  FILE* black = nullptr;

  void Write(const char* text) {
    const bool to_white = result >= 0 && white;
    if (to_white) std::fputs(text, white);
    // Books that are one file (both links to it) take a drawn game's line once.
    if (result <= 0 && black && !(to_white && black == white)) std::fputs(text, black);
  }

  void GenerateLegal() {
    board.GenLegalMoves(board.side, &list);
  }

  void NewGame() {
    board.SetStartPosition();
    GenerateLegal();
    plies = 0;
  }

  // Records the move, plays it and brings the list up to the new side to move.
  void Play(int from, int to, int posInfo) {
    char text[5] = {FileLetter(from), RankDigit(from), FileLetter(to), RankDigit(to), '\0'};
    Write(text);
    board.MakeMove(from, to, posInfo);
    board.side ^= 1;
    GenerateLegal();
    if (++plies >= BOOK_BUILD_PLIES) skipping = 1;
  }

  // Index of the first legal move that fits a short algebraic word of 2 to 4 characters, or 0.
  int Resolve(const char* word, int length) const {
    for (int i = 1; i <= list.count; ++i) {
      const Move& m = list.moves[i];
      const int kind = KindBit(board.Array[m.posFrom]);
      bool fits = false;
      if (length == 2) {
        fits = kind == PAWN_KIND && NamesSquare(m.posTo, word);
      } else if (length == 3) {
        const int wanted = KindOfPieceLetter(word[0]);
        const bool piece = wanted != 0 && kind == wanted;
        const bool pawn = word[0] >= 'a' && word[0] <= 'h' && kind == PAWN_KIND && FileLetter(m.posFrom) == word[0];
        fits = (piece || pawn) && NamesSquare(m.posTo, word + 1);
      } else if (length == 4) {
        const int wanted = KindOfPieceLetter(word[0]);
        const bool from_hint = (word[1] >= 'a' && word[1] <= 'h' && FileLetter(m.posFrom) == word[1]) ||
                               (word[1] >= '1' && word[1] <= '8' && RankDigit(m.posFrom) == word[1]);
        fits = wanted != 0 && kind == wanted && from_hint && NamesSquare(m.posTo, word + 2);
      }
      if (fits) return i;
    }
    return 0;
  }

  void Word(const char* word, int length, bool too_long) {
    if (!too_long && length == 1) {
      const char c = static_cast<char>(word[0] | 0x20);
      if (c == 'w') result = 1;
      if (c == 'b') result = -1;
      if (c == 'd') result = 0;
    }
    const bool move_one = !too_long && length == 2 && word[0] == '1' && word[1] == '.';
    if (skipping && !move_one) return;
    if (move_one && started) {
      skipping = 0;
      Write("\n");
      NewGame();
      return;
    }
    started = 1;
    if (too_long || word[length - 1] == '.') return;
    const bool white_to_move = board.side == 0;
    if ((length == 3 && std::memcmp(word, "O-O", 3) == 0) || (length == 5 && std::memcmp(word, "O-O-O", 5) == 0)) {
      const int from = white_to_move ? E1 : E8;
      const int to = length == 3 ? (white_to_move ? G1 : G8) : (white_to_move ? C1 : C8);
      // Only when the castling move is legal here. A board that no longer follows the game (after a
      // word that was passed over) may have no king on e1/e8; making the move anyway would hand
      // MakeMove a square without its man, so such a word ends the game's recording instead.
      if (list.Find(from, to)) {
        Play(from, to, 0);
      } else {
        skipping = 1;
      }
      return;
    }
    if (length < 2 || length > 4) return;  // passed over: no move, the game goes on
    const int i = Resolve(word, length);
    if (i == 0) {
      skipping = 1;
      return;
    }
    Play(list.moves[i].posFrom, list.moves[i].posTo, list.moves[i].posInfo);
  }
};

}  // namespace

namespace {

std::string Reason() { return FileErrorText(errno); }

// A PGN file holds text; a NUL byte near its start says it is something else (a program, an image,
// UTF-16), which holds no games: the books are then left alone.
bool LooksLikeText(FILE* in) {
  char head[4096];
  const std::size_t n = std::fread(head, 1, sizeof head, in);
  const bool text = !std::ferror(in) && std::memchr(head, '\0', n) == nullptr;
  std::rewind(in);
  return text;
}

// The book being rebuilt beside the old one: "<file>.new" holds the old book (ended by a line end,
// so that a line cut short by an earlier failure is not glued to) and then the new lines. It replaces
// the old book only when both are complete, so a run that is stopped leaves the old books whole. For
// a book that is a symbolic link, <file> is the file the link names: the link stays, and the book it
// names gets the lines (a hard link is split off, as any rename splits it).
struct NewBook {
  const char* name = nullptr;
  std::string file;      // the book's own file: name, or the target of its links
  std::string new_name;  // file + ".new"
  FILE* out = nullptr;
  bool made = false;    // this run created new_name: only then is it removed again
  bool shared = false;  // the other book's file too: that book writes, closes and renames it
  mode_t mode = 0644;

  // False with a message when the old book cannot be read or the new one written. other: the book
  // opened before, whose file this one may be.
  bool Open(const char* book, const NewBook* other = nullptr) {
    name = book;
    // A book that is no regular file (a FIFO, a link to a device, a directory) is reported and left
    // as it is, never replaced.
    FILE* old = OpenRegularFile(book, "rb");
    if (!old && errno != ENOENT) return Fail("Can't read book: ", book);
    if (!FollowLinks(book, &file)) {
      const int err = errno;
      if (old) std::fclose(old);
      errno = err;
      return Fail("Can't read book: ", book);
    }
    new_name = file + ".new";
    struct stat st, theirs;
    if (other && other->out && stat(new_name.c_str(), &st) == 0 && fstat(fileno(other->out), &theirs) == 0 &&
        st.st_dev == theirs.st_dev && st.st_ino == theirs.st_ino) {
      // Both books name one file, already being rebuilt: opening it again would empty it.
      if (old) std::fclose(old);
      out = other->out;
      shared = true;
      return true;
    }
    if (old && fstat(fileno(old), &st) == 0) mode = st.st_mode & 07777;
    out = OpenRegularFile(new_name.c_str(), "wb");
    made = out != nullptr;
    if (!out) {
      const int err = errno;
      if (old) std::fclose(old);
      errno = err;
      return Fail("Can't write book: ", new_name.c_str());
    }
    if (!old) return true;
    char chunk[65536];
    std::size_t n = 0;
    int last = '\n';
    while ((n = std::fread(chunk, 1, sizeof chunk, old)) > 0) {
      last = static_cast<unsigned char>(chunk[n - 1]);
      if (std::fwrite(chunk, 1, n, out) != n) break;
    }
    const bool read_failed = std::ferror(old) != 0;
    std::fclose(old);
    if (read_failed) return Fail("Can't read book: ", book);
    if (last != '\n') std::fputc('\n', out);
    if (std::ferror(out)) return Fail("Can't write book: ", new_name.c_str());
    return true;
  }

  // Closes the new book; false with a message when any write to it failed.
  bool Close() {
    if (shared) return true;
    if (!out) return false;
    const bool written = std::ferror(out) == 0;
    const int write_err = errno;
    const bool closed = std::fclose(out) == 0;  // a full disk often shows only here
    out = nullptr;
    if (written && closed) {
      chmod(new_name.c_str(), mode);  // the old book's permissions; not worth failing over
      return true;
    }
    errno = written ? errno : write_err;
    return Fail("Can't write book: ", new_name.c_str());
  }

  void Discard() {
    if (shared) {
      out = nullptr;
      return;
    }
    if (out) std::fclose(out);
    out = nullptr;
    if (made) std::remove(new_name.c_str());
    made = false;
  }

  bool Fail(const char* what, const char* path) {
    PrintAndLog(std::string(what) + path + ": " + Reason() + "\n");
    return false;
  }
};

}  // namespace

void CreateBook(const std::string& file) {
  PrintAndLog("Creating BOOK!\n");
  FILE* pgn = OpenRegularFile(file.c_str(), "rb");  // a directory, a FIFO or a device holds no games
  if (!pgn) {
    PrintAndLog("Can't find PGN: " + file + "\n");
    return;
  }
  if (!LooksLikeText(pgn)) {
    std::fclose(pgn);
    PrintAndLog("Not a PGN text file: " + file + "\n");
    return;
  }
  FILE* tmp = OpenRegularFile(BOOK_TMP_FILE, "wb");
  if (!tmp) {
    std::fclose(pgn);
    PrintAndLog(std::string("Can't write TMP: ") + BOOK_TMP_FILE + "\n");
    return;
  }
  ConvertPgn(pgn, tmp);
  const bool read_failed = std::ferror(pgn) != 0;
  const int read_err = errno;
  std::fclose(pgn);
  const bool tmp_written = std::ferror(tmp) == 0;
  const bool tmp_closed = std::fclose(tmp) == 0;
  // Only this run reads brivane.tmp, right after writing it whole; one cut short is removed.
  if (read_failed) {
    std::remove(BOOK_TMP_FILE);
    PrintAndLog("Can't read PGN: " + file + ": " + std::strerror(read_err) + "\n");
    return;
  }
  if (!tmp_written || !tmp_closed) {
    std::remove(BOOK_TMP_FILE);
    PrintAndLog(std::string("Can't write TMP: ") + BOOK_TMP_FILE + "\n");
    return;
  }

  NewBook white, black;
  if (!white.Open(BOOK_WHITE_FILE) || !black.Open(BOOK_BLACK_FILE, &white)) {
    white.Discard();
    black.Discard();
    return;
  }
  const auto held = std::make_unique<Replay>();  // a board and a move list: kept off the stack
  Replay& replay = *held;
  replay.white = white.out;
  replay.black = black.out;
  tmp = OpenRegularFile(BOOK_TMP_FILE, "rb");
  bool replayed = tmp != nullptr;
  if (tmp) {
    replay.NewGame();
    char word[PGN_WORD_CHARS + 1];
    int length = 0;
    bool too_long = false;
    while (ReadTmpWord(tmp, word, &length, &too_long)) replay.Word(word, length, too_long);
    replayed = std::ferror(tmp) == 0;
    std::fclose(tmp);
  }
  if (!replayed) {
    white.Discard();
    black.Discard();
    PrintAndLog(std::string("Can't read TMP: ") + BOOK_TMP_FILE + "\n");
    return;
  }
  std::fputs("\n", white.out);
  if (!black.shared) std::fputs("\n", black.out);
  if (!white.Close() || !black.Close()) {
    white.Discard();
    black.Discard();
    return;
  }
  if (std::rename(white.new_name.c_str(), white.file.c_str()) != 0) {
    white.Fail("Can't replace book: ", BOOK_WHITE_FILE);
    white.Discard();
    black.Discard();
    return;
  }
  if (!black.shared && std::rename(black.new_name.c_str(), black.file.c_str()) != 0) {
    black.Fail("Can't replace book: ", BOOK_BLACK_FILE);
    black.Discard();
    return;
  }
  PrintAndLog("Done\n");
}

}  // namespace brivane
