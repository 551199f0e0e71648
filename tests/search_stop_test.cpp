// Stopping: on the time budget, on a word arriving at standard input, on a word already buffered and
// at the end of input; the caller keeps the last finished iteration.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "search/input_poll.h"
#include "search_support.h"

namespace search_test {
namespace {

const char* const kMiddlegame = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 8";

class StopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpOnce();
  }
  static uint32_t Now() { return GetTickCount(); }
  // The result of the same search to a fixed depth, from fresh tables.
  static void ExpectSameAsFixedDepth(const DeepeningResult& timed) {
    DeepeningResult fixed = Deepen(FromFen(kMiddlegame), timed.depth);
    EXPECT_FALSE(fixed.stopped);
    EXPECT_EQ(PrintedMove(fixed.best), PrintedMove(timed.best));
    EXPECT_EQ(fixed.score, timed.score);
    EXPECT_EQ(fixed.line, timed.line);
  }
};

TEST_F(StopTest, BudgetEndsTheSearchAndTheLastIterationStands) {
  uint32_t start = Now();
  DeepeningResult r = Deepen(FromFen(kMiddlegame), 60, 150);
  uint32_t elapsed = Now() - start;
  EXPECT_TRUE(r.stopped);
  EXPECT_GE(r.depth, 1);
  EXPECT_GE(elapsed, 150u);
  EXPECT_LT(elapsed, 2000u);  // loose: the point is that it stops, not how fast
  ExpectSameAsFixedDepth(r);
}

TEST_F(StopTest, WordArrivingOnStandardInputStops) {
  ASSERT_GE(input_writer, 0);
  for (bool with_sigio : {false, true}) {
    SCOPED_TRACE(with_sigio ? "SIGIO" : "polling");
    if (with_sigio) InitConsoleInput();
    uint32_t written_at = 0;
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      written_at = Now();
      ASSERT_EQ(write(input_writer, "force\n", 6), 6);
    });
    DeepeningResult r = Deepen(FromFen(kMiddlegame), 60, 3600000);
    uint32_t stopped_at = Now();
    writer.join();
    EXPECT_TRUE(r.stopped);
    EXPECT_LT(stopped_at - written_at, 1000u);
    // The search only looked: the word is still there for the command loop.
    std::string word;
    ASSERT_TRUE(ReadWord(word));
    EXPECT_EQ(word, "force");
    InputPoll poll;
    EXPECT_EQ(InputAvailable(poll), 0);
    ExpectSameAsFixedDepth(r);
  }
}

TEST_F(StopTest, WordAlreadyBufferedStopsAtOnce) {
  InjectInputForTest("quit\n");
  Table t = FromFen(kMiddlegame);
  DeepeningResult r = Deepen(t, 10, 3600000);
  // The first iteration ends in quiescence, which never polls input; the second stops at its first
  // full node.
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.depth, 1);
  std::string word;
  ASSERT_TRUE(ReadWord(word));
  EXPECT_EQ(word, "quit");
  InputPoll poll;
  EXPECT_EQ(InputAvailable(poll), 0);
}

TEST_F(StopTest, EndOfInputCountsAsInput) {
  // In a child process: standard input switched to one that is at its end.
  EXPECT_EXIT(
      {
        int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, 0);
        InputPoll poll;
        int seen = 0;
        for (int i = 0; i < 100000 && !seen; ++i) seen = InputAvailable(poll);
        std::exit(seen ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace search_test
