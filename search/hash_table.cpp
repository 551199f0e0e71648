#include "search/hash_table.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/output.h"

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

// The built-in table starts as zeros, so it holds no entries.
TranspositionTable tt = {fallback_table, ENTRIES_PER_MB, UINT64_MAX / ENTRIES_PER_MB + 1, 1048576, 1, '1',
                         FIRST_HASH_GENERATION, false, -1, false};

namespace {

// A mapping that starts on a huge-page boundary, so that the table is whole huge pages (bar the last
// MB of an odd size) where the system grants them: without them a first pass over 2 GB takes half a
// million page faults. The pages are zero until written, and stay with the process once written.
HashEntry* MapTable(std::size_t bytes) {
  if (tt.hash_mapping_fails) return nullptr;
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
  if (tt.hash_fail_above_mb >= 0 && mb > tt.hash_fail_above_mb) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(mb) * 1048576;
  if (HashEntry* table = MapTable(bytes)) {
    *where = Storage::MAPPED;
    return table;
  }
  // calloc takes fresh pages from the system, which are zero without being written.
  *where = Storage::HEAP;
  return static_cast<HashEntry*>(std::calloc(static_cast<std::size_t>(mb) * ENTRIES_PER_MB, sizeof(HashEntry)));
}

std::size_t TableBytes() { return static_cast<std::size_t>(tt.hash_entries) * sizeof(HashEntry); }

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
    tt.hash_may_hold_entries = false;
  } else {
    table = fallback_table;  // emptied by FreeHash above
    mb = 1;
  }
  tt.hash_table = table;
  tt.hash_mb_used = mb;
  tt.hash_bytes = mb * 1048576;
  tt.hash_entries = static_cast<uint32_t>(mb) * ENTRIES_PER_MB;
  tt.hash_entries_inverse = UINT64_MAX / tt.hash_entries + 1;
  if (megabytes > 0) PrintAndLog("Hashsize " + std::to_string(tt.hash_bytes) + " bytes\n");
}

void ClearHash() {
  if (!tt.hash_may_hold_entries) return;
  tt.hash_may_hold_entries = false;
  if (tt.hash_generation < LAST_HASH_GENERATION) {
    tt.hash_generation += 2;
    return;
  }
  // The age byte has no generation left: the entries of every earlier one would come back as current,
  // so the whole table is zeroed and the count starts again. Its pages stay in memory.
  tt.hash_generation = FIRST_HASH_GENERATION;
  std::memset(static_cast<void*>(tt.hash_table), 0, TableBytes());
}

void FreeHash() {
  if (storage == Storage::MAPPED) munmap(tt.hash_table, TableBytes());
  if (storage == Storage::HEAP) std::free(tt.hash_table);
  storage = Storage::BUILT_IN;
  // The built-in table may hold entries of its last use, of any generation since the count may have
  // started again meanwhile: it is zeroed.
  std::memset(static_cast<void*>(fallback_table), 0, sizeof fallback_table);
  tt.hash_may_hold_entries = false;
  tt.hash_table = fallback_table;
  tt.hash_entries = ENTRIES_PER_MB;
  tt.hash_entries_inverse = UINT64_MAX / ENTRIES_PER_MB + 1;
  tt.hash_mb_used = 1;
  tt.hash_bytes = 1048576;
}

void FlipHashAge() { tt.hash_age = tt.hash_age == '1' ? '0' : '1'; }

}  // namespace brivane
