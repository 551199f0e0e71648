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

void PrintRepetitionClaim();           // "1/2-1/2 {Draw by repetition}"
void PrintFiftyMovesClaim();           // "1/2-1/2 {Draw by the 50 moves rule}"
void PrintInsufficientMaterialClaim(); // "1/2-1/2 {Draw by insufficient material}"

}  // namespace brivane
