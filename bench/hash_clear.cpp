// Large transposition tables as a GUI meets them: the real binary is driven over pipes, with
// "hash: N" in its brivane.ini, and for each table size the bench measures
//   - three games in one process, the engine playing both sides for 30 plies at depth 9 (the same
//     game each time): the time of the "new" before each game and after the last, and the speed of
//     each game's first searches (the moves that end its first 500 ms of thinking) against its later
//     ones (plies 11 on). A speed is the nodes of the moves' last thinking lines over the processor
//     time the engine took for them (kernel time included), so that other load on the machine
//     counts less;
//   - "new" again and again with a tiny search between, so that the table's clear comes round to its
//     costliest case (median and worst);
//   - "quit" until the process has exited;
//   - in a fresh process, "epdtest" of the first 20 positions of tests/data/wac.epd at 1 s each, twice:
//     the speed of each position as printed, the first ones paying for the table's first touch in
//     the first run, none in the second.
// "new" is timed up to the answer of the "protover 2" sent after it; a pipe round trip alone takes a
// few tens of microseconds. Page faults and resident size come from /proc.
// Budgets: "new" under 5 ms; from game 2 on, first searches at least 0.9 of the later ones; "epdtest"
// at 2047 MB at least 0.8 of the speed at 256 MB.
//
//   bench_hash_clear [--games|--epd] [binary] [MB ...]
//     (defaults: both parts; the brivane of this build; 16 256 2047)
//
// One engine runs at a time: a 2047 MB table may become fully resident.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/engine_process.h"

using brivane_test::EngineProcess;
using brivane_test::TempDir;

