// Large transposition tables as a GUI meets them: the real binary is driven over pipes, with
// "hash: N" in its brivane.ini, and for each table size the bench times
//   - "new" on the fresh table, after one short search and after a full game of searching
//     (80 plies at about 100 ms each, the engine playing both sides);
//   - the wait from "go" to the first thinking line on each of those tables;
//   - "quit" after the game, until the process has exited.
// "new" is timed up to the answer of the "protover 2" sent after it; a pipe round trip alone takes a
// few tens of microseconds. Each figure also shows the page faults the engine took meanwhile and its
// resident size afterwards. The budget of "new" and of the first thinking line is 50 ms.
//
//   bench_hash_clear [binary] [MB ...]     (defaults: the brivane of this build; 16 512 2047)
//
// One engine runs at a time: a 2047 MB table may become fully resident.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_process.h"

using brivane_test::EngineProcess;
using brivane_test::TempDir;

namespace {

constexpr double BUDGET_MS = 50;
constexpr int GAME_PLIES = 80;
constexpr int TIMEOUT_MS = 60000;
// With no moves per period the engine divides its clock by 30: 3 s give about 100 ms a move.
const char* const kClock = "level 0 0:03 0\n";
const char* const kMoveClock = "time 300\notim 300\n";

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

struct Figure {
  double ms = -1;
  long faults = 0;
  Usage after;
};

bool IsThinkingLine(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }
bool IsResult(const std::string& line) {
  return line.rfind("1-0", 0) == 0 || line.rfind("0-1", 0) == 0 || line.rfind("1/2-1/2", 0) == 0 ||
         line.rfind("resign", 0) == 0;
}

// Reads up to the feature line that answers "protover 2".
bool Barrier(EngineProcess& engine) { return engine.WaitFor("feature done=1", TIMEOUT_MS) != ""; }

Figure TimeNew(EngineProcess& engine) {
  Figure f;
  const long faults = ReadUsage(engine.pid()).minor_faults;
  const auto start = Clock::now();
  engine.Send("new\nprotover 2\n");
  if (Barrier(engine)) f.ms = MsSince(start);
  f.after = ReadUsage(engine.pid());
  f.faults = f.after.minor_faults - faults;
  engine.Send(kClock);
  return f;
}

// One engine move; first: the wait for its first thinking line. False when no move came (game over).
bool EngineMove(EngineProcess& engine, Figure* first) {
  const long faults = ReadUsage(engine.pid()).minor_faults;
  engine.Send(kMoveClock);
  const auto start = Clock::now();
  engine.Send("go\n");
  bool seen = false;
  std::string line;
  while (engine.ReadLine(line, TIMEOUT_MS)) {
    if (!seen && IsThinkingLine(line)) {
      seen = true;
      if (first) {
        first->ms = MsSince(start);
        first->after = ReadUsage(engine.pid());
        first->faults = first->after.minor_faults - faults;
      }
    }
    if (line.rfind("move ", 0) == 0) return true;
    if (IsResult(line)) return false;
  }
  return false;
}

void PrintFigure(const char* what, const Figure& f) {
  std::printf("  %-38s %9.1f ms %s  %8ld faults  resident %5ld MB (huge %5ld MB)\n", what, f.ms,
              f.ms < 0 ? "(none)" : f.ms > BUDGET_MS ? "OVER " : "     ", f.faults, f.after.resident_mb,
              f.after.huge_mb);
}

void RunSize(const std::string& binary, int mb) {
  TempDir dir;
  dir.Write("brivane.ini", "hash: " + std::to_string(mb) + "\n");
  const auto launch = Clock::now();
  EngineProcess engine(dir.path(), binary);
  engine.Send("xboard\nprotover 2\n");
  if (!Barrier(engine)) {
    std::printf("%d MB: no answer to protover\n", mb);
    return;
  }
  std::printf("%d MB table: start-up to the feature lines %.1f ms\n", mb, MsSince(launch));

  const Figure new_fresh = TimeNew(engine);
  Figure go_fresh;
  EngineMove(engine, &go_fresh);

  const Figure new_short = TimeNew(engine);
  Figure go_short;
  EngineMove(engine, &go_short);

  int plies = 1;
  const long faults_before_game = ReadUsage(engine.pid()).minor_faults;
  const auto game = Clock::now();
  while (plies < GAME_PLIES && EngineMove(engine, nullptr)) ++plies;
  const double game_s = MsSince(game) / 1000;
  const Usage after_game = ReadUsage(engine.pid());

  const Figure new_game = TimeNew(engine);
  Figure go_game;
  EngineMove(engine, &go_game);

  PrintFigure("\"new\", fresh table", new_fresh);
  PrintFigure("\"go\" to first line, fresh table", go_fresh);
  PrintFigure("\"new\" after one short search", new_short);
  PrintFigure("\"go\" to first line after it", go_short);
  std::printf("  game: %d plies in %.1f s, %ld faults, resident %ld MB (huge %ld MB)\n", plies, game_s,
              after_game.minor_faults - faults_before_game, after_game.resident_mb, after_game.huge_mb);
  PrintFigure("\"new\" after the game", new_game);
  PrintFigure("\"go\" to first line after it", go_game);

  const auto quit = Clock::now();
  engine.Send("quit\n");
  const int status = engine.Wait(TIMEOUT_MS);
  std::printf("  \"quit\" to exit %.1f ms (status %d)\n", MsSince(quit), status);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string binary = argc > 1 ? argv[1] : "";
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {16, 512, 2047};
  std::printf("budget %.0f ms for \"new\" and for \"go\" to the first thinking line\n", BUDGET_MS);
  for (int mb : sizes) RunSize(binary, mb);
  return 0;
}
