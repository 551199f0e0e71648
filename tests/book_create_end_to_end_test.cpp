// "createbook" on the real binary: a run killed in its middle and books that are symbolic links.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/engine_process.h"

namespace brivane_test {
namespace {

// The real engine killed while it builds books from a large PGN: afterwards each book is either the
// old one whole or the new one whole, and the next run gives exactly the books of an unbroken run.
TEST(CreateBookKill, AKilledRunLeavesWholeBooks) {
  std::string one;
  {
    std::ifstream f(std::string(BRIVANE_TEST_DATA) + "/selfplay.pgn", std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    one = ss.str();
  }
  ASSERT_FALSE(one.empty());
  std::string big;
  for (int i = 0; i < 80; ++i) big += one;  // about 12 MB: a run of a second or so
  const std::string old_white = "d2d4\n", old_black = "e2e4\n";
  auto prepare = [&](const TempDir& dir) {
    dir.Write("big.pgn", big);
    dir.Write("bwhite", old_white);
    dir.Write("bblack", old_black);
  };
  auto complete_run = [](const TempDir& dir) {
    const std::string out = RunEngine(dir.path(), "createbook big.pgn\nquit\n", 120000);
    EXPECT_NE(out.find("Creating BOOK!\nDone\n"), std::string::npos) << out;
  };
  TempDir ref;
  prepare(ref);
  complete_run(ref);
  const std::string new_white = ref.Read("bwhite"), new_black = ref.Read("bblack");
  ASSERT_GT(new_white.size(), old_white.size() + 100000);
  ASSERT_EQ(new_white.compare(0, old_white.size(), old_white), 0);

  struct Case {
    const char* name;
    const char* watched;  // killed as soon as this file has grown past the size given
    std::size_t past;
  } cases[] = {{"while converting", "brivane.tmp", 1000}, {"while replaying", "bwhite.new", 100000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    prepare(dir);
    bool caught = false;
    {
      EngineProcess engine(dir.path());
      engine.Send("createbook big.pgn\n");
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      struct stat st;
      while (std::chrono::steady_clock::now() < give_up) {
        if (stat(dir.file(c.watched).c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) > c.past) {
          kill(engine.pid(), SIGKILL);
          caught = true;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    EXPECT_TRUE(caught) << "the run was not caught in its middle";
    const std::string white = dir.Read("bwhite"), black = dir.Read("bblack");
    EXPECT_TRUE(white == old_white || white == new_white) << white.size();
    EXPECT_TRUE(black == old_black || black == new_black) << black.size();
    complete_run(dir);
    EXPECT_TRUE(dir.Read("bwhite") == new_white);
    EXPECT_TRUE(dir.Read("bblack") == new_black);
  }
}

// A book that is a symbolic link is rebuilt beside the file the link names and renamed over that
// file: the link stays and the book it names gets the lines, whether the link is absolute, relative
// or a chain of relative links, each taken from its own directory. The engine runs in work/, the
// books it links to live in books/.
TEST(CreateBookLinks, ALinkedBookGetsTheLinesAndStaysALink) {
  using Paths = std::vector<std::pair<std::string, std::string>>;  // (path under the root, text)
  struct Case {
    const char* what;
    Paths files;    // written first
    Paths links;    // (link, target): target "@/..." is the root's absolute path
    std::string message;
    Paths after;    // what each path reads afterwards, links followed
  };
  const std::string pgn = "[Result \"1-0\"]\n1. e4 e5 1-0\n[Result \"0-1\"]\n1. d4 d5 0-1\n";
  const std::string white_lines = "\ne2e4e7e5\n", black_lines = "\nd2d4d7d5\n";
  const Case cases[] = {
      {"plain books", {{"work/bwhite", "g1f3\n"}, {"work/bblack", "c2c4\n"}}, {}, "Done",
       {{"work/bwhite", "g1f3\n" + white_lines}, {"work/bblack", "c2c4\n" + black_lines}}},
      {"an absolute link and a relative one", {{"books/bw", "g1f3\n"}, {"books/bb", "c2c4\n"}},
       {{"work/bwhite", "@/books/bw"}, {"work/bblack", "../books/bb"}}, "Done",
       {{"books/bw", "g1f3\n" + white_lines}, {"books/bb", "c2c4\n" + black_lines}}},
      {"a chain of relative links", {{"books/bw", "g1f3\n"}, {"work/bblack", ""}},
       {{"work/bwhite", "../books/link"}, {"books/link", "bw"}}, "Done",
       {{"books/bw", "g1f3\n" + white_lines}, {"work/bblack", black_lines}}},
      {"a link to a book still missing: created where it names", {{"work/bblack", ""}},
       {{"work/bwhite", "../books/bw"}}, "Done", {{"books/bw", white_lines}}},
      {"both books one file: it gets the lines of both, once", {{"work/bblack", "c2c4\n"}},
       {{"work/bwhite", "bblack"}}, "Done", {{"work/bblack", "c2c4\n\ne2e4e7e5\nd2d4d7d5\n"}}},
      {"a link into a missing directory", {{"books/bb", "c2c4\n"}},
       {{"work/bwhite", "../nowhere/bw"}, {"work/bblack", "../books/bb"}},
       "Can't write book: ../nowhere/bw.new: No such file or directory", {{"books/bb", "c2c4\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    ASSERT_EQ(mkdir(root.file("work").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(root.file("books").c_str(), 0755), 0);
    root.Write("work/g.pgn", pgn);
    for (const auto& f : c.files) root.Write(f.first, f.second);
    auto target_of = [&](const std::string& t) { return t[0] == '@' ? root.path() + t.substr(1) : t; };
    for (const auto& l : c.links) ASSERT_EQ(symlink(target_of(l.second).c_str(), root.file(l.first).c_str()), 0);

    const std::string out = RunEngine(root.file("work"), "createbook g.pgn\nquit\n", 60000);
    EXPECT_NE(out.find("Creating BOOK!\n" + c.message + "\n"), std::string::npos) << out;
    for (const auto& a : c.after) EXPECT_EQ(root.Read(a.first), a.second) << a.first;
    for (const auto& l : c.links) {
      char held[4096];
      const ssize_t n = readlink(root.file(l.first).c_str(), held, sizeof held);
      EXPECT_EQ(n > 0 ? std::string(held, static_cast<std::size_t>(n)) : "", target_of(l.second)) << l.first;
    }
    for (const char* left : {"work/bwhite.new", "work/bblack.new", "books/bw.new", "books/bb.new"}) {
      struct stat st;
      EXPECT_NE(lstat(root.file(left).c_str(), &st), 0) << left;
    }
  }
}

}  // namespace
}  // namespace brivane_test
