// Two short games against Fairy-Max under the real xboard, headless, through scripts/match, which
// fails on any illegal move, loss on time, crashed engine or protocol error that xboard reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/engine_process.h"

namespace brivane_test {
namespace {

TEST(Match, TwoShortGamesUnderXboardEndCleanly) {
  TempDir dir;
  const std::string script = std::string(BRIVANE_TEST_DATA) + "/../../scripts/match";
  const std::string out = dir.file("match");
  // 40 moves in 10 seconds, games adjudicated as drawn after 60 moves to bound the run.
  const std::string command = "'" + script + "' -n 2 --mps 40 --tc 0:10 --max-moves 60 --detail-log --engine '" +
                              std::string(BRIVANE_BINARY) + "' --out '" + out + "' > '" + dir.file("output") +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = dir.Read("output");
  EXPECT_EQ(status, 0) << output << dir.Read("match/xboard.stderr");
  EXPECT_NE(output.find("No illegal move, loss on time, crash or protocol error."), std::string::npos) << output;
  // Both games were played and saved.
  const std::string pgn = dir.Read("match/games.pgn");
  EXPECT_NE(pgn.find("[Round \"2\"]"), std::string::npos) << output;
  EXPECT_NE(pgn.find("[White \"Brivane 4.69\"]"), std::string::npos);
  EXPECT_NE(pgn.find("[Black \"Brivane 4.69\"]"), std::string::npos);
}

// Two games from a set-up position with all castling rights and Black to move: xboard sends it with
// "edit", and the engine must take the rights from the board and accept the opponent's castling.
TEST(Match, GamesFromASetUpPositionEndCleanly) {
  TempDir dir;
  const std::string script = std::string(BRIVANE_TEST_DATA) + "/../../scripts/match";
  dir.Write("start.fen", "r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq - 0 8\n");
  const std::string out = dir.file("match");
  const std::string command = "'" + script + "' -n 2 --mps 40 --tc 0:10 --max-moves 60 --fen '" +
                              dir.file("start.fen") + "' --engine '" + std::string(BRIVANE_BINARY) + "' --out '" +
                              out + "' > '" + dir.file("output") + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = dir.Read("output");
  EXPECT_EQ(status, 0) << output << dir.Read("match/xboard.stderr");
  EXPECT_NE(output.find("No illegal move, loss on time, crash or protocol error."), std::string::npos) << output;
  const std::string pgn = dir.Read("match/games.pgn");
  EXPECT_NE(pgn.find("[Round \"2\"]"), std::string::npos) << output;
  EXPECT_NE(pgn.find("[FEN \"r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq"), std::string::npos) << pgn;
}

}  // namespace
}  // namespace brivane_test
