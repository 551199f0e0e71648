// The transposition table: one HashEntry slot per position, hash_index modulo hash_entries.
#pragma once

#include <cstdint>

namespace brivane {

struct HashEntry {
  uint32_t check;   // hash_check of the stored position (777 when empty)
  int32_t score;    // value or bound (220 when empty)
  int8_t depth;     // remaining depth of the search that stored it (-50 when empty)
  uint8_t type;     // 0 exact, 1 lower bound, 2 upper bound, 100 empty
  uint8_t side;     // side to move, 5 when empty (matches no position)
  uint8_t has_move; // 1 when from/to/posInfo hold a move
  uint8_t from, to, posInfo;  // best move; posInfo holds only its low 8 bits
  char age;         // hash_age when written; 0 when empty
};
static_assert(sizeof(HashEntry) == 16, "HashEntry is a 16-byte slot");

extern HashEntry* hash_table;
extern uint32_t hash_entries;
extern int hash_bytes;
extern int hash_mb_used;
extern char hash_age;  // '0' or '1'; starts as '1'

void InitHash();   // sizes from hash_mb, allocates, prints "Hashsize N bytes"
void ClearHash();
void FreeHash();
void FlipHashAge();  // '1' becomes '0', anything else '1'

}  // namespace brivane
