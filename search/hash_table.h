// The transposition table: one HashEntry slot per position, hash_index modulo hash_entries; no buckets.
// Neither key holds the side to move, so a hit needs both check and side to match.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/table.h"
#include "board/types.h"

namespace brivane {

// The age byte says which clear of the table a slot was written after (its generation, in the upper
// seven bits: 1 to 127) and the parity of hash_age at the time (the low bit). A slot of an earlier
// generation reads exactly as an empty one: the probes miss it and a store replaces it. An all-zero slot
// (fresh pages, or a table emptied when the generations ran out) is of generation 0, which no entry has.
struct HashEntry {
  uint32_t check;   // hash_check of the stored position
  int32_t score;    // value or bound
  int8_t depth;     // remaining depth of the search that stored it
  uint8_t type;     // 0 exact, 1 lower bound, 2 upper bound
  uint8_t side;     // side to move
  uint8_t has_move; // 1 when from/to/posInfo hold a move
  uint8_t from, to, posInfo;  // best move; posInfo holds only its low 8 bits
  uint8_t age;      // generation * 2 + parity of hash_age; 0 when never written
};
static_assert(sizeof(HashEntry) == 16 && offsetof(HashEntry, depth) == 8 && offsetof(HashEntry, age) == 15,
              "HashEntry is a 16-byte slot, its fields in this order");

constexpr int HASH_EXACT = 0, HASH_LOWER = 1, HASH_UPPER = 2;
constexpr int HASH_MOVE_WINDOW = 3;  // a shallower entry still gives its move when at most this much shallower
constexpr int MAX_HASH_MB = 2047;    // hash_bytes is a signed 32-bit count

// The huge-page size that the table's mapping and the pawn cache's storage are aligned to, so that
// each can lie in huge pages where the system grants them.
constexpr std::size_t HUGE_PAGE_BYTES = 2 * 1048576;

constexpr uint8_t FIRST_HASH_GENERATION = 2, LAST_HASH_GENERATION = 254;

// The table and its state, one per process.
struct TranspositionTable {
  HashEntry* hash_table;
  uint32_t hash_entries;
  uint64_t hash_entries_inverse;  // 2^64 / hash_entries rounded up, for the slot modulo
  int hash_bytes;
  int hash_mb_used;
  char hash_age;  // '0' or '1'; starts as '1'
  // The generation of the entries written now, times 2 (the age byte without its parity bit): 2 to 254.
  uint8_t hash_generation;
  // False while no entry can have been written since the table was allocated zeroed or last cleared;
  // then ClearHash has nothing to do. StoreHash sets it; code that writes slots by hand must set it too.
  bool hash_may_hold_entries;
  // For tests: allocations of more than this many MB fail as if memory were short (-1: no limit);
  // with hash_mapping_fails the system grants no mapping, so the table comes from the heap.
  int hash_fail_above_mb;
  bool hash_mapping_fails;
};
extern TranspositionTable tt;

// Sizes the table from megabytes (1 MB when 0 or below, at most MAX_HASH_MB), allocates it (halving
// the size while the allocation fails, down to a built-in 1 MB table) and prints "Hashsize N bytes"
// when megabytes is above 0. The table is an anonymous mapping in huge pages where the system grants them,
// else from the heap. Its pages start zeroed, taken from the system untouched, so that even 2 GB cost
// nothing at start-up; each page is paid for when the search first writes it. A zeroed slot serves as
// empty.
void InitHash(int megabytes);
// Every slot empty, by starting the next generation: nothing is written and no page is given back, so
// that the next game or test position finds the table's pages in memory. Only when the generations
// run out is the whole table zeroed, once in 127 clears. Free while hash_may_hold_entries is false.
void ClearHash();
void FreeHash();     // releases the table (a later InitHash allocates again); the built-in one is zeroed
void FlipHashAge();  // '1' becomes '0', anything else '1'

// The age byte a store writes now.
inline uint8_t HashAgeNow() { return static_cast<uint8_t>(tt.hash_generation | (tt.hash_age & 1)); }
// Whether a slot was written since the last clear (of either parity).
inline bool HashEntryIsCurrent(const HashEntry& e) { return (e.age & 0xFE) == tt.hash_generation; }

// hash_index modulo hash_entries, by multiplication (exact for every 32-bit index and count; a
// division here would cost more than the rest of a probe that hits the cache).
inline uint32_t HashSlotIndex(uint32_t hash_index) {
  uint64_t low = tt.hash_entries_inverse * hash_index;
  return static_cast<uint32_t>((static_cast<unsigned __int128>(low) * tt.hash_entries) >> 64);
}
inline HashEntry& HashSlot(const Table& pos) { return tt.hash_table[HashSlotIndex(pos.hash_index)]; }

// Full probe of an AlphaBeta node. Returns 1 with *score when the entry decides the node. Otherwise
// returns 0 and sets *use_move to 1 when the entry's move may serve as the node's hash move.
inline int ProbeHash(const Table& pos, int depth, int alpha, int beta, int* score, int* use_move) {
  const HashEntry& e = HashSlot(pos);
  *use_move = 0;
  // An entry from before the last clear misses, as does a zeroed slot, which would otherwise pass for
  // an exact score 0 of depth 0 of a White position whose hash_check is 0.
  if (e.check != pos.hash_check || e.side != pos.side || !HashEntryIsCurrent(e)) return 0;
  if (e.depth >= depth) {
    if (e.type == HASH_EXACT || (e.type == HASH_LOWER && e.score >= beta) ||
        (e.type == HASH_UPPER && e.score <= alpha)) {
      *score = e.score;
      return 1;
    }
    return 0;  // deep enough but no cut: no hash move either
  }
  if (depth - e.depth <= HASH_MOVE_WINDOW && e.has_move) *use_move = 1;
  return 0;
}

// Quiescence probe: only current entries of depth 1 or more cut, by the same rules; never a hash move.
inline int ProbeHashQuiesce(const Table& pos, int alpha, int beta, int* score) {
  const HashEntry& e = HashSlot(pos);
  if (e.check != pos.hash_check || e.side != pos.side || e.depth < 1 || !HashEntryIsCurrent(e)) return 0;
  if (e.type == HASH_EXACT || (e.type == HASH_LOWER && e.score >= beta) ||
      (e.type == HASH_UPPER && e.score <= alpha)) {
    *score = e.score;
    return 1;
  }
  return 0;
}

// The hash move as the slot holds it now, bytes sign-extended. Since only the low 8 bits of posInfo are
// kept, a promotion read back never equals its list entry.
inline void ReadHashMove(const Table& pos, int* from, int* to, int* posInfo) {
  const HashEntry& e = HashSlot(pos);
  *from = static_cast<int8_t>(e.from);
  *to = static_cast<int8_t>(e.to);
  *posInfo = static_cast<int8_t>(e.posInfo);
}

// Stores a result of the node's position at depth; move is nullptr for an upper bound, whose move
// bytes keep what the slot held. Replaces only a shallower entry or one of the other age; an entry of
// an earlier generation or a zeroed slot has another age too, so it is always replaced.
inline void StoreHash(const Table& pos, int depth, int type, int score, const Move* move) {
  HashEntry& e = HashSlot(pos);
  const uint8_t age = HashAgeNow();
  if (!(e.depth < depth || e.age != age)) return;
  tt.hash_may_hold_entries = true;
  e.check = pos.hash_check;
  e.score = score;
  e.depth = static_cast<int8_t>(depth);
  e.type = static_cast<uint8_t>(type);
  e.side = static_cast<uint8_t>(pos.side);
  e.age = age;
  if (move) {
    e.has_move = 1;
    e.from = static_cast<uint8_t>(move->posFrom);
    e.to = static_cast<uint8_t>(move->posTo);
    e.posInfo = static_cast<uint8_t>(move->posInfo & 0xFF);
  } else {
    e.has_move = 0;
  }
}

}  // namespace brivane
