// End-to-end tests of the engine's searched move on the real binary: thinking lines, the hint,
// aspiration re-searches, moves played without a search, resignation, claims after the move line,
// positions without a legal move, "analyze" and the searches of a game after "new". Outcomes come from
// fixed depths ("sd").
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine_support.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

// Words that set up a FEN's pieces in force mode ("edit"), then its side to move.
std::string EditWords(const std::string& fen) {
  std::istringstream in(fen);
  std::string board, side;
  in >> board >> side;
  std::string white, black;
  int rank = 8, file = 0;
  for (char c : board) {
    if (c == '/') {
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
    } else {
      const std::string square = std::string(1, static_cast<char>('a' + file)) + static_cast<char>('0' + rank);
      if (c >= 'A' && c <= 'Z') white += std::string(1, c) + square + "\n";
      else black += std::string(1, c) + square + "\n";
      ++file;
    }
  }
  return "force\nedit\n#\n" + white + "c\n" + black + ".\n" + (side == "b" ? "black\n" : "white\n");
}

bool EndsTheMove(const std::string& line) {
  return line.rfind("move ", 0) == 0 || line == "resign" || line.rfind("1-0 {", 0) == 0 ||
         line.rfind("0-1 {", 0) == 0 || line == "1/2-1/2 {Stalemate}";
}

struct Thought {
  int depth;
  int score;
  long long centiseconds;
  long long nodes;
  std::vector<std::string> pv;
};

bool IsMoveWord(const std::string& w) {
  if (w.size() != 4 && w.size() != 5) return false;
  for (int i = 0; i < 4; i += 2)
    if (w[i] < 'a' || w[i] > 'h' || w[i + 1] < '1' || w[i + 1] > '8') return false;
  return w.size() == 4 || std::string("qrbn").find(w[4]) != std::string::npos;
}

bool IsNumber(const std::string& w, bool sign_allowed) {
  std::size_t start = sign_allowed && !w.empty() && w[0] == '-' ? 1 : 0;
  return w.size() > start && w.find_first_not_of("0123456789", start) == std::string::npos;
}

// Parses a thinking line: depth, score, centiseconds, nodes, then moves, every field followed by
// exactly one blank.
bool ParseThought(const std::string& line, Thought& t) {
  if (line.empty() || line.back() != ' ') return false;
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t blank; (blank = line.find(' ', start)) != std::string::npos; start = blank + 1)
    fields.push_back(line.substr(start, blank - start));
  if (fields.size() < 4 || !IsNumber(fields[0], false) || !IsNumber(fields[1], true) ||
      !IsNumber(fields[2], false) || !IsNumber(fields[3], false))
    return false;
  for (std::size_t i = 4; i < fields.size(); ++i)
    if (!IsMoveWord(fields[i])) return false;
  t.depth = std::stoi(fields[0]);
  t.score = std::stoi(fields[1]);
  t.centiseconds = std::stoll(fields[2]);
  t.nodes = std::stoll(fields[3]);
  t.pv.assign(fields.begin() + 4, fields.end());
  return true;
}

// The log's window line: 41 blanks, ">>>>>>> RootAlpha = A -  RootBeta = B".
bool ParseWindow(const std::string& line, long long& alpha, long long& beta) {
  const std::string head = std::string(41, ' ') + ">>>>>>> RootAlpha = ";
  const std::string middle = " -  RootBeta = ";
  if (line.rfind(head, 0) != 0) return false;
  const std::size_t mid = line.find(middle, head.size());
  if (mid == std::string::npos) return false;
  const std::string a = line.substr(head.size(), mid - head.size());
  const std::string b = line.substr(mid + middle.size());
  if (!IsNumber(a, true) || !IsNumber(b, true)) return false;
  alpha = std::stoll(a);
  beta = std::stoll(b);
  return true;
}

class EngineMove : public ::testing::Test {
 protected:
  void Start(const std::string& ini = "") {
    dir_.Write("brivane.ini", "check: on\nadd_info_in_log: on\n" + ini);
    engine_ = std::make_unique<EngineProcess>(dir_.path());
    StartUp(*engine_);
  }
  std::vector<std::string> Play(const std::string& words) { return PlayToTheMove(*engine_, words, EndsTheMove); }
  std::vector<std::string> Say(const std::string& words) { return Exchange(*engine_, words); }
  std::vector<Thought> Thoughts(const std::vector<std::string>& lines) {
    std::vector<Thought> out;
    Thought t;
    for (const auto& l : lines)
      if (ParseThought(l, t)) out.push_back(t);
    return out;
  }

  TempDir dir_;
  std::unique_ptr<EngineProcess> engine_;
};

