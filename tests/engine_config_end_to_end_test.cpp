// brivane.ini and brivane.log: what the real binary prints, writes and logs. The reader's rules are
// unit tests in engine_config_reader_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"
#include "support/file_size_limit.h"

namespace brivane_test {
namespace {

const char* const kDefaultIni = "hash: 16\nresign: off\n      \n      \n";
const char* const kNoIniMessage = "Can not open Brivane.ini file!";

// Without a known key the defaults are in effect; the default file is written only where there was
// none or an empty one, so a file the reader cannot use (another encoding, a typo, not text at all)
// stays the user's.
TEST(Config, FilesWithoutAKnownKeyGiveTheDefaultsAndStayAsTheyAre) {
  const std::string utf16("\xff\xfeh\0a\0s\0h\0:\0 \0" "6\0" "4\0\n\0", 20);
  const std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\x03\0>\0", 16);
  struct Case {
    const char* name;
    enum { kMissing, kFile, kDirectory } kind;
    std::string text;
  } cases[] = {
      {"missing", Case::kMissing, ""},
      {"empty", Case::kFile, ""},
      {"unknown words", Case::kFile, "foo: 1 bar\n"},
      {"a typo in the key", Case::kFile, "hahs: 64\n"},
      {"UTF-16", Case::kFile, utf16},
      {"binary", Case::kFile, binary},
      {"a directory", Case::kDirectory, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.kind == Case::kFile) dir.Write("brivane.ini", c.text);
    if (c.kind == Case::kDirectory) {
      ASSERT_EQ(mkdir(dir.file("brivane.ini").c_str(), 0755), 0);
    }
    EngineProcess engine(dir.path());
    const std::vector<std::string> out = StartUp(engine);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], kNoIniMessage);
    EXPECT_EQ(out[1].rfind("Brivane version 4.69", 0), 0u);
    EXPECT_TRUE(Contains(out, "Hashsize 16777216 bytes"));
    if (c.kind == Case::kMissing || (c.kind == Case::kFile && c.text.empty())) {
      EXPECT_EQ(dir.Read("brivane.ini"), kDefaultIni);  // an empty file holds nothing to keep
    } else if (c.kind == Case::kFile) {
      EXPECT_EQ(dir.Read("brivane.ini"), c.text);
    } else {
      EXPECT_EQ(rmdir(dir.file("brivane.ini").c_str()), 0);  // still an empty directory
    }
    // The log got the message before the banner.
    EXPECT_EQ(SplitLines(dir.Read("brivane.log"))[0], kNoIniMessage);
    // Defaults in effect: checking and resigning are off, so unknown words are not reported.
    EXPECT_TRUE(Exchange(engine, "bogus").empty());
  }
}

TEST(Config, AKnownKeyKeepsTheFile) {
  TempDir dir;
  const std::string text = "Check: ON\nsome words that are no keys\n";
  dir.Write("brivane.ini", text);
  EngineProcess engine(dir.path());
  const std::vector<std::string> out = StartUp(engine);
  EXPECT_FALSE(Contains(out, kNoIniMessage));
  EXPECT_EQ(dir.Read("brivane.ini"), text);
  EXPECT_EQ(Exchange(engine, "bogus"), std::vector<std::string>{"Error (unknown command): bogus"});
}

// The largest table is taken from the system zeroed and not cleared before the protocol starts, so a
// GUI waiting a few seconds for the feature lines gets them. Generous bound: this is no speed test.
TEST(StartUp, LargestTableAnswersProtoverAtOnce) {
  TempDir dir;
  dir.Write("brivane.ini", "hash: 2047\n");
  const auto start = std::chrono::steady_clock::now();
  EngineProcess engine(dir.path());
  const std::vector<std::string> out = StartUp(engine);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(Contains(out, "Hashsize 2146435072 bytes"));
  EXPECT_LT(seconds, 3.0);
  // "new" empties the untouched table at no cost too, and the engine plays from it.
  EXPECT_TRUE(Exchange(engine, "new\nsd 2").empty());
  engine.Send("go\n");
  EXPECT_NE(engine.WaitFor("move "), "");
}

// A session with several kinds of output: the banner, feature lines, move lists, the board, errors, replies.
const char* const kSession =
    "xboard\nprotover 2\nnew\nsd 1\nall_moves\ntable\nfoo\nE2E4\ne2e4\nhint\nforce\nd2d4\nlevel 40 5 0\n"
    "st 1\ntime 500\notim 400\nresult 1-0 {x}\nquit\n";

