// The pawn-structure cache: a direct-mapped table of PawnEntry keyed by pawn_key. Each entry holds
// everything the evaluation needs from the pawns, so a hit looks at no pawn.
#pragma once

#include <cstdint>

namespace brivane {

// 168 bytes, which sets how many entries the cache holds. An all-zero entry
// is exactly the entry of the pawnless structure (pawn_key 0, no pawns, score 0) as far as the
// evaluation reads it, so zero-filled storage needs no clearing.
struct PawnEntry {
  uint32_t pawn_key;  // lock: pawn_key of the structure described
  int score;          // isolated, doubled, backward and passed pawns, from White's point of view
  // The evaluation's pawn-row sums (placement, pawns on light and dark squares) of w_pawns and b_pawns,
  // stored by the evaluation. They are used only while both bitboards match the position's, so a
  // structure that shares a pawn_key with another cannot read the other's sums.
  uint64_t w_pawns, b_pawns;
  uint32_t w_rows, b_rows;
  int w_count[10];    // White pawns per file (index = file 1..8; 0 and 9 are guards, 0)
  int b_count[10];
  int8_t w_back[10];  // per file the largest rank_of row of a White pawn (its rearmost); -1 when none
  int8_t b_back[10];  // per file the smallest rank_of row of a Black pawn (its rearmost); 8 when none
  uint8_t unused[36];
};

constexpr int pawn_table_mb = 2;
constexpr uint32_t pawn_table_bytes = static_cast<uint32_t>(pawn_table_mb) << 20;
constexpr uint32_t pawn_entries = pawn_table_bytes / sizeof(PawnEntry);  // whole entries in pawn_table_bytes
// Static storage, zero-filled by the loader, so that it cannot fail to be obtained: a fixed size
// whose slot needs no divide.
extern PawnEntry pawn_table[pawn_entries];

// The slot of a pawn_key: pawn_key modulo pawn_entries.
inline uint32_t PawnSlot(uint32_t key) { return key % pawn_entries; }

// Penalties by file index (guards 0 and 9 hold 0) and the passed-pawn bonus per rank advanced.
extern const int isolated_penalty[10], isolated_doubled_penalty[10], doubled_penalty[10],
    backward_penalty[10];
constexpr int PASSED_PAWN_PER_RANK = 15;

// Once at start-up. The storage is static, so the cache is usable (and zero) even before the call,
// and a second call changes nothing.
void InitPawnHash();

}  // namespace brivane
