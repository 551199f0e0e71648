// ClearHash over the whole table, for each place the table can live. A clear starts a new generation:
// it neither writes the slots nor gives the pages back, yet every entry written before it misses in
// both probes and is replaced by any store, as an empty slot is. When the generations run out the
// whole table is zeroed, or the entries of the first one would come back.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "engine/config.h"
#include "search_support.h"

namespace search_test {
namespace {

// Pages of the table the system holds in memory for it (SIZE_MAX when the table does not start on a
// page, as a heap table does not).
size_t ResidentPages() {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t bytes = static_cast<size_t>(tt.hash_entries) * sizeof(HashEntry);
  std::vector<unsigned char> in_core((bytes + page - 1) / page);
  if (mincore(tt.hash_table, bytes, in_core.data()) != 0) return SIZE_MAX;
  size_t n = 0;
  for (unsigned char c : in_core) n += c & 1;
  return n;
}

bool AllZero(const HashEntry& e) {
  static const HashEntry zero{};
  return std::memcmp(&e, &zero, sizeof e) == 0;
}

struct Restore {
  int mb = settings.hash_mb;
  char age = tt.hash_age;
  ~Restore() {
    tt.hash_mapping_fails = false;
    tt.hash_fail_above_mb = -1;
    settings.hash_mb = mb;
    tt.hash_age = age;
    FreeHash();  // back to the built-in table the other search tests run on
  }
};

struct Storage {
  const char* where;
  bool mapping_fails;
  int fail_above_mb;
};
const Storage kStorages[] = {
    {"mapped", false, -1},
    {"heap", true, -1},
    {"built-in", false, 0},
};

void UseStorage(const Storage& s) {
  tt.hash_mapping_fails = s.mapping_fails;
  tt.hash_fail_above_mb = s.fail_above_mb;
  settings.hash_mb = 2;
  InitHash(settings.hash_mb);
}

// A position whose slot is i, with its own check and side.
Table PositionOfSlot(uint32_t i) {
  Table t = BlankTable();
  t.hash_index = i;
  t.hash_check = 0xDEADBEEF ^ (i * 2654435761u);
  t.side = static_cast<int>(i & 1);
  return t;
}

// A deep exact entry with a move in every slot, through StoreHash.
void FillEverySlot() {
  for (uint32_t i = 0; i < tt.hash_entries; ++i) {
    const Move m = {static_cast<int>(21 + i % 78), static_cast<int>(98 - i % 78), 0};
    StoreHash(PositionOfSlot(i), 9, HASH_EXACT, 1234, &m);
  }
}

// Every slot as an empty one: no cut, no hash move at any depth, nothing in quiescence, and a shallow
// upper bound (same parity of hash_age) replaces it, bringing no move along.
void ExpectEverySlotEmpty() {
  for (uint32_t i = 0; i < tt.hash_entries; ++i) {
    SCOPED_TRACE(i);
    const Table t = PositionOfSlot(i);
    int score = 0, use_move = 1;
    for (int depth : {1, 9, 10, 12}) {
      ASSERT_EQ(ProbeHash(t, depth, -INF, INF, &score, &use_move), 0) << depth;
      ASSERT_EQ(use_move, 0) << depth;
    }
    ASSERT_EQ(ProbeHashQuiesce(t, -INF, INF, &score), 0);
    StoreHash(t, 1, HASH_UPPER, -5, nullptr);
    ASSERT_EQ(tt.hash_table[i].depth, 1);
    ASSERT_EQ(tt.hash_table[i].check, t.hash_check);
    ASSERT_EQ(ProbeHash(t, 2, -INF, INF, &score, &use_move), 0);
    ASSERT_EQ(use_move, 0);
  }
}

TEST(ClearHashTest, EveryEntryFromBeforeAClearReadsAsEmptyAndNothingIsWritten) {
  SetUpOnce();
  Restore restore;
  for (const Storage& s : kStorages) {
    SCOPED_TRACE(s.where);
    UseStorage(s);
    FillEverySlot();
    const std::vector<HashEntry> before(tt.hash_table, tt.hash_table + tt.hash_entries);
    const size_t resident = ResidentPages();
    const uint8_t generation = tt.hash_generation;
    ClearHash();
    EXPECT_FALSE(tt.hash_may_hold_entries);
    EXPECT_NE(tt.hash_generation, generation);
    // Neither given back (asked before any read, which would map pages again) nor written.
    EXPECT_EQ(ResidentPages(), resident);
    EXPECT_EQ(std::memcmp(before.data(), tt.hash_table, before.size() * sizeof(HashEntry)), 0);
    ExpectEverySlotEmpty();
  }
}

TEST(ClearHashTest, WhenTheGenerationsRunOutTheTableIsZeroed) {
  SetUpOnce();
  Restore restore;
  for (const Storage& s : kStorages) {
    SCOPED_TRACE(s.where);
    UseStorage(s);
    tt.hash_generation = FIRST_HASH_GENERATION;
    FillEverySlot();
    const size_t resident = ResidentPages();
    // Clears after searches that stored something, until the generation of the filled entries is the
    // current one again.
    int clears = 0;
    do {
      tt.hash_may_hold_entries = true;
      ClearHash();
      ++clears;
      ASSERT_LE(clears, 1000);
    } while (tt.hash_generation != FIRST_HASH_GENERATION);
    EXPECT_EQ(clears, 127);
    EXPECT_EQ(ResidentPages(), resident);  // zeroed in place, not given back (asked before any read)
    for (uint32_t i = 0; i < tt.hash_entries; ++i) ASSERT_TRUE(AllZero(tt.hash_table[i])) << i;
    ExpectEverySlotEmpty();
  }
}

TEST(ClearHashTest, AFreshTableActsAsEmptyUntilAStore) {
  SetUpOnce();
  Restore restore;
  settings.hash_mb = 2;
  InitHash(settings.hash_mb);
  EXPECT_FALSE(tt.hash_may_hold_entries);
  const uint8_t generation = tt.hash_generation;
  ClearHash();  // nothing to do: no generation is spent
  EXPECT_EQ(tt.hash_generation, generation);
  EXPECT_TRUE(AllZero(tt.hash_table[tt.hash_entries - 1]));

  // A zeroed slot never hits, not even for a White position whose check is 0 (a zeroed slot holds an
  // exact score 0 of depth 0 with check 0 and White to move), and is replaced whatever the depth and
  // age.
  Table pos = FromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  int score = 0, use_move = 1;
  for (uint32_t check : {pos.hash_check, 0u}) {
    Table probe = pos;
    probe.hash_check = check;
    for (int depth : {-2, 0, 1, 3}) {
      EXPECT_EQ(ProbeHash(probe, depth, -INF, INF, &score, &use_move), 0) << check << " " << depth;
      EXPECT_EQ(use_move, 0);
    }
    EXPECT_EQ(ProbeHashQuiesce(probe, -INF, INF, &score), 0);
  }
  const Move e2e4 = {E2, E4, 0};
  for (char age : {'0', '1'}) {
    SCOPED_TRACE(age);
    InitHash(settings.hash_mb);
    tt.hash_age = age;
    StoreHash(pos, -40, HASH_EXACT, 7, &e2e4);
    EXPECT_EQ(HashSlot(pos).depth, -40);
    EXPECT_TRUE(tt.hash_may_hold_entries);
    ClearHash();
    EXPECT_FALSE(tt.hash_may_hold_entries);
    EXPECT_EQ(ProbeHash(pos, -40, -INF, INF, &score, &use_move), 0);
  }
}

// The built-in table serves again after FreeHash with the generation count of the table before it,
// which may have started again meanwhile: its own old entries must not come back.
TEST(ClearHashTest, TheBuiltInTableServesAgainEmpty) {
  SetUpOnce();
  Restore restore;
  FreeHash();
  const Table pos = FromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  const Move e2e4 = {E2, E4, 0};
  StoreHash(pos, 3, HASH_EXACT, 7, &e2e4);
  const uint8_t generation = tt.hash_generation;
  settings.hash_mb = 2;
  InitHash(settings.hash_mb);
  do {  // a full turn of the count on the mapped table
    tt.hash_may_hold_entries = true;
    ClearHash();
  } while (tt.hash_generation != generation);
  FreeHash();
  int score = 0, use_move = 1;
  EXPECT_EQ(ProbeHash(pos, 1, -INF, INF, &score, &use_move), 0);
  EXPECT_EQ(use_move, 0);
  EXPECT_TRUE(AllZero(HashSlot(pos)));
}

}  // namespace
}  // namespace search_test
