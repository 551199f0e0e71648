// Shared helpers of the book tests: run in-process book code inside a fresh working directory with
// the game record reset, and capture what it prints.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "board/notation.h"
#include "book/book.h"
#include "support/engine_process.h"
#include "support/fen_position.h"

namespace brivane_test {

class BookDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[PATH_MAX];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    old_dir_ = buf;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    SetGame("", 0, 0);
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

  // The game the book is asked about: its moves, the plies compared and the engine's colour.
  void SetGame(const std::string& moves, int plies, int side) {
    moves_ = moves;
    plies_ = plies;
    side_ = side;
  }
  brivane::Move BookMove() const { return brivane::GetBookMove(side_, moves_.c_str(), plies_); }
  void Hint() const { brivane::BookHint(side_, moves_.c_str(), plies_); }
  // The candidates the book offers after the game: each move and its weight.
  using Candidates = std::vector<std::pair<std::string, int>>;
  Candidates Collect(const char (*book)[brivane::BOOK_LINE_SIZE], int lines) const {
    Candidates out;
    brivane::BookCandidates c;
    const int n = brivane::CollectBookCandidates(book, lines, moves_.c_str(), plies_, &c);
    for (int i = 0; i < n; ++i) {
      const brivane::Move& m = c.book_candidates[i];
      EXPECT_EQ(m.posInfo, 0);
      out.emplace_back(std::string(brivane::square_names[m.posFrom]) + brivane::square_names[m.posTo],
                       c.book_weights[i]);
    }
    return out;
  }
  Candidates WhiteCandidates() const { return Collect(brivane::books.book_white, brivane::books.book_white_lines); }
  Candidates BlackCandidates() const { return Collect(brivane::books.book_black, brivane::books.book_black_lines); }

  std::string moves_;
  int plies_ = 0, side_ = 0;

  TempDir dir_;
  std::string old_dir_;
};

}  // namespace brivane_test
