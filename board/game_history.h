// The positions of one game, for threefold-repetition claims and the search's repetition test.
#pragma once

#include "board/table.h"
#include "board/types.h"

namespace brivane {

// A value: the game keeps one, and a search is handed the one whose positions it scores as draws when
// repeated.
struct GameHistory {
  int game_positions[MAX_GAME_POSITIONS][BOARD_CELLS];
  int game_sides[MAX_GAME_POSITIONS];
  int game_castles[MAX_GAME_POSITIONS];          // castling rights of each entry, for the claims
  int game_en_passant[MAX_GAME_POSITIONS];       // target of its legal en-passant capture, or 0
  int game_en_passant_beside[MAX_GAME_POSITIONS];  // its e.p. square as match runners key it, or 0
  int game_ply = -1;  // index of the last recorded entry, -1 when empty

  void ClearGameHistory() { game_ply = -1; }
  // Records pos with side to move (a caller that has not flipped pos.side yet passes the new side).
  // A full history records nothing further: repetitions after the 500th position go unnoticed.
  void PushGameHistory(const Table& pos, int side);
  // The claim's test: the same men, side to move and castling rights, and the same en-passant state
  // by both keys that judges use: the legal capture (the rules of chess) and the e.p. square wherever
  // an enemy pawn stands beside the pawn that has just double-stepped (cutechess). A position counts
  // again only when it is the same under both, so a claim holds for every judge.
  int IsThreefoldRepetition(const Table& pos, int side) const;
  // The search's test: men and side to move only.
  int IsRepetition(int side, const int* board) const;

 private:
  template <bool kFull>
  int CountOccurrences(int side, const int* board, int castle_rights, int en_passant, int en_passant_beside) const;
};

// The square a pawn of side can take en passant on legally in pos, or 0 when there is none. A double
// step leaves ep_flag set whether or not a capture is possible; only a possible one tells positions
// apart.
int LegalEnPassantTarget(const Table& pos, int side);
// The square behind the pawn that has just double-stepped when a pawn of side stands beside it,
// whether or not the capture is legal, or 0.
int EnPassantSquareBeside(const Table& pos, int side);

}  // namespace brivane
