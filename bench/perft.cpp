// Perft speed: leaves per second of Perft on the standard positions, each to the deepest recorded depth
// whose count stays under a limit (argument 1, default 100000000 leaves). When Stockfish is installed
// its "go perft" runs on the same positions in the same run and the ratio is printed. Stockfish counts
// the last ply in bulk without making the moves; Perft makes every leaf.
//
//   bench_perft [max_leaves] [stockfish_path]
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <utility>

#include "board/fen.h"
#include "board/table.h"
#include "common/output.h"
#include "diagnostics/perft.h"
#include "support/engine_process.h"

using namespace brivane;

namespace {

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Stockfish over UCI, run by the engine process of the end-to-end tests in the current directory.
class Stockfish {
 public:
  explicit Stockfish(const std::string& path) : process_(".", path) {
    process_.Send("uci\nisready\n");
    ok_ = !process_.WaitFor("readyok", START_TIMEOUT_MS).empty();
  }
  ~Stockfish() { process_.Send("quit\n"); }
  bool ok() const { return ok_; }
  // Leaves and seconds of "go perft depth".
  std::pair<uint64_t, double> Perft(const std::string& fen, int depth) {
    process_.Send("position fen " + fen + "\nisready\n");
    process_.WaitFor("readyok", START_TIMEOUT_MS);
    const double start = Seconds();
    process_.Send("go perft " + std::to_string(depth) + "\n");
    const std::string line = process_.WaitFor("Nodes searched", COUNT_TIMEOUT_MS);
    const double elapsed = Seconds() - start;
    return {line.empty() ? 0 : std::stoull(line.substr(line.find(':') + 1)), elapsed};
  }

 private:
  static constexpr int START_TIMEOUT_MS = 60000;
  static constexpr int COUNT_TIMEOUT_MS = INT_MAX;  // a count takes as long as it takes
  brivane_test::EngineProcess process_;
  bool ok_ = false;
};

// One core for both programs, so that the figures compare like with like: the first CPU the process
// may use, and only when it may use all of them. An affinity the caller set (taskset) is kept.
void PinToOneCpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || online < 1) {
    std::printf("CPU affinity unknown: left as it is\n");
    return;
  }
  const int count = CPU_COUNT(&allowed);
  if (count < online) {
    std::printf("CPU affinity of the caller kept: %d of %ld CPUs\n", count, online);
    return;
  }
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) std::printf("Pinned to CPU %d\n", cpu);
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t max_leaves = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
  const std::string sf_path = argc > 2 ? argv[2] : "/usr/games/stockfish";
  PinToOneCpu();
  output.log_on = 0;

  std::ifstream in(std::string(BRIVANE_TEST_DATA) + "/perft-standard.txt");
  std::string line;
  const std::regex depth_re(";D(\\d+) (\\d+)");
  signal(SIGPIPE, SIG_IGN);  // a Stockfish that dies must not take the benchmark with it
  std::unique_ptr<Stockfish> sf;
  if (access(sf_path.c_str(), X_OK) == 0) sf = std::make_unique<Stockfish>(sf_path);
  const bool with_sf = sf && sf->ok();
  std::printf("%-24s %5s %12s %9s %12s", "position", "depth", "leaves", "seconds", "leaves/s");
  if (with_sf) std::printf(" %12s %7s", "stockfish/s", "ratio");
  std::printf("\n");
  uint64_t all_leaves = 0, all_sf_leaves = 0;
  double all_seconds = 0, all_sf_seconds = 0;
  bool exact = true;
  while (std::getline(in, line)) {
    if (line.size() < 7) continue;
    int depth = 0;
    uint64_t expected = 0;
    for (std::sregex_iterator it(line.begin(), line.end(), depth_re), end; it != end; ++it) {
      const uint64_t n = std::stoull((*it)[2]);
      if (n <= max_leaves) depth = std::stoi((*it)[1]), expected = n;
    }
    if (depth == 0) continue;
    const std::string fen = line.substr(0, line.find(" ;"));
    Table t = PositionFromFen(fen);
    const double start = Seconds();
    const uint64_t leaves = Perft(&t, depth);
    const double seconds = Seconds() - start;
    if (leaves != expected) exact = false;
    all_leaves += leaves;
    all_seconds += seconds;
    std::printf("%-24.24s %5d %12llu %9.3f %12.0f", fen.c_str(), depth, static_cast<unsigned long long>(leaves),
                seconds, leaves / seconds);
    if (with_sf) {
      const auto [sf_leaves, sf_seconds] = sf->Perft(fen, depth);
      all_sf_leaves += sf_leaves;
      all_sf_seconds += sf_seconds;
      std::printf(" %12.0f %7.3f", sf_leaves / sf_seconds, (leaves / seconds) / (sf_leaves / sf_seconds));
    }
    std::printf("%s\n", leaves == expected ? "" : "  WRONG COUNT");
  }
  std::printf("%-24s %5s %12llu %9.3f %12.0f", "all", "", static_cast<unsigned long long>(all_leaves), all_seconds,
              all_leaves / all_seconds);
  if (with_sf)
    std::printf(" %12.0f %7.3f", all_sf_leaves / all_sf_seconds,
                (all_leaves / all_seconds) / (all_sf_leaves / all_sf_seconds));
  std::printf("\n");
  return exact ? 0 : 1;
}
