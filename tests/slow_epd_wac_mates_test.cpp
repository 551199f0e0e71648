// A few quick mates of the Win At Chess suite through "epdtest" at 1 second per position: each must
// stay solved, with a mate score on its last iteration line. Input stays open during the run, since
// waiting input would stop every search.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_process.h"

namespace {

TEST(EpdWacMates, StaySolvedInOneSecond) {
  const std::vector<std::string> positions = {
      "r1bq2rk/pp3pbp/2p1p1pQ/7P/3P4/2PB1N2/PP3PPR/2KR4 w - - bm Qxh7+; id \"WAC.004\";",
      "5k2/6pp/p1qN4/1p1p4/3P4/2PKP2Q/PP3r2/3R4 b - - bm Qc4+; id \"WAC.005\";",
      "7k/pp4np/2p3p1/3pN1q1/3P4/Q7/1r3rPP/2R2RK1 w - - bm Qf8+; id \"WAC.027\";",
      "r3q1kr/ppp5/3p2pQ/8/3PP1b1/5R2/PPP3P1/5RK1 w - - bm Rf8+; id \"WAC.057\";",
      "rn1qr1k1/1p2np2/2p3p1/8/1pPb4/7Q/PB1P1PP1/2KR1B1R w - - bm Qh8+; id \"WAC.060\";",
      "7k/1p4p1/7p/3P1n2/4Q3/2P2P2/PP3qRP/7K b - - bm Qf1+; id \"WAC.197\";",
  };
  brivane_test::TempDir dir;
  std::string file;
  for (const std::string& p : positions) file += p + "\n";
  dir.Write("mates.epd", file);

  brivane_test::EngineProcess engine(dir.path());
  engine.Send("epdtest mates.epd 1\n");
  ASSERT_NE(engine.WaitFor("NoSolitions", 60000), "");
  std::string failed;
  ASSERT_TRUE(engine.ReadLine(failed));
  engine.Send("quit\n");
  EXPECT_EQ(failed, "");

  // The last iteration line before each verdict carries a mate score (600000 less a few plies).
  const std::vector<std::string>& lines = engine.lines();
  int verdicts = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].rfind("move: ", 0) != 0) continue;
    ++verdicts;
    EXPECT_NE(lines[i].find(" Ok "), std::string::npos) << lines[i];
    const std::string& last = lines[i - 1];
    const std::size_t blank = last.find(' ');
    ASSERT_NE(blank, std::string::npos) << last;
    EXPECT_GE(std::stoi(last.substr(blank + 1)), 599980) << last;
  }
  EXPECT_EQ(verdicts, static_cast<int>(positions.size()));
  bool total = false;
  for (const std::string& l : lines) total = total || l == "Solutions: 6";
  EXPECT_TRUE(total);
}

}  // namespace
