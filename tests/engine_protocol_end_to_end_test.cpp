// End-to-end tests of the command loop on the real binary: handshake, banner, quitting, unknown and
// malformed words, "result", clock commands.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

// Used where the output is checked line by line from the banner on, since this setting adds no
// line of its own to the start-up output.
const char* const kQuietIni = "hash: 1\n";  // a known key: no default file, no message

// RunEngine sends all the input at once, "quit" included, so the last three lines of output are
// the last replies to "protover 2". The three feature lines must therefore be at the very end, and
// nothing may follow "feature done=1".
TEST(Protocol, BannerThenTheFeatureLines) {
  TempDir dir;
  dir.Write("brivane.ini", kQuietIni);
  const std::vector<std::string> lines = SplitLines(RunEngine(dir.path(), "xboard\nprotover 2\nquit\n"));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("Brivane version 4.69", 0), 0u) << lines[0];
  EXPECT_FALSE(lines[1].empty());
  EXPECT_FALSE(lines[2].empty());
  EXPECT_EQ(lines[3], "");  // the banner ends with an empty line
  EXPECT_EQ(CountPrefix(lines, "feature"), 3);
  EXPECT_EQ(lines[lines.size() - 3], "feature myname=\"Brivane 4.69\"");
  EXPECT_EQ(lines[lines.size() - 2], "feature setboard=1");
  EXPECT_EQ(lines.back(), "feature done=1");
}

// Each ending gets a fresh directory and process. The empty ending relies on end of input alone,
// so the engine must exit with status 0 and print nothing after "new" in every case.
TEST(Protocol, QuitInAnyCaseAndEndOfInputEndTheRunSilently) {
  for (const char* ending : {"quit\n", "QUIT\n", "Quit\n", ""}) {
    SCOPED_TRACE(std::string("ending: ") + ending);
    TempDir dir;
    dir.Write("brivane.ini", kQuietIni);
    EngineProcess engine(dir.path());
    StartUp(engine);
    engine.Send(std::string("new\n") + ending);
    // Only the empty ending closes standard input. For the other three, the typed "quit" has to
    // end the run by itself.
    if (*ending == '\0') engine.CloseInput();
    EXPECT_EQ(engine.Wait(10000), 0);
    EXPECT_EQ(engine.ReadAll(2000), "");
  }
}

// "check: on" would report "foo" as an unknown command, so the absence of both "feature" and
// "Error" shows the engine read nothing after "quit".
TEST(Protocol, WordsAfterQuitAreNotRead) {
  TempDir dir;
  dir.Write("brivane.ini", "check: on\n");
  const std::string out = RunEngine(dir.path(), "quit\nprotover 2\nfoo\n");
  EXPECT_EQ(out.find("feature"), std::string::npos);
  EXPECT_EQ(out.find("Error"), std::string::npos);
}

// Each case is tried under both settings. A word is expected to be reported only when its flag is
// set and the run has "check: on". The second group holds protocol words that are read and
// ignored.
TEST(Protocol, UnknownWordsAreReportedOnlyWithCheckOn) {
  struct Case {
    const char* word;
    bool reported;  // with "check: on"
  } cases[] = {
      {"E2E4", true},    // upper-case squares name no move
      {"e9e4", true},    // no square
      {"e2e4e4", true},  // six characters: never a move
      {"frobnicate", true},
      {"xboard", false}, {"accepted setboard", false}, {"rejected ping", false}, {"post", false},
      {"done", false},   {"myname", false},           {"hard", false},          {"easy", false},
  };
  for (const char* ini : {"check: on\n", "check: off\n"}) {
    TempDir dir;
    dir.Write("brivane.ini", ini);
    EngineProcess engine(dir.path());
    StartUp(engine);
    Exchange(engine, "new\nforce");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ini) + c.word);
      const std::vector<std::string> out = Exchange(engine, c.word);
      // The ini text is compared exactly, trailing newline included, so this picks out the "check:
      // on" run of the outer loop.
      if (c.reported && std::string(ini) == "check: on\n") {
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], std::string("Error (unknown command): ") + c.word);
      } else {
        // The streamed message is built only when the expectation fails, which means only when out
        // holds a line to print.
        EXPECT_TRUE(out.empty()) << out[0];
      }
    }
    // A word of move shape that is no legal move is answered in either setting.
    EXPECT_EQ(Exchange(engine, "e2e5"), std::vector<std::string>{"Illegal move: e2e5"}) << ini;
  }
}

