// The Table consistency check: everything rebuilt from the mailbox and compared.
#include "board/consistency.h"

#include "board/bitboards.h"
#include "board/keys.h"

namespace brivane {

namespace {

struct ManBoard {
  int code;
  const char* name;
  uint64_t Table::*board;
};

constexpr ManBoard man_boards[10] = {
    {W_PAWN, "WPawns", &Table::WPawns},   {W_KNIGHT, "WKnight", &Table::WKnight}, {W_BISHOP, "WBishop", &Table::WBishop},
    {W_ROOK, "WRook", &Table::WRook},     {W_QUEEN, "WQuins", &Table::WQuins},    {B_PAWN, "BPawns", &Table::BPawns},
    {B_KNIGHT, "BKnight", &Table::BKnight}, {B_BISHOP, "BBishop", &Table::BBishop}, {B_ROOK, "BRook", &Table::BRook},
    {B_QUEEN, "BQuins", &Table::BQuins},
};

bool IsManCode(int code) {
  if (code == W_KING || code == B_KING) return true;
  for (const ManBoard& mb : man_boards)
    if (code == mb.code) return true;
  return false;
}

}  // namespace

std::string CheckConsistency(const Table& pos, bool check_keys) {
  int men = 0, white_kings = 0, black_kings = 0, white_king_square = -1, black_king_square = -1;
  for (int s = 0; s < BOARD_CELLS; ++s) {
    const int code = pos.Array[s];
    if (empty_board[s] != EMPTY) {
      if (code != OFF_BOARD) return "border cell " + std::to_string(s) + " holds " + std::to_string(code);
      continue;
    }
    if (code == EMPTY) continue;
    if (!IsManCode(code)) return "square " + std::to_string(s) + " holds unknown code " + std::to_string(code);
    ++men;
    if (code == W_KING) ++white_kings, white_king_square = s;
    if (code == B_KING) ++black_kings, black_king_square = s;
  }
  if (white_kings != 1 || black_kings != 1) return "not one king of each colour";
  if (pos.xywK != white_king_square) return "xywK is " + std::to_string(pos.xywK);
  if (pos.xybK != black_king_square) return "xybK is " + std::to_string(pos.xybK);
  if (pos.Kol_figur != men) return "Kol_figur is " + std::to_string(pos.Kol_figur) + ", board has " + std::to_string(men);
  for (const ManBoard& mb : man_boards) {
    uint64_t rebuilt = 0;
    for (int s = 0; s < BOARD_CELLS; ++s)
      if (pos.Array[s] == mb.code) rebuilt |= square_mask[s];
    if (pos.*mb.board != rebuilt) return std::string(mb.name) + " disagrees with the board";
  }
  if (check_keys) {
    if (pos.hash_check != CalcHashCheck(pos)) return "hash_check differs from a full computation";
    if (pos.hash_index != CalcHashIndex(pos)) return "hash_index differs from a full computation";
    if (pos.pawn_key != CalcPawnKey(pos)) return "pawn_key differs from a full computation";
  }
  return "";
}

}  // namespace brivane
