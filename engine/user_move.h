// The opponent's move and the draw-claim rules shared with the engine's own move.
#pragma once

#include <string>

#include "board/table.h"

namespace brivane {

// The engine's reply, when one follows, is searched with search.
bool ApplyUserMove(const std::string& word, SearchState& search);
// Two lower-case board square names and an optional promotion letter (q, r, b, n in either case):
// a word that is no legal move in this shape is answered as an illegal move.
bool IsMoveShape(const std::string& word);

int MaterialTally(const Table& pos);  // 500 per pawn, rook, queen; 300 per minor piece
void UpdateFiftyCount(const Table& pos, int from, int to);  // on the position before the move

// What judging a position of the game found: play goes on, or the game is over by a mate or a
// stalemate, or a draw was claimed that ends it.
enum class Verdict { kPlayOn, kNoMove, kDrawClaimed };

constexpr const char* FIFTY_MOVES_CLAIM = "1/2-1/2 {Draw by the 50 moves rule}";
constexpr const char* GO_FIFTY_MOVES_CLAIM = "1/2-1/2 {50 moves}";  // the shorter text of "go"

// Judges pos (already in the game history, when a move led to it) for the game, in one order
// wherever a position is judged: a mate or stalemate prints its result and nothing else, since it
// stands even on the last of the fifty moves; otherwise the insufficient-material claim (the game goes
// on), then the fifty-move claim (fifty_line) or else the repetition claim, either of which ends it.
Verdict ClaimDraws(const Table& pos, const char* fifty_line);

}  // namespace brivane
