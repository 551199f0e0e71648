// The tables in play, end to end on the real binary: "TbPath:" in brivane.ini, the start-up line,
// mates along the tables' shortest line against a perfect defender, no win claimed in a drawn ending,
// and nothing at all without tables.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/output.h"
#include "engine_support.h"
#include "search/tablebase_registry.h"
#include "support/engine_process.h"
#include "tablebase_support.h"

namespace brivane {
namespace {

using brivane_test::Contains;
using brivane_test::EngineProcess;
using brivane_test::Exchange;
using brivane_test::StartUp;
using brivane_test::TbPosition;
using brivane_test::TempDir;

constexpr const char* kGtb4 = "/usr/share/gaviotatb/gtb4";

int SquareOf(const std::string& name) {  // "e4" to the mailbox square
  return 10 * (10 - (name[1] - '0')) + (name[0] - 'a' + 1);
}

std::string NameOf(int sq) {
  return std::string(1, static_cast<char>('a' + sq % 10 - 1)) + static_cast<char>('0' + 10 - sq / 10);
}

// Moves a man (taking what stands on to): bitboards, man count and king squares follow, so that the
// probe's check test sees the board as it is.
void Play(Table* pos, int from, int to) {
  const int man = pos->Array[from];
  pos->RemoveMan(from);
  pos->PutMan(to, man);
}

// Edit words that set up a placement (the side to move is set apart).
std::string EditWords(const std::string& placement) {
  const Table t = TbPosition(placement, 0);
  std::string white, black;
  const char* letters = "PNBRQK";
  const int codes[2][6] = {{W_PAWN, W_KNIGHT, W_BISHOP, W_ROOK, W_QUEEN, W_KING},
                           {B_PAWN, B_KNIGHT, B_BISHOP, B_ROOK, B_QUEEN, B_KING}};
  for (int sq = A8; sq <= H1; ++sq) {
    for (int k = 0; k < 6; ++k) {
      if (t.Array[sq] == codes[0][k]) white += std::string(1, letters[k]) + NameOf(sq) + "\n";
      if (t.Array[sq] == codes[1][k]) black += std::string(1, letters[k]) + NameOf(sq) + "\n";
    }
  }
  return "edit\n#\n" + white + "c\n" + black + ".\n";
}

struct Thinking {
  int depth, score;
};

// Score fields of the thinking lines among lines.
std::vector<Thinking> ThinkingLines(const std::vector<std::string>& lines) {
  std::vector<Thinking> out;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    Thinking t;
    long centis, nodes;
    if (in >> t.depth >> t.score >> centis >> nodes) out.push_back(t);
  }
  return out;
}

// The defender's reply: the king step that keeps the game drawn or, failing that, lasts longest.
std::string Defend(const Table& pos, Table* after) {
  int best = 1 << 30;
  std::string move;
  for (int d : {-11, -10, -9, -1, 1, 9, 10, 11}) {
    const int to = pos.xybK + d;
    if (pos.Array[to] == OFF_BOARD || b_figure(pos.Array[to])) continue;
    Table next = pos;
    Play(&next, pos.xybK, to);
    next.side = 0;
    int value = 0;
    if (!TbProbePosition(&next, &value)) continue;  // declined: the king would stand in check
    if (value < best) {
      best = value;
      move = NameOf(pos.xybK) + NameOf(to);
      *after = next;
    }
  }
  return move;
}

class TablebasePlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    output.log_on = 0;
    tb_men = TbInit(kGtb4);  // the test's own defender probes the same tables
  }
  static void TearDownTestSuite() { tb_men = 0; }

  void SetUp() override { ASSERT_EQ(tb_men, 3); }

  // Starts the engine with the given brivane.ini; returns its start-up lines.
  std::vector<std::string> Start(const std::string& ini) {
    dir_.Write("brivane.ini", ini);
    engine_.reset();  // first: a later child would inherit the old one's input pipe and keep it open
    engine_.reset(new EngineProcess(dir_.path()));
    return StartUp(*engine_);
  }

  // Sets up placement with White to move, lets the engine think at the given depth, returns what it
  // printed up to and including its move line.
  std::vector<std::string> GoFrom(const std::string& placement, int depth) {
    Exchange(*engine_, "xboard\nnew\nforce\n" + EditWords(placement) + "sd " + std::to_string(depth) + "\npost");
    return GoAndWait("go\n");
  }

  std::vector<std::string> GoAndWait(const std::string& words) {
    engine_->Send(words);
    std::vector<std::string> lines;
    std::string line;
    while (engine_->ReadLine(line, 60000)) {
      lines.push_back(line);
      if (line.rfind("move ", 0) == 0) break;
    }
    EXPECT_FALSE(lines.empty() || lines.back().rfind("move ", 0) != 0) << "no move after " << words;
    return lines;
  }

  // Plays the engine (White) against the tables' best defence; returns the engine's moves to mate, or
  // -1 when the game strays from a win.
  int MovesToMate(const std::string& placement, int depth, int limit) {
    Table pos = TbPosition(placement, 0);
    std::vector<std::string> out = GoFrom(placement, depth);
    for (int moves = 1; moves <= limit; ++moves) {
      if (out.empty() || out.back().rfind("move ", 0) != 0) return -1;
      const std::string m = out.back().substr(5, 4);
      const int from = SquareOf(m.substr(0, 2)), to = SquareOf(m.substr(2, 2));
      if (!w_figure(pos.Array[from])) return -1;
      Play(&pos, from, to);
      pos.side = 1;
      int value = 0;
      if (!TbProbePosition(&pos, &value) || value >= 0) return -1;  // illegal, or no longer won
      if (value == -TB_WIN) return moves;                           // mated
      Table next;
      const std::string reply = Defend(pos, &next);
      if (reply.empty()) return -1;
      pos = next;
      out = GoAndWait(reply + "\n");
    }
    return -1;
  }

  TempDir dir_;
  std::unique_ptr<EngineProcess> engine_;
};

