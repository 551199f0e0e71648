// The pawn-structure cache: a direct-mapped table of PawnEntry keyed by pawn_key.
#pragma once

#include <cstdint>

namespace brivane {

struct PawnEntry {
  uint32_t pawn_key;  // lock
  int w_count[10];    // White pawns per file (index = file 1..8; 0 and 9 are guards, 0)
  int b_count[10];
  int score;          // pawn-structure score from White's point of view
  int w_back[10];     // per file the largest rank_of row of a White pawn; -1 when none
  int b_back[10];     // per file the smallest rank_of row of a Black pawn; 8 when none
};

constexpr int pawn_table_mb = 2;
extern PawnEntry* pawn_table;
extern uint32_t pawn_entries;
extern uint32_t pawn_table_bytes;

void InitPawnHash();

}  // namespace brivane
