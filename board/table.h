// The position record Table. Plain data of 32-bit fields (bitboards are 64-bit, low half = bits 0..31
// = ranks 8..5 first, one 64-bit word on a little-endian machine), copied by value.
// Its methods are defined by topic: set-up in table.cpp, attacks in attacks.cpp, generation in
// move_generation.cpp, make/unmake in make_move.cpp, printing in notation.cpp, ordering in
// search/move_ordering.cpp, evaluation in search/evaluate.cpp and search/pawn_hash.cpp, and the
// engine's move in engine/engine_move.cpp.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace brivane {

struct MoveList;
struct UndoInfo;
struct PawnEntry;
struct HistoryTables;
struct SearchState;

struct Table {
  int Array[BOARD_CELLS];  // piece code per cell; EMPTY on empty board squares, OFF_BOARD elsewhere
  uint64_t WKnight, BKnight, WRook, BRook, WBishop, BBishop, WQuins, BQuins, WPawns, BPawns;
  int Kol_figur;      // men on the board, kings included
  int castle_rights;  // WHITE_OO | WHITE_OOO | BLACK_OO | BLACK_OOO still held
  int xywK, xybK;     // king squares
  int ep_flag;        // 1 when the last move was a two-square pawn push
  int ep_square;      // square the double-pushed pawn stands on (meaningful while ep_flag is 1)
  int side;           // 0 White, 1 Black to move; make/unmake never change it
  int last_capture;   // 1 when the last move captured
  uint32_t hash_check, hash_index, pawn_key;  // Zobrist keys (no side, castling or en passant)

  // --- set-up (table.cpp)
  void Clear();
  void SetStartPosition();
  uint64_t* PieceBitboard(int code);  // the bitboard of a non-king man's code; nullptr otherwise
  // Setting men on and off the board outside of moves: the bitboards, Kol_figur and the king squares
  // follow (a king taken off leaves NO_SQUARE). The keys do not: set them once the position is done.
  void PutMan(int square, int code);
  void RemoveMan(int square);

  // --- attacks (attacks.cpp)
  int IsAttacked(int square, int attacker) const;  // attacker non-zero: by White; 0: by Black
  int InCheck(int side) const;                     // White when side is 0 or has WHITE_BIT

  // --- generation (move_generation.cpp); each fills the caller's list from count 0
  void GenMoves(int side, MoveList* list) const;
  void GenLegalMoves(int side, MoveList* list) const;
  void GenEvasions(int side, MoveList* list) const;
  void GenCaptures(int side, MoveList* list) const;

  // --- make and unmake (make_move.cpp)
  void MakeMove(int posFrom, int posTo, int posInfo);
  void MakeMoveUndo(int posFrom, int posTo, int posInfo, UndoInfo* undo);
  void UnmakeMove(const UndoInfo* undo);

  // --- printing (notation.cpp)
  void Print() const;

  // --- move ordering (search/move_ordering.cpp)
  void OrderMoves(MoveList* list, const HistoryTables& history) const;
  void OrderMovesHash(MoveList* list, const HistoryTables& history, int from, int to, int posInfo) const;

  // --- evaluation (search/evaluate.cpp, search/pawn_hash.cpp)
  int Evaluate() const;
  int NonPawnCount(int side) const;
  const PawnEntry* ProbePawnHash() const;

  // --- the engine's move (engine/engine_move.cpp), searched with the engine's search state; true
  // when it made a move on this Table
  bool Mashine_chod(SearchState& search);
};

// An empty board: no men, no king squares, White to move, no castling rights or en passant, zero keys.
// Where every reader of a position from text starts.
Table BlankTable();

// The men by row, the rows of the key tables: White pawn, knight, bishop, rook, queen, king, then Black
// in the same order. Each has the bitboard that holds it, named as the position dump prints it; the
// kings have none (xywK and xybK hold their squares). Columns rather than a record per man: make and
// unmake index the bitboard column at every move, and its 8-byte entries cost no extra address step.
constexpr int MAN_ROWS = 12;
struct ManBoards {
  int code[MAN_ROWS];
  uint64_t Table::*board[MAN_ROWS];  // nullptr for a king
  const char* name[MAN_ROWS];        // nullptr for a king
};
inline constexpr ManBoards man_boards = {
    {W_PAWN, W_KNIGHT, W_BISHOP, W_ROOK, W_QUEEN, W_KING,  //
     B_PAWN, B_KNIGHT, B_BISHOP, B_ROOK, B_QUEEN, B_KING},
    {&Table::WPawns, &Table::WKnight, &Table::WBishop, &Table::WRook, &Table::WQuins, nullptr,  //
     &Table::BPawns, &Table::BKnight, &Table::BBishop, &Table::BRook, &Table::BQuins, nullptr},
    {"WPawns", "WKnight", "WBishop", "WRook", "WQuins", nullptr,  //
     "BPawns", "BKnight", "BBishop", "BRook", "BQuins", nullptr},
};

// Row of a man's code in man_boards and in the key tables: its kind bit's index, White 0..5, Black 6..11.
constexpr int ManRow(int code) { return __builtin_ctz(static_cast<unsigned>(code) & 0xFFF); }

}  // namespace brivane