// The mixed-case "All_Moves" must still list the 20 moves of the start position, and none of the
// three words may draw an error.
TEST(Protocol, CommandWordsIgnoreCase) {
  TempDir dir;
  dir.Write("brivane.ini", "check: on\n");
  EngineProcess engine(dir.path());
  StartUp(engine);
  const std::vector<std::string> out = Exchange(engine, "NEW\nFORCE\nAll_Moves");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "All 20 moves");
  EXPECT_EQ(CountPrefix(out, "Error"), 0);
}

// Both keys are on one line, and the unknown word is still reported. So the later "check: off"
// does not undo the earlier "check: on".
TEST(Protocol, CheckCannotBeSwitchedOffAgain) {
  TempDir dir;
  dir.Write("brivane.ini", "check: on check: off\n");
  EngineProcess engine(dir.path());
  StartUp(engine);
  EXPECT_EQ(Exchange(engine, "bogus"), std::vector<std::string>{"Error (unknown command): bogus"});
}

TEST(Protocol, ResultSwallowsWordsUpToAClosingBrace) {
  TempDir dir;
  dir.Write("brivane.ini", "check: on\n");
  EngineProcess engine(dir.path());
  StartUp(engine);
  // "{White mates}" is swallowed up to the word ending in "}". The next word, "xyzzy", is read as
  // a command again and reported.
  EXPECT_EQ(Exchange(engine, "result 1-0 {White mates} xyzzy"),
            std::vector<std::string>{"Error (unknown command): xyzzy"});
  // At least one word after the result is read, even one that is itself a brace.
  EXPECT_TRUE(Exchange(engine, "result 1/2-1/2 }").empty());
  // Without a brace every following word is swallowed, the barrier too, until one ends with "}".
  engine.Send("result * no brace here\nprotover 2\nquux\n");
  // "protover 2" and "quux" from the line before draw no feature line or error, because swallowing
  // only ends at "end}". Only then is the barrier of this exchange answered.
  std::vector<std::string> out = Exchange(engine, "still swallowed end}");
  EXPECT_TRUE(out.empty()) << out[0];
}

TEST(Protocol, OverlongWordsAndGarbageNeverCrash) {
  TempDir dir;
  dir.Write("brivane.ini", "check: on\n");
  EngineProcess engine(dir.path());
  StartUp(engine);

  // A word of 5000 characters is cut to 499 (the rest is read and dropped).
  const std::vector<std::string> out = Exchange(engine, std::string(5000, 'x'));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "Error (unknown command): " + std::string(499, 'x'));

  std::string garbage;
  // Every byte value from 1 to 255 except the six whitespace characters goes in, so the whole
  // string reaches the engine as one single word.
  for (int c = 1; c < 256; ++c)
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r' && c != '\v' && c != '\f') garbage.push_back(static_cast<char>(c));
  const std::string long_name(3000, 'f');
  // The list holds non-numeric words, lone signs, extra fields and values at or past the 32-bit
  // limits. Their replies are not checked; the engine only has to keep answering.
  const char* bad_arguments[] = {
      "sd abc", "st -", "time +", "otim x1", "strong zz", "level x 0:30 y", "level 40 0:30 0.5",
      "level -5 1 0", "sd 99999999999999999999", "st 2147483647", "time -2147483648",
  };
  for (const char* w : bad_arguments) {
    SCOPED_TRACE(w);
    Exchange(engine, w);
  }
  Exchange(engine, garbage);
  Exchange(engine, "perfttest " + long_name);
  Exchange(engine, "evaltest " + long_name);
  Exchange(engine, "qevaltest " + long_name);
  Exchange(engine, "epdtest " + long_name + " 1");
  // Send is used instead of Exchange so the test can wait for the feature line first, then consume
  // the barrier reply before the next exchange begins.
  engine.Send("protover " + long_name + "\n");  // the version word is cut, the answer is the usual one
  EXPECT_EQ(engine.WaitFor("feature myname="), "feature myname=\"Brivane 4.69\"");
  EXPECT_EQ(engine.WaitFor(kBarrier), kBarrier);
  // Piece words with bad squares, bad letters or extra characters go to "edit". The "new" that
  // follows must still give the 20 start moves.
  Exchange(engine, "edit " + std::string(800, 'K') + " Kz9 K 0a9 Qe44 X Pe8e8 0 . ");
  // Still answering and still able to play.
  const std::vector<std::string> moves = Exchange(engine, "new\nforce\nall_moves");
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), "All 20 moves");
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

