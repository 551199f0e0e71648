// Shared helpers of the book tests: run in-process book code inside a fresh working directory with
// the game record reset, and capture what it prints.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "board/bitboards.h"
#include "book/book.h"
#include "engine/game_state.h"
#include "support/engine_process.h"

namespace brivane_test {

class BookDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool tables_ready = [] {  // the start-up's board tables, built once per process
      brivane::InitAttackTables();
      brivane::InitSquareRelations();
      return true;
    }();
    (void)tables_ready;
    char buf[PATH_MAX];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    old_dir_ = buf;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    brivane::game_moves[0] = '\0';
    brivane::game_plies = 0;
    brivane::root_side = 0;
    brivane::out_of_book = 0;
  }
  void TearDown() override { ASSERT_EQ(chdir(old_dir_.c_str()), 0); }

  // Writes both book files and loads them, returning what LoadBooks printed.
  std::string Load(const std::string& white, const std::string& black) {
    dir_.Write("bwhite", white);
    dir_.Write("bblack", black);
    ::testing::internal::CaptureStdout();
    const int loaded = brivane::LoadBooks();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded, 1);
    return out;
  }

  void SetGame(const std::string& moves, int plies, int side) {
    ASSERT_LT(moves.size(), sizeof brivane::game_moves);
    moves.copy(brivane::game_moves, moves.size());
    brivane::game_moves[moves.size()] = '\0';
    brivane::game_plies = plies;
    brivane::root_side = side;
  }

  TempDir dir_;
  std::string old_dir_;
};

}  // namespace brivane_test
