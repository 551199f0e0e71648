// The FEN piece placement, as every reader of positions takes it: "edit" excepted, the commands and
// tools that set up a position from text read its men through here.
#pragma once

#include <cstddef>
#include <string>

#include "board/table.h"

namespace brivane {

struct PlacementRead {
  std::size_t stop;  // index of the blank (or end) that ended the placement
  bool fits;         // no man fell beyond the board's edge and no rank ran past eight squares
};

// Puts the men of the placement at the start of text (up to its first blank, at most up to end) on
// pos with Table::PutMan: rank 8 first, '/' starts the next rank, '1' to '8' skip squares, PNBRQK
// are White and pnbrqk Black men, every other character is passed over. Men beyond the board's edge
// are left out. The mirror reads the first rank as rank 1, keeps the files and swaps the colours.
PlacementRead ReadPlacement(const std::string& text, std::size_t end, Table* pos, bool mirror = false);

}  // namespace brivane