TEST(Protocol, ClockCommandsShowInTheLog) {
  TempDir dir;
  dir.Write("brivane.ini", "add_info_in_log: on\n");
  EngineProcess engine(dir.path());
  StartUp(engine);
  // Without "check: on", the unknown "foo" is written only to the log. The later check on the
  // console lines depends on this.
  Exchange(engine, "st 5\ntime 1234\notim 999\nfoo");
  engine.Send("quit\n");
  ASSERT_EQ(engine.Wait(10000), 0);
  const std::vector<std::string> log = SplitLines(dir.Read("brivane.log"));
  for (const char* line : {"<<<<<<<<<<<<<< Stroka: st", "ST MODE 5", "<<<<<<<<<<<<<< Stroka: time",
                           "<<<<<<<  time 1234", "<<<<<<<  otim 999", "Error (unknown command): foo",
                           "<<<<<<<<<<<<<< Stroka: quit"})
    EXPECT_TRUE(Contains(log, line)) << line;
  // This input logs exactly one line with this prefix.
  EXPECT_EQ(CountPrefix(log, "<<<<<<<  UKRALI VREMJA: "), 1);
  // The unknown word goes to the log alone: the console saw nothing of it.
  EXPECT_EQ(CountPrefix(engine.lines(), "Error"), 0);
}

TEST(Protocol, LevelReachesTheEnginesTimeBudget) {
  struct Case {
    const char* level;
    const char* moves_line;
    const char* increment_line;
  } cases[] = {
      {"level 40 5 0", ">>>>>>> Time for analyze: all_moves_game = 40", ">>>>>>> Time for analyze:  time_plus = 0"},
      {"level 500 5 0", ">>>>>>> Time for analyze: all_moves_game = 200", ">>>>>>> Time for analyze:  time_plus = 0"},
      {"level 0 2 12", ">>>>>>> Time for analyze: all_moves_game = 0", ">>>>>>> Time for analyze:  time_plus = 12"},
  };
  // Each level is followed by "sd 1" and "go", so a search runs and writes its time budget to the
  // log. Traced values: 40 moves stays 40, 500 moves is logged as 200, and "level 0 2 12" logs 0
  // moves with time_plus 12.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TempDir dir;
    dir.Write("brivane.ini", "add_info_in_log: on\n");
    RunEngine(dir.path(), std::string("new\n") + c.level + "\nsd 1\ngo\nquit\n");
    const std::vector<std::string> log = SplitLines(dir.Read("brivane.log"));
    EXPECT_TRUE(Contains(log, c.moves_line));
    EXPECT_TRUE(Contains(log, c.increment_line));
  }
}

TEST(Protocol, TablebaseLineOnlyWhenTablesAreFound) {
  struct Case {
    const char* ini;
    bool loading;
  } cases[] = {
      {"hash: 1\n", false},
      {"TbPath: /nonexistent/dir\n", false},
      {"TbPath: /usr/share/gaviotatb/gtb4\n", true},
      {"TbPath: /usr/share/gaviotatb/gtb4 TBCacheSize: 999999\n", true},  // more than can be handed over
      {"TbPath: /usr/share/gaviotatb/gtb4 TBCacheSize: -5\n", true},      // no cache
  };
  // A missing path, like an ini without TbPath, must print no "Loading " line. Found tables must
  // print exactly one, even with an oversized or negative cache size. In every case the start
  // position still has its 20 moves.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    TempDir dir;
    dir.Write("brivane.ini", c.ini);
    EngineProcess engine(dir.path());
    const std::vector<std::string> out = StartUp(engine);
    EXPECT_EQ(Contains(out, "Loading 3-man Endgame  Bases..."), c.loading);
    EXPECT_EQ(CountPrefix(out, "Loading "), c.loading ? 1 : 0);
    EXPECT_EQ(Exchange(engine, "new\nforce\nall_moves").back(), "All 20 moves");
  }
}

TEST(Protocol, InterruptSignalIsIgnored) {
  TempDir dir;
  dir.Write("brivane.ini", kQuietIni);
  EngineProcess engine(dir.path());
  StartUp(engine);
  // kill returning 0 only means the signal was sent. The proof that the engine ignores SIGINT is
  // that it goes on answering and then exits with status 0 on "quit".
  for (int i = 0; i < 3; ++i) ASSERT_EQ(kill(engine.pid(), SIGINT), 0);
  EXPECT_EQ(Exchange(engine, "new\nforce\nall_moves").back(), "All 20 moves");
  engine.Send("quit\n");
  EXPECT_EQ(engine.Wait(10000), 0);
}

}  // namespace
}  // namespace brivane_test
