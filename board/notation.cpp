// Text forms of squares and moves, and the printers of moves, positions and move lists.
#include "board/notation.h"

#include <string>

#include "board/move_generation.h"
#include "board/table.h"
#include "common/output.h"

namespace brivane {

namespace {

// File letter and rank digit of every board square; rank 8 holds the low numbers.
constexpr SquareNames NameEachSquare() {
  // Cell 21 is the first named cell: 21 % 10 - 1 = 0 gives 'a' and 10 - 21 / 10 = 8 gives '8', so
  // a8; cell 98 gives h1.
  SquareNames names{};
  for (int s = 0; s < BOARD_CELLS; ++s) {
    const bool on = OnBoard(s);
    names.text[s][0] = on ? static_cast<char>('a' + s % 10 - 1) : ' ';
    names.text[s][1] = on ? static_cast<char>('0' + 10 - s / 10) : ' ';
    names.text[s][2] = '\0';
  }
  return names;
}

}  // namespace

constexpr SquareNames square_names = NameEachSquare();

// Names are exactly two characters, lower-case file then rank digit; anything else names no square.
int SquareFromName(const char* name) {
  if (name == nullptr || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8' || name[2] != '\0')
    return 0;
  // The inverse of square_names: "e4" gives 10 * (2 + 4) + 1 + 4 = 65, and cell 65 is named e4
  // again.
  return 10 * (2 + '8' - name[1]) + 1 + (name[0] - 'a');
}

namespace {

// An index outside the table prints as two blanks, the same width as any square name.
const char* NameOf(int square) { return square >= 0 && square < BOARD_CELLS ? square_names[square] : "  "; }

// The promotion letter, only for a code of the colour whose pawn goes from its seventh rank to its eighth.
const char* PromotionLetter(int from, int to, int posInfo) {
  // White promotes from a7..h7 into a8..h8 and Black from a2..h2 into a1..h1; both colours print a
  // lower-case letter.
  const bool white_move = to >= A8 && to <= H8 && from >= A7 && from <= H7;
  const bool black_move = to >= A1 && to <= H1 && from >= A2 && from <= H2;
  switch (posInfo) {
    case W_QUEEN: return white_move ? "q" : "";
    case W_ROOK: return white_move ? "r" : "";
    case W_BISHOP: return white_move ? "b" : "";
    case W_KNIGHT: return white_move ? "n" : "";
    case B_QUEEN: return black_move ? "q" : "";
    case B_ROOK: return black_move ? "r" : "";
    case B_BISHOP: return black_move ? "b" : "";
    case B_KNIGHT: return black_move ? "n" : "";
    default: return "";
  }
}

// Every token is two characters; nullptr marks a code with no token, which Print skips.
const char* PieceToken(int code) {
  switch (code) {
    case W_PAWN: return "P ";
    case W_KNIGHT: return "N ";
    case W_BISHOP: return "B ";
    case W_ROOK: return "R ";
    case W_QUEEN: return "Q ";
    case W_KING: return "K ";
    case B_PAWN: return "p ";
    case B_KNIGHT: return "n ";
    case B_BISHOP: return "b ";
    case B_ROOK: return "r ";
    case B_QUEEN: return "q ";
    case B_KING: return "k ";
    case EMPTY: return ". ";
    default: return nullptr;
  }
}

std::string BitboardText(uint64_t b) {
  // Character i shows bit i, so the string runs from bit 0 on the left to bit 63 on the right.
  std::string text(64, '0');
  for (int i = 0; i < 64; ++i)
    if (b >> i & 1) text[i] = '1';
  return text;
}

}  // namespace

std::string MoveText(int from, int to, int posInfo) {
  // e2 to e4 gives "e2e4 "; a white queen promotion from e7 to e8 gives "e7e8q ".
  return std::string(NameOf(from)) + NameOf(to) + PromotionLetter(from, to, posInfo) + " ";
}

void PrintMove(int from, int to, int posInfo) { PrintAndLog(MoveText(from, to, posInfo)); }

void Table::Print() const {
  PrintAndLog("\n");
  std::string line;
  int tokens = 0;
  for (int s = 0; s < BOARD_CELLS; ++s) {
    const char* token = PieceToken(Array[s]);
    // Only cells with a token count toward the line break after every eighth token.
    if (!token) continue;
    line += token;
    if (++tokens % 8 == 0) {
      PrintAndLog(line + "\n");
      line.clear();
    }
  }
  if (!line.empty()) PrintAndLog(line);
  for (int row = 0; row < MAN_ROWS; ++row)
    if (man_boards.board[row])
      PrintAndLog(std::string(man_boards.name[row]) + ": " + BitboardText(this->*man_boards.board[row]) + "\n");
  PrintAndLog("xywK= " + std::to_string(xywK) + "\n");
  PrintAndLog("xybK= " + std::to_string(xybK) + "\n");
  PrintAndLog("Kol_figur  is  " + std::to_string(Kol_figur) + "\n");
}

void MoveList::Print() const {
  // The count is clamped to 0..MAX_MOVES - 1, so an out-of-range count reads nothing past the
  // arrays.
  const int n = count < 0 ? 0 : (count > MAX_MOVES - 1 ? MAX_MOVES - 1 : count);
  std::string line;
  for (int i = 1; i <= n; ++i) {
    line += std::to_string(i) + ". " + MoveText(moves[i].posFrom, moves[i].posTo, moves[i].posInfo) + " ";
    if (i % 7 == 0) {
      PrintAndLog(line + "\n");
      line.clear();
    }
  }
  // The last partial line is printed even when empty, so the total always starts on its own line.
  PrintAndLog(line + "\n");
  PrintAndLog("All " + std::to_string(n) + " moves\n");
}

}  // namespace brivane
