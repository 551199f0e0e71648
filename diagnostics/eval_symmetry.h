// "evaltest" / "qevaltest": the evaluation symmetry test over a file of positions. Each line's FEN
// placement is scored with White to move and its colour mirror (ranks mirrored, colours exchanged)
// with Black to move; a colour-symmetric evaluation gives both the same value.
#pragma once

#include <string>

#include "board/table.h"

namespace brivane {

// Prints the heading, a report and "ERROR!" for each position whose two values differ, then "Ok!" or
// "Fail!" and "Erros: failed/positions", and "Not scored: refused/positions" when positions were
// refused. static_mode 1 compares Table::Evaluate, 0 Quiesce, run on search as the last search left
// it (its line and history order the moves).
void TestEvaluate(SearchState& search, const std::string& file, int static_mode);

constexpr int EVAL_POSITION_REFUSED = -1;
// One line: 1 when both values are equal; otherwise prints the report and returns 0. A placement that
// is no position the search could trust (a rank of more than eight squares, more than eight ranks, not
// one king of each colour, a pawn on the edge ranks, Black not to move in check) is reported and
// returns EVAL_POSITION_REFUSED without being scored.
int TestEvaluatePosition(SearchState& search, const std::string& line, int static_mode);

// Sets *pos up from the placement at the start of line (up to its first blank): as written with White
// to move (mirror 0), or as the colour mirror with Black to move (mirror 1). Sets pawn_key; the other
// keys stay 0, no castling or en-passant rights. Returns 1 when the placement is a position as above;
// men that would fall outside the board are left out.
int SetUpEvalTestPosition(const std::string& line, int mirror, Table* pos);

}  // namespace brivane
