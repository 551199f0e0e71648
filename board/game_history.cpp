// The positions of a game: boards, sides to move, castling rights and en-passant keys.
#include "board/game_history.h"

#include <cstring>
#include <initializer_list>

namespace brivane {

// Entries with these men and side to move; with kFull also these castling rights and en-passant
// keys.
template <bool kFull>
int GameHistory::CountOccurrences(int side, const int* board, int castle_rights, int en_passant,
                                  int en_passant_beside) const {
  int count = 0;
  for (int j = 0; j <= game_ply; ++j)
    if ((!kFull || (game_castles[j] == castle_rights && game_en_passant[j] == en_passant &&
                    game_en_passant_beside[j] == en_passant_beside)) &&
        game_sides[j] == side && std::memcmp(game_positions[j], board, sizeof game_positions[j]) == 0)
      ++count;
  return count;
}

void GameHistory::PushGameHistory(const Table& pos, int side) {
  if (game_ply + 1 >= MAX_GAME_POSITIONS) return;
  ++game_ply;
  game_sides[game_ply] = side;
  game_castles[game_ply] = pos.castle_rights;
  game_en_passant[game_ply] = LegalEnPassantTarget(pos, side);
  game_en_passant_beside[game_ply] = EnPassantSquareBeside(pos, side);
  std::memcpy(game_positions[game_ply], pos.Array, sizeof game_positions[game_ply]);
}

// A claim a GUI judges false loses the game: a position with other castling rights or another
// en-passant state is another position there, though the men stand the same.
int GameHistory::IsThreefoldRepetition(const Table& pos, int side) const {
  return CountOccurrences<true>(side, pos.Array, pos.castle_rights, LegalEnPassantTarget(pos, side),
                                EnPassantSquareBeside(pos, side)) >= 3
             ? 1
             : 0;
}

int GameHistory::IsRepetition(int side, const int* board) const {
  return CountOccurrences<false>(side, board, 0, 0, 0) >= 2 ? 1 : 0;
}

// The legal capture's target is the runners' square when a pawn beside can take without exposing its
// king.
int LegalEnPassantTarget(const Table& pos, int side) {
  const int target = EnPassantSquareBeside(pos, side);
  if (target == 0 || pos.Array[target] != EMPTY) return 0;
  const int pawn = side == 0 ? W_PAWN : B_PAWN;
  for (int from : {pos.ep_square - 1, pos.ep_square + 1}) {
    if (pos.Array[from] != pawn) continue;
    Table after = pos;
    after.MakeMove(from, target, 0);
    if (!after.InCheck(side)) return target;
  }
  return 0;
}

int EnPassantSquareBeside(const Table& pos, int side) {
  if (pos.ep_flag != 1 || !OnBoard(pos.ep_square)) return 0;
  const bool white = side == 0;
  if (pos.Array[pos.ep_square] != (white ? B_PAWN : W_PAWN)) return 0;
  const int pawn = white ? W_PAWN : B_PAWN;
  if (pos.Array[pos.ep_square - 1] != pawn && pos.Array[pos.ep_square + 1] != pawn) return 0;
  return pos.ep_square + (white ? -10 : 10);
}

}  // namespace brivane
