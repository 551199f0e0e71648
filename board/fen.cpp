#include "board/fen.h"

#include "board/keys.h"
#include "board/notation.h"
#include "board/pieces.h"
#include "board/placement.h"
#include "board/position_check.h"
#include "common/words.h"

namespace brivane {

int SideOfLetter(char letter) { return letter == 'w' ? 0 : letter == 'b' ? 1 : NO_SIDE; }

int CastleRightOfLetter(char letter) {
  switch (letter) {
    case 'K': return WHITE_OO;
    case 'Q': return WHITE_OOO;
    case 'k': return BLACK_OO;
    case 'q': return BLACK_OOO;
    default: return 0;
  }
}

std::vector<std::string> SplitFields(const std::string& text, std::size_t from, std::size_t end, bool space_only) {
  if (end > text.size()) end = text.size();
  std::vector<std::string> fields;
  std::string field;
  for (std::size_t i = from; i < end; ++i) {
    const char c = text[i];
    if (space_only ? c != ' ' : !IsBlank(c)) {
      field += c;
    } else if (!field.empty()) {
      fields.push_back(field);
      field.clear();
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

namespace {

// The square a pawn that has double-stepped over passed stands on: the square behind a rank-6 square
// (a Black pawn) or in front of a rank-3 one (a White pawn); NO_SQUARE for any other square.
int PawnSquareOfPassed(int passed) {
  if (passed >= A6 && passed <= H6) return passed + 10;
  if (passed >= A3 && passed <= H3) return passed - 10;
  return NO_SQUARE;
}

bool PawnHasJustDoubleStepped(const Table& pos, int pawn_square) {
  const bool white_to_move = pos.side == 0;
  const int fourth_rank = white_to_move ? A5 : A4;
  if (pawn_square < fourth_rank || pawn_square > fourth_rank + 7) return false;
  const int back = white_to_move ? -10 : 10;  // towards the pawn's start square
  return pos.Array[pawn_square] == (white_to_move ? B_PAWN : W_PAWN) && pos.Array[pawn_square + back] == EMPTY &&
         pos.Array[pawn_square + 2 * back] == EMPTY;
}

}  // namespace

int JustDoubleSteppedPawn(const Table& pos, int named, EnPassantName naming) {
  const int pawn_square = PawnSquareOfPassed(named);
  if (pawn_square != NO_SQUARE && PawnHasJustDoubleStepped(pos, pawn_square)) return pawn_square;
  if (naming == EnPassantName::kPassedOrPawnSquare && PawnHasJustDoubleStepped(pos, named)) {
    // The EPD files are read by looking for the pawn one step on from the square named, the way a
    // pawn that passed it went; so a named pawn with a pawn of its colour right in front of it is
    // taken to be that one, which cannot have just double-stepped.
    const int ahead = pos.side == 0 ? 10 : -10;
    if (pos.Array[named + ahead] != pos.Array[named]) return named;
  }
  return NO_SQUARE;
}

namespace {

// Decimal digits only, no sign; values too large for a counter are held at a ceiling no game reaches.
bool ReadCounter(const std::string& field, int* value) {
  if (field.empty() || field.size() > 9) return false;
  int v = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

const char* ReadMen(const std::string& placement, Table* pos) {
  int rank = 0, file = 0;
  for (char c : placement) {
    if (c == '/') {
      if (file != 8) return "a rank that is not eight squares long";
      if (++rank > 7) return "more than eight ranks";
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return "a rank that is not eight squares long";
    } else if (const int code = PieceCodeOfLetter(c)) {
      if (file > 7) return "a rank that is not eight squares long";
      pos->PutMan(A8 + 10 * rank + file, code);
      ++file;
    } else {
      return "a letter that names no man";
    }
  }
  if (rank != 7) return "fewer than eight ranks";
  if (file != 8) return "a rank that is not eight squares long";
  return nullptr;
}

// The side, castling and en-passant fields are read checked by "setboard" (anything but a well-formed
// field that the board backs is a fault) and trusted by the tests and benches (what reads is taken,
// the rest passed over; an absent field is empty).
enum class Check { kChecked, kTrusted };

const char* ReadSide(const std::string& field, Check check, Table* pos) {
  const int side = field.size() == 1 ? SideOfLetter(field[0]) : NO_SIDE;
  if (side == NO_SIDE && check == Check::kChecked) return "a side to move other than w or b";
  pos->side = side == 1 ? 1 : 0;
  return nullptr;
}

const char* ReadCastling(const std::string& field, Check check, Table* pos) {
  if (field == "-") return nullptr;
  for (char c : field) {
    const int right = CastleRightOfLetter(c);
    if (check == Check::kChecked) {
      if (!right) return "a castling field other than - or letters of KQkq";
      if (pos->castle_rights & right) return "a castling letter given twice";
    }
    pos->castle_rights |= right;
  }
  if (check == Check::kChecked && (pos->castle_rights & ~CastleRightsFromBoard(*pos)))
    return "a castling right without its king and rook";
  return nullptr;
}

const char* ReadEnPassant(const std::string& field, Check check, Table* pos) {
  if (field == "-") return nullptr;
  const int passed = SquareFromName(field.c_str());
  const int pawn_square = PawnSquareOfPassed(passed);
  if (check == Check::kChecked) {
    if (field.size() != 2 || passed == NO_SQUARE) return "an en-passant field that is no square";
    // Rank 6 with White to move (a Black pawn passed it), rank 3 with Black.
    if (pawn_square == NO_SQUARE || (pawn_square > passed) != (pos->side == 0))
      return "an en-passant square on the wrong rank";
    if (JustDoubleSteppedPawn(*pos, passed, EnPassantName::kPassedSquare) == NO_SQUARE)
      return "an en-passant square with no pawn that has just passed it";
  }
  // Trusted, a square of rank 3 or 6 stands for the pawn beyond it whatever the board holds.
  if (pawn_square != NO_SQUARE) {
    pos->ep_flag = 1;
    pos->ep_square = pawn_square;
  }
  return nullptr;
}

// fields: the side, castling and en-passant fields, in that order.
const char* ReadSideCastlingEnPassant(const std::string* fields, Check check, Table* pos) {
  if (const char* fault = ReadSide(fields[0], check, pos)) return fault;
  if (const char* fault = ReadCastling(fields[1], check, pos)) return fault;
  return ReadEnPassant(fields[2], check, pos);
}

}  // namespace

const char* ReadFen(const std::string& fen, FenPosition* out) {
  const std::vector<std::string> fields = SplitFields(fen, 0, fen.size());
  if (fields.size() != 6) return "not six fields";

  FenPosition read{BlankTable(), 0, 1};
  Table& pos = read.position;
  if (const char* fault = ReadMen(fields[0], &pos)) return fault;
  if (const char* fault = ReadSideCastlingEnPassant(&fields[1], Check::kChecked, &pos)) return fault;
  if (!ReadCounter(fields[4], &read.half_moves)) return "a half-move clock that is no number";
  if (!ReadCounter(fields[5], &read.move_number) || read.move_number < 1) return "a move number that is no number";
  SetKeysInFull(&pos);
  *out = read;
  return nullptr;
}

Table PositionFromFen(const std::string& fen) {
  Table t = BlankTable();
  const PlacementRead read = ReadPlacement(fen, fen.size(), &t);
  std::vector<std::string> fields = SplitFields(fen, read.stop, fen.size());
  fields.resize(3);  // an absent field reads as empty; the move counters are not read
  ReadSideCastlingEnPassant(fields.data(), Check::kTrusted, &t);
  SetKeysInFull(&t);
  return t;
}

}  // namespace brivane