TEST_F(TablebasePlay, StartUpLineOnlyWithTables) {
  const struct {
    std::string ini;
    bool loading;
  } cases[] = {
      {"TbPath: /usr/share/gaviotatb/gtb4\n", true},
      {"TbPath: /nonexistent,/usr/share/gaviotatb/gtb1\n", true},
      {"hash: 16\n", false},
      {"TbPath: /usr/share/gaviotatb\n", false},
      {"TbPath: /nonexistent\n", false},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = Start(c.ini);
    EXPECT_EQ(Contains(lines, "Loading 3-man Endgame  Bases..."), c.loading) << c.ini;
    EXPECT_EQ(brivane_test::CountPrefix(lines, "Loading "), c.loading ? 1 : 0) << c.ini;
    EXPECT_EQ(brivane_test::CountPrefix(lines, "*** "), 0) << c.ini;
  }
}

TEST_F(TablebasePlay, DamagedTableIsReportedAndTheEngineGoesOn) {
  TempDir tables;
  tables.Write("kqk.gtb.cp4", "");
  const std::vector<std::string> lines = Start("TbPath: " + tables.path() + ";" + kGtb4 + "\n");
  EXPECT_EQ(brivane_test::CountPrefix(lines, "*** "), 1);
  EXPECT_TRUE(Contains(lines, "Loading 3-man Endgame  Bases..."));
}

// Sets an environment variable for the engines started while it lives; restores the old value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

