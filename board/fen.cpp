#include "board/fen.h"

#include <sstream>
#include <vector>

#include "board/keys.h"
#include "board/notation.h"
#include "board/pieces.h"
#include "board/placement.h"
#include "board/position_check.h"

namespace brivane {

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
    const int right = c == 'K' ? WHITE_OO : c == 'Q' ? WHITE_OOO : c == 'k' ? BLACK_OO : c == 'q' ? BLACK_OOO : 0;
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
  const bool rank_ok = white_to_move ? passed >= A6 && passed <= H6 : passed >= A3 && passed <= H3;
  if (!rank_ok) return "an en-passant square on the wrong rank";
  // The Table names the square the pawn stands on, the FEN the one it passed over.
  const int pawn_square = white_to_move ? passed + 10 : passed - 10;
  if (pos->Array[pawn_square] != (white_to_move ? B_PAWN : W_PAWN) || pos->Array[passed] != EMPTY)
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
  pos.hash_check = CalcHashCheck(pos);
  pos.hash_index = CalcHashIndex(pos);
  pos.pawn_key = CalcPawnKey(pos);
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
  for (char c : castling) {
    if (c == 'K') t.castle_rights |= WHITE_OO;
    if (c == 'Q') t.castle_rights |= WHITE_OOO;
    if (c == 'k') t.castle_rights |= BLACK_OO;
    if (c == 'q') t.castle_rights |= BLACK_OOO;
  }
  const int passed = SquareFromName(ep.c_str());
  if (passed >= A6 && passed <= H6) {
    t.ep_flag = 1;
    t.ep_square = passed + 10;
  } else if (passed >= A3 && passed <= H3) {
    t.ep_flag = 1;
    t.ep_square = passed - 10;
  }
  t.hash_check = CalcHashCheck(t);
  t.hash_index = CalcHashIndex(t);
  t.pawn_key = CalcPawnKey(t);
  return t;
}

}  // namespace brivane
