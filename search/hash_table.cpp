#include "search/hash_table.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/output.h"

namespace brivane {

namespace {

constexpr uint32_t ENTRIES_PER_MB = 1048576 / sizeof(HashEntry);  // 65536

// Stands in before InitHash, after FreeHash and when not even 1 MB can be allocated, so that a
// search never meets a table without slots.
HashEntry fallback_table[ENTRIES_PER_MB];

// Where the slots live: the built-in table, an anonymous mapping of the system's (the usual case) or,
// when no mapping could be had, the heap.
enum class Storage { BUILT_IN, MAPPED, HEAP };
Storage storage = Storage::BUILT_IN;

}  // namespace

HashEntry* hash_table = fallback_table;
uint32_t hash_entries = ENTRIES_PER_MB;
uint64_t hash_entries_inverse = UINT64_MAX / ENTRIES_PER_MB + 1;
int hash_bytes = 1048576;
int hash_mb_used = 1;
char hash_age = '1';
bool hash_may_hold_entries = true;  // the built-in table starts as zeros: the first ClearHash empties it
int hash_fail_above_mb = -1;
bool hash_mapping_fails = false;

namespace {

// A mapping that starts on a huge-page boundary, so that the table is whole huge pages (bar the last
// MB of an odd size) where the system grants them: without them a first pass over 2 GB takes half a
// million page faults. The pages are zero until written and are given back by ClearHash.
HashEntry* MapTable(std::size_t bytes) {
  if (hash_mapping_fails) return nullptr;
  const std::size_t span = bytes + HUGE_PAGE_BYTES;
  void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t table = (start + HUGE_PAGE_BYTES - 1) & ~(HUGE_PAGE_BYTES - 1);
  if (table > start) munmap(mapped, table - start);
  if (start + span > table + bytes) munmap(reinterpret_cast<void*>(table + bytes), start + span - (table + bytes));
  madvise(reinterpret_cast<void*>(table), bytes, MADV_HUGEPAGE);  // only a wish: small pages serve too
  return reinterpret_cast<HashEntry*>(table);
}

HashEntry* Allocate(int mb, Storage* where) {
  if (hash_fail_above_mb >= 0 && mb > hash_fail_above_mb) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(mb) * 1048576;
  if (HashEntry* table = MapTable(bytes)) {
    *where = Storage::MAPPED;
    return table;
  }
  // calloc takes fresh pages from the system, which are zero without being written.
  *where = Storage::HEAP;
  return static_cast<HashEntry*>(std::calloc(static_cast<std::size_t>(mb) * ENTRIES_PER_MB, sizeof(HashEntry)));
}

std::size_t TableBytes() { return static_cast<std::size_t>(hash_entries) * sizeof(HashEntry); }

}  // namespace

void InitHash(int megabytes) {
  FreeHash();
  int mb = megabytes > 0 ? megabytes : 1;
  if (mb > MAX_HASH_MB) mb = MAX_HASH_MB;
  Storage where = Storage::BUILT_IN;
  HashEntry* table = Allocate(mb, &where);
  while (!table && mb > 1) {  // short of memory: take what there is rather than no table
    mb /= 2;
    table = Allocate(mb, &where);
  }
  if (table) {
    storage = where;
    hash_may_hold_entries = false;
  } else {
    table = fallback_table;  // emptied by FreeHash above
    mb = 1;
  }
  hash_table = table;
  hash_mb_used = mb;
  hash_bytes = mb * 1048576;
  hash_entries = static_cast<uint32_t>(mb) * ENTRIES_PER_MB;
  hash_entries_inverse = UINT64_MAX / hash_entries + 1;
  if (megabytes > 0) PrintAndLog("Hashsize " + std::to_string(hash_bytes) + " bytes\n");
}

// Each slot is two 64-bit words: check and score, then depth, type, side, has_move, the three move
// bytes and age. The second word keeps the move bytes and sets the rest.
static_assert(offsetof(HashEntry, check) == 0 && offsetof(HashEntry, score) == 4 && offsetof(HashEntry, depth) == 8 &&
                  offsetof(HashEntry, type) == 9 && offsetof(HashEntry, side) == 10 &&
                  offsetof(HashEntry, has_move) == 11 && offsetof(HashEntry, from) == 12 &&
                  offsetof(HashEntry, to) == 13 && offsetof(HashEntry, posInfo) == 14 && offsetof(HashEntry, age) == 15,
              "HashEntry layout of ClearHash");

namespace {

void WriteEmptySlots() {
  HashEntry empty{};
  empty.check = 777;
  empty.score = 220;
  empty.depth = -50;
  empty.type = HASH_EMPTY;
  empty.side = 5;
  empty.has_move = 0;
  empty.age = 0;
  uint64_t empty_words[2];
  std::memcpy(empty_words, &empty, sizeof empty);
  // The bytes of the second word that belong to from, to and posInfo.
  HashEntry move_bytes{};
  move_bytes.from = move_bytes.to = move_bytes.posInfo = 0xFF;
  uint64_t keep[2];
  std::memcpy(keep, &move_bytes, sizeof move_bytes);
  const uint64_t set_low = empty_words[0];
  const uint64_t set_high = empty_words[1] & ~keep[1];
  const uint64_t keep_high = keep[1];
  unsigned char* bytes = reinterpret_cast<unsigned char*>(hash_table);
  for (uint32_t i = 0; i < hash_entries; ++i, bytes += sizeof(HashEntry)) {
    uint64_t high;
    std::memcpy(&high, bytes + 8, sizeof high);
    high = (high & keep_high) | set_high;
    std::memcpy(bytes, &set_low, sizeof set_low);
    std::memcpy(bytes + 8, &high, sizeof high);
  }
}

}  // namespace

// A mapped table gives its pages back: the cost follows the pages written, not the table's size, and
// the zero pages that come back read as empty slots. The other tables are written slot by slot.
void ClearHash() {
  if (!hash_may_hold_entries) return;
  hash_may_hold_entries = false;
  if (storage == Storage::MAPPED && madvise(hash_table, TableBytes(), MADV_DONTNEED) == 0) return;
  WriteEmptySlots();
}

void FreeHash() {
  if (storage == Storage::MAPPED) munmap(hash_table, TableBytes());
  if (storage == Storage::HEAP) std::free(hash_table);
  storage = Storage::BUILT_IN;
  hash_may_hold_entries = true;  // the built-in table may hold the entries of its last use
  hash_table = fallback_table;
  hash_entries = ENTRIES_PER_MB;
  hash_entries_inverse = UINT64_MAX / ENTRIES_PER_MB + 1;
  hash_mb_used = 1;
  hash_bytes = 1048576;
  ClearHash();
}

void FlipHashAge() { hash_age = hash_age == '1' ? '0' : '1'; }

}  // namespace brivane
