// Deeper perft runs: the middle-sized positions of the suite through the real "perfttest" command,
// and every standard position to a depth of up to two hundred million leaves in-process.
#include <gtest/gtest.h>

#include "perft_support.h"

namespace board_test {
namespace {

TEST(SlowPerft, SuiteThroughPerftTest) {
  std::vector<Recorded> positions;
  for (const Recorded& r : ReadRecorded("perftsuite.epd"))
    if (r.counts.count(6) && r.counts.at(6) > 2000000 && r.counts.at(6) <= 60000000) positions.push_back(r);
  ASSERT_GE(positions.size(), 20u);
  std::string content;
  for (const Recorded& r : positions) content += r.line + "\n";
  TempDir dir;
  bool well_formed;
  const std::vector<Block> blocks = ParsePerftTest(RunPerftTest(dir, content, 600000), "perft.txt", &well_formed);
  EXPECT_TRUE(well_formed);
  ASSERT_EQ(blocks.size(), positions.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(blocks[i].lines.size(), 6u) << blocks[i].echo;
    for (int d = 1; d <= 6; ++d)
      EXPECT_EQ(blocks[i].lines[d - 1].leaves, positions[i].counts.at(d)) << blocks[i].echo << " depth " << d;
  }
}

TEST(SlowPerft, DeepCountsInProcess) {
  SetUpBoardTest();
  struct Run {
    std::string file;
    uint64_t limit;
  };
  // The standard positions deep; the suite's biggest trees (rook endings with castling) one depth short.
  for (const Run& run : {Run{"perft-standard.txt", 200000000}, Run{"perftsuite.epd", 10000000}}) {
    for (const Recorded& r : ReadRecorded(run.file)) {
      if (run.file == "perftsuite.epd" && r.counts.count(6) && r.counts.at(6) <= 60000000) continue;
      int depth = 0;
      for (const auto& [d, n] : r.counts)
        if (n <= run.limit) depth = std::max(depth, d);
      Table t = FromFen(r.line.substr(0, r.line.find(';')));
      EXPECT_EQ(Perft(&t, depth), r.counts.at(depth)) << r.line << " depth " << depth;
    }
  }
}

}  // namespace
}  // namespace board_test
