// Two short games against Fairy-Max under the real xboard, headless, through scripts/match, which
// fails on any illegal move, loss on time, crashed engine or protocol error that xboard reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/engine_process.h"

namespace brivane_test {
namespace {

struct MatchRun {
  int status;
  std::string output, pgn, xboard_stderr;
};

// scripts/match with the given options, 40 moves in 10 seconds, games adjudicated as drawn after 60
// moves to bound the run.
MatchRun PlayMatch(const TempDir& dir, const std::string& options) {
  const std::string script = std::string(BRIVANE_TEST_DATA) + "/../../scripts/match";
  const std::string command = "'" + script + "' " + options + " --mps 40 --tc 0:10 --max-moves 60 --engine '" +
                              std::string(BRIVANE_BINARY) + "' --out '" + dir.file("match") + "' > '" +
                              dir.file("output") + "' 2>&1";
  MatchRun run;
  run.status = std::system(command.c_str());
  run.output = dir.Read("output");
  run.pgn = dir.Read("match/games.pgn");
  run.xboard_stderr = dir.Read("match/xboard.stderr");
  return run;
}

TEST(Match, TwoShortGamesUnderXboardEndCleanly) {
  TempDir dir;
  const MatchRun run = PlayMatch(dir, "-n 2 --detail-log");
  EXPECT_EQ(run.status, 0) << run.output << run.xboard_stderr;
  EXPECT_NE(run.output.find("No illegal move, loss on time, crash or protocol error."), std::string::npos) << run.output;
  // Both games were played and saved.
  EXPECT_NE(run.pgn.find("[Round \"2\"]"), std::string::npos) << run.output;
  EXPECT_NE(run.pgn.find("[White \"Brivane 4.69\"]"), std::string::npos);
  EXPECT_NE(run.pgn.find("[Black \"Brivane 4.69\"]"), std::string::npos);
}

// Two games from a set-up position with all castling rights and Black to move: xboard sends it with
// "edit", and the engine must take the rights from the board and accept the opponent's castling.
TEST(Match, GamesFromASetUpPositionEndCleanly) {
  TempDir dir;
  dir.Write("start.fen", "r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq - 0 8\n");
  const MatchRun run = PlayMatch(dir, "-n 2 --fen '" + dir.file("start.fen") + "'");
  EXPECT_EQ(run.status, 0) << run.output << run.xboard_stderr;
  EXPECT_NE(run.output.find("No illegal move, loss on time, crash or protocol error."), std::string::npos) << run.output;
  EXPECT_NE(run.pgn.find("[Round \"2\"]"), std::string::npos) << run.output;
  EXPECT_NE(run.pgn.find("[FEN \"r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq"), std::string::npos)
      << run.pgn;
}

}  // namespace
}  // namespace brivane_test
