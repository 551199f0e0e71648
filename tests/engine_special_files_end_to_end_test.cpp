// Paths the engine reads or writes that name no regular file, through the real binary: a FIFO without
// a writer (opening it would block), a link to /dev/zero (reading it never ends) and a directory
// (it reads as nothing). Each gets at once the line a missing file gets, the engine answers the next
// word, and what stood in the way is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

enum class Kind { kFifo, kZeroLink, kDirectory };

struct KindCase {
  Kind kind;
  const char* name;
  const char* reason;  // where a line gives one
};

const KindCase kKinds[] = {
    {Kind::kFifo, "a FIFO", "Not a regular file"},
    {Kind::kZeroLink, "a link to /dev/zero", "Not a regular file"},
    {Kind::kDirectory, "a directory", "Is a directory"},
};

void PutInTheWay(const TempDir& dir, const std::string& name, Kind kind) {
  const std::string path = dir.file(name);
  switch (kind) {
    case Kind::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
      break;
    case Kind::kZeroLink:
      ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
      break;
    case Kind::kDirectory:
      ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
      break;
  }
}

mode_t TypeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

TEST(SpecialFiles, AreTakenForMissingFilesAndNeverBlock) {
  struct Target {
    const char* file;   // the path put in the way
    const char* words;  // sent after start-up; "" for the files of the start-up itself
    const char* line;   // the line expected, followed by the reason when with_reason is set
    bool with_reason;
  } targets[] = {
      {"brivane.ini", "", "Can not open Brivane.ini file!", false},
      {"bwhite", "", "Book for white side is missing!", false},
      {"bblack", "", "Book for black side is missing!", false},
      {"brivane.log", "", "# Can not write brivane.log: ", true},
      {"suite.txt", "perfttest suite.txt", "Sory! I cannot find or access to perfttest (suite.txt) ", false},
      {"suite.txt", "epdtest suite.txt 1", "Can't find test suite.txt", false},
      {"suite.txt", "evaltest suite.txt", "Sory! I cannot find or access to test!suite.txt", false},
      {"suite.txt", "qevaltest suite.txt", "Sory! I cannot find or access to test!suite.txt", false},
      {"games.pgn", "createbook games.pgn", "Can't find PGN: games.pgn", false},
      // The files "createbook" reads and writes besides the PGN.
      {"bwhite", "createbook g.pgn", "Can't read book: bwhite: ", true},
      {"bblack.new", "createbook g.pgn", "Can't write book: bblack.new: ", true},
      {"brivane.tmp", "createbook g.pgn", "Can't write TMP: brivane.tmp", false},
  };
  for (const KindCase& k : kKinds) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(t.file) + " as " + k.name + (t.words[0] ? ", then " : "") + t.words);
      TempDir dir;
      for (const char* file : {"brivane.ini", "bwhite", "bblack"}) {
        if (std::string(file) != t.file) dir.Write(file, std::string(file) == "brivane.ini" ? "hash: 1\n" : "");
      }
      dir.Write("g.pgn", "1. e4 e5 *\n");
      PutInTheWay(dir, t.file, k.kind);
      const mode_t type = TypeOf(dir.file(t.file));
      {
        EngineProcess engine(dir.path());
        const std::vector<std::string> out = Exchange(engine, t.words, 5000);
        const std::string expected = std::string(t.line) + (t.with_reason ? k.reason : "");
        EXPECT_TRUE(Contains(out, expected)) << "expected: " << expected;
        EXPECT_FALSE(Contains(out, "Done"));
        EXPECT_TRUE(Exchange(engine, "").empty());  // still answering
      }
      EXPECT_EQ(TypeOf(dir.file(t.file)), type) << "replaced or removed";
      if (std::string(t.words).rfind("createbook", 0) == 0) {
        for (const std::string book : {"bwhite", "bblack"}) {
          if (book == t.file) continue;
          EXPECT_EQ(dir.Read(book), "") << book << " changed";
          if (book + ".new" != t.file) {
            EXPECT_FALSE(dir.Exists(book + ".new"));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace brivane_test
