// ClearHash: every slot is set empty field by field while the move bytes stay as they were, over the
// whole table and past its first slots.
#include <gtest/gtest.h>

#include "engine/game_state.h"
#include "search_setup.h"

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
  InitHash();
  ClearHash();
}

}  // namespace
}  // namespace search_test
