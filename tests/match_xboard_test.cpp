// Short games under the real xboard, headless, through scripts/match, which fails on any illegal
// move, loss on time, false claim, crashed engine, protocol error or overlong think of Brivane that
// xboard's log shows, and reports the opponent's as the opponent's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/engine_process.h"

namespace brivane_test {
namespace {

struct MatchRun {
  int status;
  std::string output, pgn, xboard_stderr;
};

// scripts/match at 40 moves in 10 seconds, games adjudicated as drawn after 60 moves to bound the
// run, then the given options (later options win).
MatchRun PlayMatch(const TempDir& dir, const std::string& options) {
  const std::string script = std::string(BRIVANE_TEST_DATA) + "/../../scripts/match";
  const std::string command = "'" + script + "' --mps 40 --tc 0:10 --max-moves 60 --engine '" +
                              std::string(BRIVANE_BINARY) + "' --out '" + dir.file("match") + "' " + options +
                              " > '" + dir.file("output") + "' 2>&1";
  MatchRun run;
  run.status = std::system(command.c_str());
  run.output = dir.Read("output");
  run.pgn = dir.Read("match/games.pgn");
  run.xboard_stderr = dir.Read("match/xboard.stderr");
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Match, TwoShortGamesUnderXboardEndCleanly) {
  TempDir dir;
  const MatchRun run = PlayMatch(dir, "-n 2 --detail-log");
  EXPECT_EQ(run.status, 0) << run.output << run.xboard_stderr;
  EXPECT_TRUE(Has(run.output, "No illegal move, loss on time, crash or protocol error by Brivane.")) << run.output;
  EXPECT_TRUE(Has(run.output, "Longest think for its share: game ")) << run.output;
  // Both games were played and saved.
  EXPECT_TRUE(Has(run.pgn, "[Round \"2\"]")) << run.output;
  EXPECT_TRUE(Has(run.pgn, "[White \"Brivane 4.69\"]"));
  EXPECT_TRUE(Has(run.pgn, "[Black \"Brivane 4.69\"]"));
}

// Two games from a set-up position with all castling rights and Black to move: the engine announces
// setboard, so xboard sends the FEN with its rights, and the engine must accept the opponent's
// castling.
TEST(Match, GamesFromASetUpPositionEndCleanly) {
  TempDir dir;
  dir.Write("start.fen", "r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq - 0 8\n");
  const MatchRun run = PlayMatch(dir, "-n 2 --fen '" + dir.file("start.fen") + "'");
  EXPECT_EQ(run.status, 0) << run.output << run.xboard_stderr;
  EXPECT_TRUE(Has(run.output, "No illegal move, loss on time, crash or protocol error by Brivane.")) << run.output;
  EXPECT_TRUE(Has(run.output, "Set-ups sent to Brivane by setboard: 2 of 2 games, by edit: 0")) << run.output;
  EXPECT_TRUE(Has(run.pgn, "[Round \"2\"]")) << run.output;
  EXPECT_TRUE(Has(run.pgn, "[FEN \"r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq")) << run.pgn;
}

// An engine that never moves with Black to move (it loses on time) and plays the illegal a1a8 with
// White to move: from the initial position it is out in White's first move, before any move of the
// game, a game xboard saves no PGN of.
constexpr const char* kFaultyEngine =
    "trap '' INT\n"
    "to_move=white\n"
    "while IFS= read -r line; do\n"
    "  case \"$line\" in\n"
    "    protover*) echo 'feature myname=\"Faulty 1\" ping=1 sigint=0 sigterm=0 done=1' ;;\n"
    "    ping*) echo \"pong ${line#ping }\" ;;\n"
    "    white|black) to_move=$line ;;\n"
    "    go) [ \"$to_move\" = black ] || echo 'move a1a8' ;;\n"
    "    quit) exit 0 ;;\n"
    "  esac\n"
    "done\n";

// Game 1: the faulty engine is Black and loses on time; game 2: it is White and forfeits at once.
TEST(Match, TheOpponentsLossOnTimeAndForfeitCountForBrivaneAndFailNothing) {
  TempDir dir;
  dir.Write("faulty.sh", kFaultyEngine);
  const MatchRun run = PlayMatch(dir, "-n 2 --tc 0:02 --opponent 'bash " + dir.file("faulty.sh") + "'");
  EXPECT_EQ(run.status, 0) << run.output << run.xboard_stderr;
  EXPECT_TRUE(Has(run.output, "Brivane 4.69: +2 -0 =0, score 2.0 of 2")) << run.output;
  EXPECT_TRUE(Has(run.output, "final score 2-0-0")) << run.output;
  EXPECT_TRUE(Has(run.output, "game 1: Faulty 1 (Black) lost on time")) << run.output;
  EXPECT_TRUE(Has(run.output, "game 2: Faulty 1 (White) illegal move")) << run.output;
  EXPECT_TRUE(Has(run.output, "No illegal move, loss on time, crash or protocol error by Brivane.")) << run.output;
}

// The same engine as the first one, in Brivane's place: its forfeit and its loss on time fail the run.
TEST(Match, TheFirstEnginesForfeitAndLossOnTimeFailTheRun) {
  TempDir dir;
  dir.Write("faulty.sh", "#!/usr/bin/env bash\n" + std::string(kFaultyEngine));
  ASSERT_EQ(chmod(dir.file("faulty.sh").c_str(), 0755), 0);
  const MatchRun run = PlayMatch(dir, "-n 2 --tc 0:02 --engine '" + dir.file("faulty.sh") + "'");
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "Faulty 1: +0 -2 =0, score 0.0 of 2")) << run.output;
  EXPECT_TRUE(Has(run.output, "FAULTS:")) << run.output;
  EXPECT_TRUE(Has(run.output, "game 1: Faulty 1 (White) illegal move")) << run.output;
  EXPECT_TRUE(Has(run.output, "game 2: Faulty 1 (Black) lost on time")) << run.output;
}

}  // namespace
}  // namespace brivane_test