TEST_F(TablebasePlay, TablesDoNotDependOnTheTemporaryDirectory) {
  // A damaged file ahead of the sound ones, so that the file checks and the links run as well.
  TempDir tables;
  tables.Write("kqk.gtb.cp4", "");
  std::vector<std::string> lines;
  {
    const ScopedEnv no_tmp("TMPDIR", "/nonexistent");
    lines = Start("TbPath: " + tables.path() + ";" + kGtb4 + "\n");
  }
  EXPECT_TRUE(Contains(lines, "Loading 3-man Endgame  Bases..."));
  EXPECT_EQ(brivane_test::CountPrefix(lines, "*** "), 1);
  // The links are gone once the library has opened the files: only the engine's own files stay.
  for (const std::string& name : DirectoryEntries(dir_.path())) {
    EXPECT_EQ(name.rfind("brivane-tb-", 0), std::string::npos) << name;
  }
  // The tables answer: the root gets KRK's 32767 - 27, one ply nearer the mate.
  const std::vector<Thinking> thinking = ThinkingLines(GoFrom("8/8/8/3k4/8/8/8/R3K3", 4));
  ASSERT_FALSE(thinking.empty());
  EXPECT_EQ(thinking.back().score, TB_WIN - 27 + 1);
}

struct MateCase {
  const char* placement;
  const char* material;
};

TEST_F(TablebasePlay, MatesWithinTheTablesDistance) {
  const MateCase cases[] = {
      {"8/8/8/3k4/8/8/8/R3K3", "KRK"},
      {"8/8/8/4k3/8/8/8/1Q2K3", "KQK"},
      {"8/8/2k5/8/8/5K2/8/6R1", "KRK"},
  };
  for (const MateCase& c : cases) {
    Start("TbPath: /usr/share/gaviotatb/gtb4\n");
    const Table t = TbPosition(c.placement, 0);
    int value = 0;
    ASSERT_EQ(TbProbePosition(&t, &value), 1) << c.placement;
    const int plies = TB_WIN - value;
    const int moves = (plies + 1) / 2;

    const std::vector<std::string> first = GoFrom(c.placement, 4);
    ASSERT_FALSE(ThinkingLines(first).empty()) << c.placement;
    // The root takes its best child's value as the tables give it, one ply nearer the mate.
    EXPECT_EQ(ThinkingLines(first).back().score, value + 1) << c.material << " " << c.placement;

    Start("TbPath: /usr/share/gaviotatb/gtb4\n");
    const int got = MovesToMate(c.placement, 4, moves + 5);
    EXPECT_GT(got, 0) << c.material << " " << c.placement << ": no mate";
    EXPECT_LE(got, moves) << c.material << " " << c.placement;
  }
}

TEST_F(TablebasePlay, DrawnPawnEndingClaimsNoWin) {
  Start("TbPath: /usr/share/gaviotatb/gtb4\n");
  const std::vector<std::string> out = GoFrom("8/4k3/8/4K3/4P3/8/8/8", 5);  // Black has the opposition
  const std::vector<Thinking> lines = ThinkingLines(out);
  ASSERT_FALSE(lines.empty());
  // From depth 2 on the root's children are probed (at depth 1 they go straight to the quiescence
  // search, which never probes).
  ASSERT_GE(lines.back().depth, 2);
  for (const Thinking& t : lines) {
    if (t.depth >= 2) {
      EXPECT_LE(std::abs(t.score), 50) << "depth " << t.depth;
    }
  }
}

TEST_F(TablebasePlay, WithoutTablesNoProbe) {
  // With tables the rook ending's score is the tables' 32767 - 27; without them it is the engine's
  // own evaluation, far from that band.
  for (const char* ini : {"hash: 16\n", "TbPath: /usr/share/gaviotatb\n"}) {
    const std::vector<std::string> lines = Start(ini);
    EXPECT_EQ(brivane_test::CountPrefix(lines, "Loading "), 0);
    const std::vector<Thinking> thinking = ThinkingLines(GoFrom("8/8/8/3k4/8/8/8/R3K3", 4));
    ASSERT_FALSE(thinking.empty()) << ini;
    for (const Thinking& t : thinking) {
      EXPECT_FALSE(t.score >= TB_WIN - 1000 && t.score <= TB_WIN) << ini << " depth " << t.depth;
    }
  }
}

}  // namespace
}  // namespace brivane
