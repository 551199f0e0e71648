// ClearHash over the whole table and past its first slots, for each place the table can live: a
// mapped table gives its pages back and reads as zero, the heap and built-in tables get the empty
// values field by field with their move bytes kept.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "engine/config.h"
#include "search_support.h"

namespace search_test {
namespace {

// Pages of the table the system holds in memory for it.
size_t ResidentPages() {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t bytes = static_cast<size_t>(hash_entries) * sizeof(HashEntry);
  std::vector<unsigned char> in_core((bytes + page - 1) / page);
  if (mincore(hash_table, bytes, in_core.data()) != 0) return SIZE_MAX;
  size_t n = 0;
  for (unsigned char c : in_core) n += c & 1;
  return n;
}

bool AllZero(const HashEntry& e) {
  static const HashEntry zero{};
  return std::memcmp(&e, &zero, sizeof e) == 0;
}

struct Restore {
  int mb = hash_mb;
  ~Restore() {
    hash_mapping_fails = false;
    hash_fail_above_mb = -1;
    hash_mb = mb;
    FreeHash();  // back to the built-in table the other search tests run on
  }
};

TEST(ClearHashTest, EmptiesEverySlotWhereverTheTableLives) {
  SetUpOnce();
  Restore restore;
  struct Case {
    const char* where;
    bool mapping_fails;
    int fail_above_mb;
    bool zeroed;  // pages given back: the slots read as zero
  };
  const Case cases[] = {
      {"mapped", false, -1, true},
      {"heap", true, -1, false},
      {"built-in", false, 0, false},
  };
  hash_mb = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    hash_mapping_fails = c.mapping_fails;
    hash_fail_above_mb = c.fail_above_mb;
    InitHash(hash_mb);
    for (uint32_t i = 0; i < hash_entries; ++i) {
      HashEntry& e = hash_table[i];
      e.check = 0xDEADBEEF ^ i;
      e.score = -12345;
      e.depth = 9;
      e.type = HASH_LOWER;
      e.side = 1;
      e.has_move = 1;
      e.from = static_cast<uint8_t>(i);
      e.to = static_cast<uint8_t>(i >> 8);
      e.posInfo = static_cast<uint8_t>(0x80 | i);
      e.age = '1';
    }
    hash_may_hold_entries = true;  // written by hand, not through StoreHash
    ClearHash();
    EXPECT_FALSE(hash_may_hold_entries);
    if (c.zeroed) {
      EXPECT_EQ(ResidentPages(), 0u);
    }
    for (uint32_t i = 0; i < hash_entries; ++i) {
      const HashEntry& e = hash_table[i];
      SCOPED_TRACE(i);
      if (c.zeroed) {
        ASSERT_TRUE(AllZero(e));
        continue;
      }
      ASSERT_EQ(e.check, 777u);
      ASSERT_EQ(e.score, 220);
      ASSERT_EQ(e.depth, -50);
      ASSERT_EQ(e.type, HASH_EMPTY);
      ASSERT_EQ(e.side, 5);
      ASSERT_EQ(e.has_move, 0);
      ASSERT_EQ(e.age, 0);
      ASSERT_EQ(e.from, static_cast<uint8_t>(i));
      ASSERT_EQ(e.to, static_cast<uint8_t>(i >> 8));
      ASSERT_EQ(e.posInfo, static_cast<uint8_t>(0x80 | i));
    }
  }
}

// A fresh table is zeroed, not cleared: it must act as empty, and a store must make the next ClearHash
// really clear it (as "new" does before a search whose node counts are pinned).
TEST(ClearHashTest, AFreshTableActsAsEmptyUntilAStore) {
  SetUpOnce();
  Restore restore;
  hash_mb = 2;
  InitHash(hash_mb);
  EXPECT_FALSE(hash_may_hold_entries);
  ClearHash();  // nothing to do: the slots stay zero
  EXPECT_TRUE(AllZero(hash_table[hash_entries - 1]));

  Table pos = FromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  ASSERT_NE(pos.hash_check, 0u);
  int score = 0, use_move = 1;
  for (int depth : {-2, 0, 1, 3}) {
    EXPECT_EQ(ProbeHash(pos, depth, -INF, INF, &score, &use_move), 0) << depth;
    EXPECT_EQ(use_move, 0);
  }
  EXPECT_EQ(ProbeHashQuiesce(pos, -INF, INF, &score), 0);
  const Move e2e4 = {E2, E4, 0};
  for (char age : {'0', '1'}) {  // a zeroed slot is replaced whatever the depth and age
    SCOPED_TRACE(age);
    InitHash(hash_mb);
    hash_age = age;
    StoreHash(pos, -40, HASH_EXACT, 7, &e2e4);
    EXPECT_EQ(HashSlot(pos).depth, -40);
    EXPECT_TRUE(hash_may_hold_entries);
    ClearHash();
    EXPECT_FALSE(hash_may_hold_entries);
    EXPECT_TRUE(AllZero(HashSlot(pos)));
    EXPECT_EQ(ProbeHash(pos, -40, -INF, INF, &score, &use_move), 0);
  }
  hash_age = '1';
  // FreeHash falls back to the built-in table, which is cleared on the way.
  StoreHash(pos, 3, HASH_EXACT, 7, &e2e4);
  FreeHash();
  EXPECT_EQ(ProbeHash(pos, 1, -INF, INF, &score, &use_move), 0);
  EXPECT_EQ(HashSlot(pos).side, 5);
}

}  // namespace
}  // namespace search_test