TEST_F(EngineMove, ThinkingLinesLeadToTheMoveAndTheHint) {
  Start();
  const std::vector<std::string> out = Play("new\nsd 4\ngo");
  const std::vector<Thought> thoughts = Thoughts(out);
  ASSERT_FALSE(thoughts.empty());
  // Every line before the move is a thinking line of the exact format.
  const auto move_at = std::find_if(out.begin(), out.end(), EndsTheMove);
  ASSERT_EQ(static_cast<std::size_t>(move_at - out.begin()), thoughts.size());
  EXPECT_EQ(thoughts.front().depth, 1);
  EXPECT_EQ(thoughts.back().depth, 4);
  for (std::size_t i = 1; i < thoughts.size(); ++i) {
    EXPECT_GE(thoughts[i].depth, thoughts[i - 1].depth);
    EXPECT_LE(thoughts[i].depth, thoughts[i - 1].depth + 1);
    EXPECT_GE(thoughts[i].nodes, thoughts[i - 1].nodes);  // counted over the whole move
    EXPECT_GE(thoughts[i].centiseconds, thoughts[i - 1].centiseconds);
  }
  // The last line is the last exact iteration: its first move is played, its second is the hint.
  const Thought& last = thoughts.back();
  ASSERT_GE(last.pv.size(), 2u);
  EXPECT_EQ(*move_at, "move " + last.pv[0] + " ");
  EXPECT_EQ(Say("hint"), std::vector<std::string>{"Hint: " + last.pv[1] + " "});
}

TEST_F(EngineMove, MovesPlayedWithoutSearchKeepTheHint) {
  Start();
  // No search has run: no hint.
  EXPECT_TRUE(Say("hint").empty());
  // Depth 0: a move at once, no thinking line.
  std::vector<std::string> out = Play("new\nsd 0\ngo");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].rfind("move ", 0), 0u);
  EXPECT_TRUE(Say("hint").empty());

  const std::vector<std::string> searched = Play("new\nsd 2\ngo");
  const std::vector<std::string> hint = Say("hint");
  ASSERT_EQ(hint.size(), 1u);
  // A reply at depth 0 to the opponent's move (a7a6 is legal after any first move) keeps it.
  out = Play("sd 0\na7a6");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(Say("hint"), hint);
  // A set-up leaves no hint of the old game; a single legal move (the king's a1a2: b1 and b2 are
  // covered) is played at once, whatever the depth limit, and finds none either.
  out = Play(EditWords("1r6/8/8/8/8/2k4r/8/K7 w") + "sd 6\ngo");
  EXPECT_EQ(out, std::vector<std::string>{"move a1a2 "});
  EXPECT_TRUE(Say("hint").empty());
}

// The window lines of the log and the thinking lines between them: a re-search of the same depth
// with no thinking line before it is a fail low, which must print nothing and must move the window
// down as the aspiration rules say.
TEST_F(EngineMove, FailLowsAreSilentAndWidenTheWindowDownwards) {
  Start("new_log_after_start: on\n");
  const char* positions[] = {
      "5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w",
      "rnbqkb1r/pppp1ppp/8/4P3/6n1/7P/PPPNPPP1/R1BQKBNR b",
      "r4q1k/p2bR1rp/2p2Q1N/5p2/5p2/2P5/PP3PPP/R5K1 w",
  };
  for (const char* fen : positions) Play("new\n" + EditWords(fen) + "sd 5\ngo");
  const std::vector<std::string> log = SplitLines(dir_.Read("brivane.log"));
  int fail_lows = 0;
  bool have_window = false, thought_since = false;
  long long alpha = 0, beta = 0;
  Thought t;
  for (const auto& l : log) {
    long long a = 0, b = 0;
    if (ParseWindow(l, a, b)) {
      if (have_window && !thought_since && a != -60000001LL && b != 60000001LL) {
        // After a fail low in a narrow window: 200 wide, ending at most at the old lower bound + 1.
        ++fail_lows;
        EXPECT_LE(beta - alpha, 75) << l;
        EXPECT_EQ(b - a, 200) << l;
        EXPECT_LE(b, alpha + 1) << l;
      } else if (have_window && !thought_since) {
        // After a fail low in a wide window: the lower bound opens, the upper one stays.
        ++fail_lows;
        EXPECT_EQ(a, -60000001LL) << l;
        EXPECT_EQ(b, beta) << l;
      }
      alpha = a;
      beta = b;
      have_window = true;
      thought_since = false;
    } else if (ParseThought(l, t)) {
      EXPECT_GT(t.score, alpha) << "a thinking line for a fail low: " << l;
      thought_since = true;
    } else if (l.rfind("move ", 0) == 0) {
      have_window = false;
    }
  }
  EXPECT_GT(fail_lows, 0) << "these positions should show at least one fail low";
}

TEST_F(EngineMove, ResignsOnlyWhenOnAndMatedAndTheSideStays) {
  // White's only moves are pawn moves, after which Qg2 mates.
  const std::string mated = "new\n" + EditWords("8/8/8/8/8/6q1/P4k2/7K w") + "sd 3\ngo";
  Start("resign: on\n");
  std::vector<std::string> out = Play(mated);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "resign");
  EXPECT_EQ(CountPrefix(out, "move "), 0);
  const std::vector<Thought> thoughts = Thoughts(out);
  ASSERT_FALSE(thoughts.empty());
  EXPECT_LT(thoughts.back().score, -50000);
  // No move was made, so White is still to move: another "go" resigns again.
  out = Play("go");
  EXPECT_EQ(out.back(), "resign");
  EXPECT_EQ(CountPrefix(out, "move "), 0);
  // With Black to move the engine mates (Qg2, Qg1 and Qh3 all do).
  out = MovesAndClaims(Play("black\nsd 2\ngo"));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0] == "move g3g2 " || out[0] == "move g3g1 " || out[0] == "move g3h3 ") << out[0];

  engine_.reset();
  Start("resign: off\n");
  out = MovesAndClaims(Play(mated));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0] == "move a2a3 " || out[0] == "move a2a4 ") << out[0];
}

