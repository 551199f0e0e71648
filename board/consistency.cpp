// The Table consistency check: everything rebuilt from the mailbox and compared.
#include "board/consistency.h"

#include "board/bitboards.h"
#include "board/keys.h"

namespace brivane {

namespace {

// Linear search over man_boards.code; any non-empty value on a board square that is not listed
// there fails the check.
bool IsManCode(int code) {
  for (int c : man_boards.code)
    if (code == c) return true;
  return false;
}

}  // namespace

std::string CheckConsistency(const Table& pos, bool check_keys) {
  int men = 0, white_kings = 0, black_kings = 0, white_king_square = -1, black_king_square = -1;
  for (int s = 0; s < BOARD_CELLS; ++s) {
    const int code = pos.Array[s];
    // Board squares are exactly the cells empty_board marks EMPTY; every other cell must hold
    // OFF_BOARD and nothing else.
    if (empty_board[s] != EMPTY) {
      if (code != OFF_BOARD) return "border cell " + std::to_string(s) + " holds " + std::to_string(code);
      continue;
    }
    if (code == EMPTY) continue;
    if (!IsManCode(code)) return "square " + std::to_string(s) + " holds unknown code " + std::to_string(code);
    ++men;
    // The counts catch a second king of a colour that would otherwise silently overwrite the
    // recorded square.
    if (code == W_KING) ++white_kings, white_king_square = s;
    if (code == B_KING) ++black_kings, black_king_square = s;
  }
  // Tested before the king squares, so the -1 starting values are never compared with xywK or
  // xybK.
  if (white_kings != 1 || black_kings != 1) return "not one king of each colour";
  if (pos.xywK != white_king_square) return "xywK is " + std::to_string(pos.xywK);
  if (pos.xybK != black_king_square) return "xybK is " + std::to_string(pos.xybK);
  if (pos.Kol_figur != men) return "Kol_figur is " + std::to_string(pos.Kol_figur) + ", board has " + std::to_string(men);
  for (int row = 0; row < MAN_ROWS; ++row) {
    if (!man_boards.board[row]) continue;
    uint64_t rebuilt = 0;
    for (int s = 0; s < BOARD_CELLS; ++s)
      if (pos.Array[s] == man_boards.code[row]) rebuilt |= square_mask[s];
    // The member pointer selects this row's bitboard in pos, which must equal the mask rebuilt
    // from Array bit for bit.
    if (pos.*man_boards.board[row] != rebuilt)
      return std::string(man_boards.name[row]) + " disagrees with the board";
  }
  if (check_keys) {
    // The keys are tested last because the full computation reads the bitboards and king squares
    // checked above.
    if (pos.hash_check != CalcHashCheck(pos)) return "hash_check differs from a full computation";
    if (pos.hash_index != CalcHashIndex(pos)) return "hash_index differs from a full computation";
    if (pos.pawn_key != CalcPawnKey(pos)) return "pawn_key differs from a full computation";
  }
  return "";
}

}  // namespace brivane
