#include "search/hash_table.h"

#include <new>
#include <string>

#include "engine/game_state.h"
#include "engine/output.h"

namespace brivane {

namespace {

constexpr uint32_t ENTRIES_PER_MB = 1048576 / sizeof(HashEntry);  // 65536

// Stands in before InitHash, after FreeHash and when not even 1 MB can be allocated, so that a
// search never meets a table without slots.
HashEntry fallback_table[ENTRIES_PER_MB];

bool table_on_heap = false;

}  // namespace

HashEntry* hash_table = fallback_table;
uint32_t hash_entries = ENTRIES_PER_MB;
uint64_t hash_entries_inverse = UINT64_MAX / ENTRIES_PER_MB + 1;
int hash_bytes = 1048576;
int hash_mb_used = 1;
char hash_age = '1';
int hash_fail_above_mb = -1;

namespace {

[[maybe_unused]] const bool fallback_cleared = (ClearHash(), true);

HashEntry* Allocate(int mb) {
  if (hash_fail_above_mb >= 0 && mb > hash_fail_above_mb) return nullptr;
  return new (std::nothrow) HashEntry[static_cast<std::size_t>(mb) * ENTRIES_PER_MB];
}

}  // namespace

void InitHash() {
  FreeHash();
  int mb = hash_mb > 0 ? hash_mb : 1;
  if (mb > MAX_HASH_MB) mb = MAX_HASH_MB;
  HashEntry* table = Allocate(mb);
  while (!table && mb > 1) {  // short of memory: take what there is rather than no table
    mb /= 2;
    table = Allocate(mb);
  }
  if (table) {
    table_on_heap = true;
  } else {
    table = fallback_table;
    mb = 1;
  }
  hash_table = table;
  hash_mb_used = mb;
  hash_bytes = mb * 1048576;
  hash_entries = static_cast<uint32_t>(mb) * ENTRIES_PER_MB;
  hash_entries_inverse = UINT64_MAX / hash_entries + 1;
  if (hash_mb > 0) PrintAndLog("Hashsize " + std::to_string(hash_bytes) + " bytes\n");
}

void ClearHash() {
  for (uint32_t i = 0; i < hash_entries; ++i) {
    HashEntry& e = hash_table[i];
    e.check = 777;
    e.score = 220;
    e.depth = -50;
    e.type = HASH_EMPTY;
    e.side = 5;
    e.has_move = 0;
    e.age = 0;
  }
}

void FreeHash() {
  if (table_on_heap) delete[] hash_table;
  table_on_heap = false;
  hash_table = fallback_table;
  hash_entries = ENTRIES_PER_MB;
  hash_entries_inverse = UINT64_MAX / ENTRIES_PER_MB + 1;
  hash_mb_used = 1;
  hash_bytes = 1048576;
  ClearHash();
}

void FlipHashAge() { hash_age = hash_age == '1' ? '0' : '1'; }

}  // namespace brivane
