#include "board/fen.h"

#include <sstream>
#include <vector>

#include "board/keys.h"
#include "board/notation.h"
#include "board/pieces.h"
#include "board/placement.h"
#include "board/position_check.h"

namespace brivane {

int CastleRightOfLetter(char letter) {
  switch (letter) {
    case 'K': return WHITE_OO;
    case 'Q': return WHITE_OOO;
    case 'k': return BLACK_OO;
    case 'q': return BLACK_OOO;
    default: return 0;
  }
}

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

const char* ReadCastling(const std::string& field, Table* pos) {
  if (field == "-") return nullptr;
  for (char c : field) {
    const int right = CastleRightOfLetter(c);
    if (!right) return "a castling field other than - or letters of KQkq";
    if (pos->castle_rights & right) return "a castling letter given twice";
    pos->castle_rights |= right;
  }
  if (pos->castle_rights & ~CastleRightsFromBoard(*pos)) return "a castling right without its king and rook";
  return nullptr;
}

const char* ReadEnPassant(const std::string& field, Table* pos) {
  if (field == "-") return nullptr;
  const int passed = field.size() == 2 ? SquareFromName(field.c_str()) : NO_SQUARE;
  if (passed == NO_SQUARE) return "an en-passant field that is no square";
  const bool white_to_move = pos->side == 0;
  const int pawn_square = PawnSquareOfPassed(passed);
  // Rank 6 with White to move (a Black pawn passed it), rank 3 with Black.
  if (pawn_square == NO_SQUARE || (pawn_square > passed) != white_to_move)
    return "an en-passant square on the wrong rank";
  if (!PawnHasJustDoubleStepped(*pos, pawn_square))
    return "an en-passant square with no pawn that has just passed it";
  pos->ep_flag = 1;
  pos->ep_square = pawn_square;
  return nullptr;
}

}  // namespace

const char* ReadFen(const std::string& fen, FenPosition* out) {
  std::istringstream in(fen);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  if (fields.size() != 6) return "not six fields";

  FenPosition read{BlankTable(), 0, 1};
  Table& pos = read.position;
  if (const char* fault = ReadMen(fields[0], &pos)) return fault;
  if (fields[1] != "w" && fields[1] != "b") return "a side to move other than w or b";
  pos.side = fields[1] == "b" ? 1 : 0;
  if (const char* fault = ReadCastling(fields[2], &pos)) return fault;
  if (const char* fault = ReadEnPassant(fields[3], &pos)) return fault;
  if (!ReadCounter(fields[4], &read.half_moves)) return "a half-move clock that is no number";
  if (!ReadCounter(fields[5], &read.move_number) || read.move_number < 1) return "a move number that is no number";
  SetKeysInFull(&pos);
  *out = read;
  return nullptr;
}

Table PositionFromFen(const std::string& fen) {
  Table t = BlankTable();
  const PlacementRead read = ReadPlacement(fen, fen.size(), &t);
  std::istringstream rest(fen.substr(read.stop));
  std::string side = "w", castling = "-", ep = "-";
  rest >> side >> castling >> ep;
  t.side = side == "b" ? 1 : 0;
  for (char c : castling) t.castle_rights |= CastleRightOfLetter(c);
  const int pawn_square = PawnSquareOfPassed(SquareFromName(ep.c_str()));
  if (pawn_square != NO_SQUARE) {
    t.ep_flag = 1;
    t.ep_square = pawn_square;
  }
  SetKeysInFull(&t);
  return t;
}

}  // namespace brivane