TEST_F(EngineMove, DrawClaimsFollowTheMoveLine) {
  Start();
  // Only kings: "go" judges the position first, then the move and the position after it.
  std::vector<std::string> out = MovesAndClaims(Play("new\n" + EditWords("4k3/8/8/8/8/8/8/4K3 w") + "sd 2\ngo"));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "1/2-1/2 {Draw by insufficient material}");
  EXPECT_EQ(out[1].rfind("move e1", 0), 0u);
  EXPECT_EQ(out[2], "1/2-1/2 {Draw by insufficient material}");

  // White's king has one legal move in each position of a cycle the Black king drives. The set-up
  // position (Black to move) counts as its first occurrence, so the engine's second a1a2 repeats it
  // for the third time and claims it after its move.
  const std::vector<std::string> cycle = {"c3c2", "c2c3", "c3c2", "c2c3"};
  const std::vector<std::string> replies = {"move a2a1 ", "move a1a2 ", "move a2a1 ", "move a1a2 "};
  const std::string set_up = EditWords("1r6/8/8/8/8/2k4r/K7/8 b");
  EXPECT_TRUE(Say("new\n" + set_up.substr(std::string("force\n").size()) + "sd 3").empty());
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    out = MovesAndClaims(Play(cycle[i]));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], replies[i]);
    if (i + 1 < cycle.size()) {
      EXPECT_EQ(out.size(), 1u) << out.back();
    }
  }
  EXPECT_EQ(out, (std::vector<std::string>{"move a1a2 ", "1/2-1/2 {Draw by repetition}"}));
}

TEST_F(EngineMove, NoLegalMoveGivesTheResultInsteadOfAMove) {
  Start();
  struct Case {
    const char* fen;
    const char* line;
  } cases[] = {
      {"8/8/8/8/8/1q6/2k5/K7 w", "1/2-1/2 {Stalemate}"},
      {"8/8/8/8/8/8/1qk5/K7 w", "0-1 {Black mates}"},
      {"k7/1QK5/8/8/8/8/8/8 b", "1-0 {White mates}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    EXPECT_EQ(Play("new\n" + EditWords(c.fen) + "sd 3\ngo"), std::vector<std::string>{c.line});
  }
}

TEST_F(EngineMove, AnalyzeLeavesTheGamePositionAndSideToMove) {
  Start();
  std::vector<std::string> out = Play("new\nforce\ne2e4\nsd 3\nanalyze");
  ASSERT_FALSE(Thoughts(out).empty());
  const std::vector<std::string> moves = MovesAndClaims(out);
  ASSERT_EQ(moves.size(), 1u);
  const std::string black_move = moves[0].substr(5, moves[0].size() - 6);
  // Black is still to move in the position after e2e4: the analysed move can be typed, a White
  // move cannot. Nothing else was printed.
  EXPECT_EQ(Say("d2d4\n" + black_move), std::vector<std::string>{"Illegal move: d2d4"});
  EXPECT_EQ(Say("force\nd2d4"), std::vector<std::string>{});
}

// "new" empties the table: the entries of the game before (searched deeper, so they would cut) must
// not be hit, and the next game's searches are those of a fresh process, node for node.
TEST_F(EngineMove, SearchesAfterNewAreThoseOfAFreshProcess) {
  // What the searches found and counted, without their times.
  auto searched = [this](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const Thought& t : Thoughts(lines)) {
      std::string line = std::to_string(t.depth) + " " + std::to_string(t.score) + " " + std::to_string(t.nodes);
      for (const auto& m : t.pv) line += " " + m;
      out.push_back(line);
    }
    for (const auto& l : MovesAndClaims(lines)) out.push_back(l);
    return out;
  };
  auto three_moves = [&](const std::string& first_words) {
    std::vector<std::string> out = searched(Play(first_words + "\nsd 5\ngo"));
    for (int ply = 2; ply <= 3; ++ply)
      for (const auto& l : searched(Play("go"))) out.push_back(l);
    return out;
  };

  Start();
  const std::vector<std::string> fresh = three_moves("new");
  ASSERT_GE(fresh.size(), 3 * 6u);

  engine_ = nullptr;
  Start();
  // An odd number of engine moves, so that the next game starts with the other age mark.
  Play("new\nsd 7\ngo");
  for (int ply = 2; ply <= 5; ++ply) Play("go");
  EXPECT_EQ(three_moves("new"), fresh);
  // And once more after a game played from a set-up position.
  Play(EditWords("r3k2r/ppp2ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPP2PPP/R3K2R w") + "sd 6\ngo");
  EXPECT_EQ(three_moves("new"), fresh);
}

}  // namespace
}  // namespace brivane_test