namespace {

constexpr double NEW_BUDGET_MS = 5;
constexpr double FIRST_SEARCH_BUDGET = 0.9;
constexpr double EPD_BUDGET = 0.8;
constexpr int GAMES = 3;
constexpr int GAME_PLIES = 30;
constexpr int LATER_FROM_PLY = 11;
constexpr double FIRST_WINDOW_MS = 500;
constexpr int REPEATED_NEWS = 130;
constexpr int EPD_POSITIONS = 20;
constexpr int TIMEOUT_MS = 120000;
// The moves are searched to a fixed depth under a clock that never cuts them, so that every game is
// the same game and each move's last thinking line counts all of its nodes.
constexpr int GAME_DEPTH = 9;
const char* const kMoveClock = "time 100000000\notim 100000000\n";

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Usage {
  long minor_faults = 0;
  long resident_mb = 0;
  long huge_mb = 0;  // of which transparent huge pages
};

long StatusField(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  return at == std::string::npos ? 0 : std::atol(text.c_str() + at + key.size());
}

Usage ReadUsage(pid_t pid) {
  Usage u;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = all.rfind(')');  // the command name may hold blanks
  if (close != std::string::npos) {
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    for (int i = 3; i <= 10 && fields >> f; ++i)
      if (i == 10) u.minor_faults = std::atol(f.c_str());
  }
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string text((std::istreambuf_iterator<char>(rollup)), std::istreambuf_iterator<char>());
  u.resident_mb = StatusField(text, "\nRss:") / 1024;
  u.huge_mb = StatusField(text, "\nAnonHugePages:") / 1024;
  return u;
}

// The engine's time on a processor so far, system time included (page clearing is the kernel's).
double RunMs(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  schedstat >> ns;
  return ns / 1e6;
}

bool IsThinkingLine(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }
bool IsResult(const std::string& line) {
  return line.rfind("1-0", 0) == 0 || line.rfind("0-1", 0) == 0 || line.rfind("1/2-1/2", 0) == 0 ||
         line.rfind("resign", 0) == 0;
}

// Reads up to the feature line that answers "protover 2".
bool Barrier(EngineProcess& engine) { return engine.WaitFor("feature done=1", TIMEOUT_MS) != ""; }

double TimeNew(EngineProcess& engine, const std::string& after = "") {
  const auto start = Clock::now();
  engine.Send("new\nprotover 2\n");
  const double ms = Barrier(engine) ? MsSince(start) : -1;
  if (!after.empty()) engine.Send(after);
  return ms;
}

// One engine move: the wall and processor time from "go" to the move, and the nodes of its last
// thinking line ("depth score centiseconds nodes line").
struct MoveFigures {
  double wall_ms = 0;
  double run_ms = 0;
  long long nodes = 0;
};

// False when no move came (the game is over).
bool EngineMove(EngineProcess& engine, MoveFigures* f) {
  engine.Send(kMoveClock);
  const auto start = Clock::now();
  const double run = RunMs(engine.pid());
  engine.Send("go\n");
  std::string line;
  while (engine.ReadLine(line, TIMEOUT_MS)) {
    if (IsThinkingLine(line)) {
      std::istringstream fields(line);
      long long depth, score, centiseconds;
      fields >> depth >> score >> centiseconds >> f->nodes;
    }
    if (line.rfind("move ", 0) == 0) {
      f->wall_ms = MsSince(start);
      f->run_ms = RunMs(engine.pid()) - run;
      return true;
    }
    if (IsResult(line)) return false;
  }
  return false;
}

struct Window {
  int moves = 0;
  long long nodes = 0;
  double run_ms = 0, wall_ms = 0;
  void Add(const MoveFigures& m) {
    ++moves;
    nodes += m.nodes;
    run_ms += m.run_ms;
    wall_ms += m.wall_ms;
  }
  double Knps() const { return run_ms > 0 ? nodes / run_ms : 0; }
};

struct Game {
  double new_ms = -1;  // the "new" before it
  int plies = 0;
  Window first, later;
  long first_faults = 0;  // page faults during the first window
};

Game PlayGame(EngineProcess& engine) {
  Game g;
  g.new_ms = TimeNew(engine);
  const long faults = ReadUsage(engine.pid()).minor_faults;
  engine.Send("sd " + std::to_string(GAME_DEPTH) + "\n");
  MoveFigures m;
  while (g.plies < GAME_PLIES && EngineMove(engine, &m)) {
    ++g.plies;
    if (g.first.run_ms < FIRST_WINDOW_MS) {
      g.first.Add(m);
      if (g.first.run_ms >= FIRST_WINDOW_MS) g.first_faults = ReadUsage(engine.pid()).minor_faults - faults;
    }
    if (g.plies >= LATER_FROM_PLY) g.later.Add(m);
  }
  return g;
}

const char* Verdict(bool ok) { return ok ? "" : "  OVER BUDGET"; }

void RunGames(const std::string& binary, int mb) {
  TempDir dir;
  dir.Write("brivane.ini", "hash: " + std::to_string(mb) + "\n");
  const auto launch = Clock::now();
  EngineProcess engine(dir.path(), binary);
  engine.Send("xboard\nprotover 2\n");
  if (!Barrier(engine)) {
    std::printf("%d MB: no answer to protover\n", mb);
    return;
  }
  std::printf("\n%d MB table: start-up to the feature lines %.1f ms\n", mb, MsSince(launch));
  std::printf("  game  \"new\" before  plies | first: moves  cpu ms  wall ms  kN/s   faults | later: moves  cpu ms  kN/s | first/later\n");
  std::vector<double> news_after_games;
  for (int n = 1; n <= GAMES; ++n) {
    const Game g = PlayGame(engine);
    if (n > 1) news_after_games.push_back(g.new_ms);
    const double ratio = g.later.Knps() > 0 ? g.first.Knps() / g.later.Knps() : 0;
    std::printf("  %4d  %9.2f ms  %5d | %11d %7.0f %8.0f %5.0f %8ld | %11d %7.0f %5.0f | %11.2f%s\n", n, g.new_ms,
                g.plies, g.first.moves, g.first.run_ms, g.first.wall_ms, g.first.Knps(), g.first_faults,
                g.later.moves, g.later.run_ms, g.later.Knps(), ratio,
                Verdict(n == 1 || ratio >= FIRST_SEARCH_BUDGET));
  }
  const Usage after_games = ReadUsage(engine.pid());
  news_after_games.push_back(TimeNew(engine));
  for (double ms : news_after_games)
    std::printf("  \"new\" after a full game %.2f ms%s\n", ms, Verdict(ms >= 0 && ms < NEW_BUDGET_MS));
  std::printf("  resident after the games %ld MB (huge %ld MB)\n", after_games.resident_mb, after_games.huge_mb);

  // Many short games: each "new" follows a search that stored entries.
  std::vector<double> news;
  for (int i = 1; i <= REPEATED_NEWS; ++i) {
    MoveFigures m;
    engine.Send("sd 2\n");
    EngineMove(engine, &m);
    news.push_back(TimeNew(engine));
  }
  const int worst_at = static_cast<int>(std::max_element(news.begin(), news.end()) - news.begin()) + 1;
  std::vector<double> sorted = news;
  std::sort(sorted.begin(), sorted.end());
  std::printf("  %d \"new\" after a depth-2 search: median %.2f ms, worst %.2f ms (the %dth)\n", REPEATED_NEWS,
              sorted[sorted.size() / 2], sorted.back(), worst_at);

  const auto quit = Clock::now();
  engine.Send("quit\n");
  const int status = engine.Wait(TIMEOUT_MS);
  std::printf("  \"quit\" to exit %.1f ms (status %d)\n", MsSince(quit), status);
}

// The speeds of the positions of one epdtest run in kN/s, as the engine prints them; empty when it
// did not finish.
std::vector<long long> EpdSpeeds(EngineProcess& engine, double* run_s) {
  const size_t read = engine.lines().size();
  const auto start = Clock::now();
  engine.Send("epdtest suite.epd 1\n");  // input stays quiet: it would stop the searches
  std::vector<long long> speeds;
  if (engine.WaitFor("NoSolitions", TIMEOUT_MS) == "") return speeds;
  *run_s = MsSince(start) / 1000;
  for (size_t i = read; i < engine.lines().size(); ++i) {
    const std::string& l = engine.lines()[i];
    const size_t at = l.find(" Speed: ");
    if (l.rfind("move: ", 0) == 0 && at != std::string::npos) speeds.push_back(std::atoll(l.c_str() + at + 8));
  }
  engine.Send("protover 2\n");
  Barrier(engine);
  return speeds;
}

double Mean(const std::vector<long long>& v, size_t from) {
  double sum = 0;
  for (size_t i = from; i < v.size(); ++i) sum += static_cast<double>(v[i]);
  return v.size() > from ? sum / static_cast<double>(v.size() - from) : 0;
}

// Two epdtest runs in one fresh process, the second on a table the first has touched. Returns the
// average speed of each run in kN/s (0 when it did not finish).
std::pair<double, double> RunEpd(const std::string& binary, int mb) {
  TempDir dir;
  dir.Write("brivane.ini", "hash: " + std::to_string(mb) + "\n");
  std::ifstream wac(std::string(BRIVANE_TEST_DATA) + "/wac.epd");
  std::string suite, line;
  for (int i = 0; i < EPD_POSITIONS && std::getline(wac, line); ++i) suite += line + "\n";
  dir.Write("suite.epd", suite);
  EngineProcess engine(dir.path(), binary);
  engine.Send("xboard\nprotover 2\n");
  if (!Barrier(engine)) return {0, 0};
  double averages[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    double run_s = 0;
    const long faults = ReadUsage(engine.pid()).minor_faults;
    const std::vector<long long> speeds = EpdSpeeds(engine, &run_s);
    if (speeds.empty()) break;
    averages[run] = Mean(speeds, 0);
    std::printf("  %4d MB %-6s %5.1f s %7ld  %6.0f  %6lld  %6.0f  %6lld |", mb, run ? "again" : "fresh", run_s,
                ReadUsage(engine.pid()).minor_faults - faults, averages[run], speeds[0], Mean(speeds, 1),
                *std::min_element(speeds.begin(), speeds.end()));
    for (long long v : speeds) std::printf(" %lld", v);
    std::printf("\n");
  }
  engine.Send("quit\n");
  engine.Wait(TIMEOUT_MS);
  return {averages[0], averages[1]};
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  const std::string part = argc > arg && argv[arg][0] == '-' ? argv[arg++] : "";
  // The engine runs in a scratch directory: a relative path is made absolute first.
  std::string binary = argc > arg ? argv[arg++] : "";
  if (!binary.empty()) {
    char* full = realpath(binary.c_str(), nullptr);
    if (!full) {
      std::printf("no binary %s\n", binary.c_str());
      return 1;
    }
    binary = full;
    std::free(full);
  }
  std::vector<int> sizes;
  for (int i = arg; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {16, 256, 2047};
  std::printf("budgets: \"new\" under %.0f ms; from game 2 on, first searches >= %.1f of the later ones; epdtest at "
              "2047 MB >= %.1f of 256 MB\n",
              NEW_BUDGET_MS, FIRST_SEARCH_BUDGET, EPD_BUDGET);
  if (part != "--epd")
    for (int mb : sizes) RunGames(binary, mb);
  if (part == "--games") return 0;
  std::printf("\nepdtest, %d positions at 1 s (kN/s), twice in a fresh process per size\n", EPD_POSITIONS);
  std::printf("  size    run     time  faults     all   first  others  lowest | each position\n");
  std::map<int, std::pair<double, double>> epd;
  for (int mb : sizes) epd[mb] = RunEpd(binary, mb);
  if (epd.count(256) && epd.count(2047) && epd[256].first > 0 && epd[256].second > 0) {
    const double fresh = epd[2047].first / epd[256].first, again = epd[2047].second / epd[256].second;
    std::printf("  2047 MB / 256 MB: fresh %.2f%s, again %.2f%s\n", fresh, Verdict(fresh >= EPD_BUDGET), again,
                Verdict(again >= EPD_BUDGET));
  }
  return 0;
}
