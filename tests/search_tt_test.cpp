// Transposition table: sizing, the empty slot, replacement by depth and age, the hash-move window and
// the quiescence probe.
#include <gtest/gtest.h>

#include "engine/config.h"
#include "search_support.h"

namespace search_test {
namespace {

class HashTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpOnce();
    saved_mb_ = settings.hash_mb;
    settings.hash_mb = 1;
    InitHash(settings.hash_mb);
    ClearHash();
    tt.hash_age = '1';
    pos_ = FromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  }
  void TearDown() override {
    tt.hash_fail_above_mb = -1;
    tt.hash_mapping_fails = false;
    settings.hash_mb = saved_mb_;
    FreeHash();  // back to the built-in table the other search tests run on
  }
  HashEntry& Slot() { return HashSlot(pos_); }

  int saved_mb_ = 0;
  Table pos_;
  const Move e2e4_ = {E2, E4, 0};
  const Move e2e3_ = {E2, E3, 0};
};

TEST_F(HashTableTest, SizeFollowsTheSetting) {
  struct Case {
    int mb;
    int fail_above;      // -1: allocations succeed
    bool mapping_fails;  // the heap serves
    int used;
    const char* printed;
  };
  const Case cases[] = {
      {0, -1, false, 1, ""},  // 0 or below: 1 MB, silently
      {-5, -1, false, 1, ""},
      {16, -1, false, 16, "Hashsize 16777216 bytes\n"},
      {5000, -1, false, MAX_HASH_MB, "Hashsize 2146435072 bytes\n"},  // above the signed 32-bit byte count
      {100, 8, false, 6, "Hashsize 6291456 bytes\n"},  // short of memory: halved until it fits
      {16, 0, false, 1, "Hashsize 1048576 bytes\n"},   // nothing at all: the built-in table
      {16, -1, true, 16, "Hashsize 16777216 bytes\n"},
      {100, 8, true, 6, "Hashsize 6291456 bytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mb << (c.mapping_fails ? " heap" : ""));
    settings.hash_mb = c.mb;
    tt.hash_fail_above_mb = c.fail_above;
    tt.hash_mapping_fails = c.mapping_fails;
    testing::internal::CaptureStdout();
    InitHash(settings.hash_mb);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(tt.hash_mb_used, c.used);
    EXPECT_EQ(tt.hash_entries, static_cast<uint32_t>(c.used) * 65536u);
    EXPECT_EQ(tt.hash_bytes, c.used * 1048576);
    ASSERT_NE(tt.hash_table, nullptr);
    if (c.used <= 16) {  // the table is usable: a store and a probe work
      ClearHash();
      StoreHash(pos_, 3, HASH_EXACT, 42, &e2e4_);
      int score = 0, use_move = 0;
      EXPECT_EQ(ProbeHash(pos_, 3, -10, 10, &score, &use_move), 1);
      EXPECT_EQ(score, 42);
    }
    tt.hash_fail_above_mb = -1;
    tt.hash_mapping_fails = false;
  }
  FreeHash();  // a freed table still leaves a usable (empty) one behind
  ASSERT_GT(tt.hash_entries, 0u);
  int score = 0, use_move = 0;
  EXPECT_EQ(ProbeHash(pos_, 0, -INF, INF, &score, &use_move), 0);
}

TEST_F(HashTableTest, SlotIsTheIndexModuloTheCount) {
  const uint32_t counts[] = {65536, 3 * 65536, 17 * 65536, 2047u * 65536, 1, 7, 4294967295u};
  const uint32_t indexes[] = {0, 1, 65535, 65536, 196607, 196608, 123456789, 2147483648u, 4294967295u};
  const uint32_t saved_entries = tt.hash_entries;
  const uint64_t saved_inverse = tt.hash_entries_inverse;
  for (uint32_t n : counts) {
    tt.hash_entries = n;
    tt.hash_entries_inverse = UINT64_MAX / n + 1;
    for (uint32_t i : indexes) EXPECT_EQ(HashSlotIndex(i), i % n) << i << " mod " << n;
  }
  tt.hash_entries = saved_entries;
  tt.hash_entries_inverse = saved_inverse;
}

TEST_F(HashTableTest, EmptySlotNeverHitsAndIsAlwaysReplaced) {
  // Both forms of an empty slot: a zeroed one (a fresh table) and one whose entry was stored before
  // ClearHash, of the same parity of hash_age as the stores after it. Neither the stored position nor
  // a check of 0 (which a zeroed slot holds, with White, depth 0 and an exact score) hits, at any depth.
  for (bool stored_before : {false, true}) {
    SCOPED_TRACE(stored_before ? "stored before the clear" : "zeroed");
    InitHash(settings.hash_mb);
    if (stored_before) {
      StoreHash(pos_, 3, HASH_EXACT, 50, &e2e4_);
      ClearHash();
    }
    for (uint32_t check : {pos_.hash_check, 0u}) {
      Table probe = pos_;
      probe.hash_check = check;
      int score = 0, use_move = 1;
      for (int side = 0; side < 2; ++side) {
        probe.side = side;
        for (int depth : {-60, 0, 1, 3, 4}) {
          EXPECT_EQ(ProbeHash(probe, depth, -INF, INF, &score, &use_move), 0) << check << " " << side << " " << depth;
          EXPECT_EQ(use_move, 0);
        }
        EXPECT_EQ(ProbeHashQuiesce(probe, -INF, INF, &score), 0);
      }
    }
    StoreHash(pos_, -40, HASH_UPPER, 5, nullptr);  // replaced whatever the depth
    EXPECT_EQ(Slot().depth, -40);
    EXPECT_EQ(Slot().has_move, 0);
    EXPECT_EQ(Slot().age, HashAgeNow());
    int score = 0, use_move = 1;
    EXPECT_EQ(ProbeHash(pos_, -39, -INF, INF, &score, &use_move), 0);
    EXPECT_EQ(use_move, 0);  // the move bytes left from before the clear give no hash move
  }
}

TEST_F(HashTableTest, ReplacementByDepthAndAge) {
  StoreHash(pos_, 5, HASH_EXACT, 100, &e2e4_);
  StoreHash(pos_, 5, HASH_EXACT, 200, &e2e3_);  // same age, same depth: kept
  StoreHash(pos_, 4, HASH_LOWER, 300, &e2e3_);
  EXPECT_EQ(Slot().score, 100);
  EXPECT_EQ(Slot().to, E4);
  StoreHash(pos_, 6, HASH_LOWER, 400, &e2e3_);  // deeper: replaced
  EXPECT_EQ(Slot().score, 400);
  EXPECT_EQ(Slot().type, HASH_LOWER);
  FlipHashAge();
  StoreHash(pos_, 1, HASH_UPPER, 500, nullptr);  // other age: replaced whatever the depth
  EXPECT_EQ(Slot().score, 500);
  EXPECT_EQ(Slot().depth, 1);
  EXPECT_EQ(Slot().has_move, 0);
  EXPECT_EQ(Slot().to, E3);  // an upper bound keeps the move bytes the slot held
  EXPECT_EQ(Slot().age, HashAgeNow());
  FlipHashAge();
  FlipHashAge();
  EXPECT_EQ(tt.hash_age, '0');
  tt.hash_age = 'x';
  FlipHashAge();
  EXPECT_EQ(tt.hash_age, '1');
}

TEST_F(HashTableTest, ProbeCutsAndHashMoveWindow) {
  struct Case {
    int stored_depth, type, stored_score;
    int depth, alpha, beta;
    int hit;       // the probe returns the score
    int use_move;  // else: the move may serve as hash move
  };
  const Case cases[] = {
      {7, HASH_EXACT, 50, 7, -10, 10, 1, 0},
      {7, HASH_EXACT, 50, 8, -10, 10, 0, 1},
      {7, HASH_LOWER, 50, 10, -10, 10, 0, 1},   // 3 shallower: still a hash move
      {7, HASH_LOWER, 50, 11, -10, 10, 0, 0},   // 4 shallower: nothing
      {7, HASH_LOWER, 10, 5, -10, 10, 1, 0},    // lower bound at beta cuts
      {7, HASH_LOWER, 9, 5, -10, 10, 0, 0},     // deep enough, no cut: no hash move either
      {7, HASH_UPPER, -10, 5, -10, 10, 1, 0},   // upper bound at alpha cuts
      {7, HASH_UPPER, -9, 7, -10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored_depth << " " << c.type << " " << c.depth);
    ClearHash();
    StoreHash(pos_, c.stored_depth, c.type, c.stored_score, &e2e4_);
    int score = 0, use_move = -1;
    EXPECT_EQ(ProbeHash(pos_, c.depth, c.alpha, c.beta, &score, &use_move), c.hit);
    if (c.hit) {
      EXPECT_EQ(score, c.stored_score);
    } else {
      EXPECT_EQ(use_move, c.use_move);
    }
  }
  // An upper bound has no move to give.
  ClearHash();
  StoreHash(pos_, 7, HASH_UPPER, 0, nullptr);
  int score = 0, use_move = -1;
  EXPECT_EQ(ProbeHash(pos_, 9, -10, 10, &score, &use_move), 0);
  EXPECT_EQ(use_move, 0);
  // The side to move is part of a hit.
  ClearHash();
  StoreHash(pos_, 7, HASH_EXACT, 50, &e2e4_);
  Table other = pos_;
  other.side = 1;
  EXPECT_EQ(ProbeHash(other, 1, -10, 10, &score, &use_move), 0);
}

TEST_F(HashTableTest, QuiescenceUsesOnlyEntriesOfDepthOne) {
  int score = 0;
  for (int depth : {-3, 0}) {
    ClearHash();
    StoreHash(pos_, depth, HASH_EXACT, 50, &e2e4_);
    EXPECT_EQ(ProbeHashQuiesce(pos_, -10, 10, &score), 0) << depth;
  }
  ClearHash();
  StoreHash(pos_, 1, HASH_EXACT, 50, &e2e4_);
  EXPECT_EQ(ProbeHashQuiesce(pos_, -10, 10, &score), 1);
  EXPECT_EQ(score, 50);
  ClearHash();
  StoreHash(pos_, 1, HASH_LOWER, 5, &e2e4_);
  EXPECT_EQ(ProbeHashQuiesce(pos_, -10, 10, &score), 0);  // bound short of beta
  EXPECT_EQ(ProbeHashQuiesce(pos_, -10, 5, &score), 1);
}

TEST_F(HashTableTest, PromotionHashMoveMatchesNoListEntry) {
  // Only the low byte of posInfo is kept: the queen promotion a7a8 comes back as 0x10, which is no
  // list entry, so the list is ordered as without a hash move.
  Table t = FromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  Move promo = {A7, A8, W_QUEEN};
  StoreHash(t, 3, HASH_LOWER, 10, &promo);
  int from = 0, to = 0, info = 0;
  ReadHashMove(t, &from, &to, &info);
  EXPECT_EQ(from, A7);
  EXPECT_EQ(to, A8);
  EXPECT_EQ(info, W_QUEEN & 0xFF);
  MoveList list = LegalMoves(t);
  const HistoryTables history;
  t.OrderMovesHash(&list, history, from, to, info);
  for (int i = 1; i <= list.count; ++i) EXPECT_NE(list.score[i], HASH_MOVE_SCORE);
}

}  // namespace
}  // namespace search_test