TEST(Log, HoldsExactlyTheConsoleText) {
  TempDir dir;
  dir.Write("brivane.ini", "check: on\n");
  const std::string out = RunEngine(dir.path(), kSession);
  ASSERT_NE(out.find("feature done=1"), std::string::npos);
  ASSERT_NE(out.find("move "), std::string::npos);
  EXPECT_EQ(dir.Read("brivane.log"), out);
}

TEST(Log, LogOnlyLinesComeOnTopOfTheConsoleText) {
  TempDir dir;
  dir.Write("brivane.ini", "check: on add_info_in_log: on\n");
  const std::string out = RunEngine(dir.path(), kSession);
  const std::vector<std::string> log = SplitLines(dir.Read("brivane.log"));
  const std::vector<std::string> console = SplitLines(out);
  // The console lines appear in the log in order; every other log line is a log-only line.
  std::size_t i = 0;
  for (const std::string& l : log) {
    if (i < console.size() && l == console[i]) {
      ++i;
      continue;
    }
    EXPECT_TRUE(l.rfind("<<<<<<<", 0) == 0 || l.find(">>>>>>>") != std::string::npos ||
                l.rfind("ST MODE", 0) == 0 || l.rfind("ST_MODE", 0) == 0 || l.rfind("Error (unknown command): ", 0) == 0 ||
                l.rfind("OPEN BOOK", 0) == 0 || l.empty() || l.find_first_not_of("0123456789") == std::string::npos)
        << "unexpected log line: " << l;
  }
  EXPECT_EQ(i, console.size());
  EXPECT_TRUE(Contains(log, "<<<<<<<<<<<<<< Stroka: xboard"));
  // The unknown word: once on the console (and so in the log), once more as a log-only line.
  int errors = 0;
  for (const auto& l : log) errors += l == "Error (unknown command): foo";
  EXPECT_EQ(errors, 2);
}

TEST(Log, OffNeverCreatesTheLog) {
  TempDir dir;
  dir.Write("brivane.ini", "log: off add_info_in_log: on check: on\n");
  const std::string out = RunEngine(dir.path(), kSession);
  EXPECT_NE(out.find("feature done=1"), std::string::npos);
  EXPECT_FALSE(dir.Exists("brivane.log"));
}

// A log that cannot be written is reported once, on a '#' line GUIs ignore, and play goes on.
TEST(Log, ALogThatCannotBeWrittenIsReportedOnce) {
  struct Case {
    const char* name;
    enum { kDirectory, kDeviceLink, kFullDisk } kind;
    const char* reason;
  } cases[] = {
      {"a directory", Case::kDirectory, "Is a directory"},
      {"a link to a device", Case::kDeviceLink, "Not a regular file"},  // /dev/full would take every write
      {"a full disk", Case::kFullDisk, "File too large"},  // the log may not grow past its banner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("brivane.ini", "check: on\n");
    if (c.kind == Case::kDeviceLink) {
      ASSERT_EQ(symlink("/dev/full", dir.file("brivane.log").c_str()), 0);
    } else if (c.kind == Case::kDirectory) {
      ASSERT_EQ(mkdir(dir.file("brivane.log").c_str(), 0755), 0);
    }
    std::unique_ptr<FileSizeLimit> full_disk;
    if (c.kind == Case::kFullDisk) full_disk = std::make_unique<FileSizeLimit>(64);
    EngineProcess engine(dir.path());
    full_disk.reset();  // the engine keeps the limit it started with
    engine.Send(kSession);
    engine.CloseInput();
    const std::vector<std::string> out = SplitLines(engine.ReadAll(20000));
    EXPECT_EQ(CountPrefix(out, "# Can not write brivane.log: "), 1);
    EXPECT_TRUE(Contains(out, std::string("# Can not write brivane.log: ") + c.reason));
    EXPECT_EQ(CountPrefix(out, "Brivane version 4.69"), 1);
    EXPECT_EQ(CountPrefix(out, "move "), 1);
    EXPECT_TRUE(Contains(out, "feature done=1"));
    if (c.kind == Case::kFullDisk) {
      EXPECT_LE(dir.Read("brivane.log").size(), 64u);
    }
  }
}

TEST(Log, NewLogAfterStartEmptiesItOtherwiseRunsAccumulate) {
  for (bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "new_log_after_start: on" : "off");
    TempDir dir;
    dir.Write("brivane.ini", fresh ? "new_log_after_start: on\n" : "new_log_after_start: off\n");
    const std::string first = RunEngine(dir.path(), "protover 2\nquit\n");
    const std::string second = RunEngine(dir.path(), "new\nforce\nall_moves\nquit\n");
    ASSERT_EQ(first.rfind("Brivane version", 0), 0u);
    EXPECT_EQ(dir.Read("brivane.log"), fresh ? second : first + second);
  }
}

}  // namespace
}  // namespace brivane_test
