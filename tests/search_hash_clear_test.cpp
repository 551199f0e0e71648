// ClearHash: every slot is set empty field by field while the move bytes stay as they were, over the
// whole table and past its first slots.
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "search_support.h"

namespace search_test {
namespace {

TEST(ClearHashTest, EmptiesEverySlotAndKeepsTheMoveBytes) {
  SetUpOnce();
  const int saved_mb = hash_mb;
  hash_mb = 1;
  InitHash();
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
  for (uint32_t i = 0; i < hash_entries; ++i) {
    const HashEntry& e = hash_table[i];
    SCOPED_TRACE(i);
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
  hash_mb = saved_mb;
  FreeHash();  // back to the built-in table the other search tests run on
}

// A fresh table is zeroed, not cleared: it must act as empty, and a store must make the next ClearHash
// really clear it (as "new" does before a search whose node counts are pinned).
TEST(ClearHashTest, AFreshTableActsAsEmptyUntilAStore) {
  SetUpOnce();
  const int saved_mb = hash_mb;
  hash_mb = 2;
  InitHash();
  EXPECT_FALSE(hash_may_hold_entries);
  ClearHash();  // nothing to do: the slots stay zero
  EXPECT_EQ(hash_table[hash_entries - 1].check, 0u);
  EXPECT_EQ(hash_table[hash_entries - 1].side, 0);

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
    InitHash();
    hash_age = age;
    StoreHash(pos, -40, HASH_EXACT, 7, &e2e4);
    EXPECT_EQ(HashSlot(pos).depth, -40);
    EXPECT_TRUE(hash_may_hold_entries);
    ClearHash();
    EXPECT_FALSE(hash_may_hold_entries);
    const HashEntry& e = HashSlot(pos);
    EXPECT_EQ(e.check, 777u);
    EXPECT_EQ(e.depth, -50);
    EXPECT_EQ(e.type, HASH_EMPTY);
    EXPECT_EQ(e.side, 5);
    EXPECT_EQ(e.age, 0);
  }
  hash_age = '1';
  // FreeHash falls back to the built-in table, which is cleared on the way.
  StoreHash(pos, 3, HASH_EXACT, 7, &e2e4);
  FreeHash();
  EXPECT_EQ(ProbeHash(pos, 1, -INF, INF, &score, &use_move), 0);
  EXPECT_EQ(HashSlot(pos).side, 5);
  hash_mb = saved_mb;
  FreeHash();  // back to the built-in table the other search tests run on
}

}  // namespace
}  // namespace search_test
