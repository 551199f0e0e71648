// Perft speed: leaves per second of Perft on the standard positions, each to the deepest recorded depth
// whose count stays under a limit (argument 1, default 100000000 leaves). When Stockfish is installed
// its "go perft" runs on the same positions in the same run and the ratio is printed. Stockfish counts
// the last ply in bulk without making the moves; Perft makes every leaf.
//
//   bench_perft [max_leaves] [stockfish_path]
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/table.h"
#include "common/output.h"
#include "diagnostics/perft.h"

using namespace brivane;

namespace {

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Stockfish as a child process on pipes.
class Stockfish {
 public:
  explicit Stockfish(const std::string& path) {
    if (path.empty()) return;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
    Send("uci\nisready\n");
    ok_ = !WaitFor("readyok").empty();
  }
  ~Stockfish() {
    if (pid_ > 0) {
      Send("quit\n");
      close(to_);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ok() const { return ok_; }
  // Leaves and seconds of "go perft depth".
  std::pair<uint64_t, double> Perft(const std::string& fen, int depth) {
    Send("position fen " + fen + "\nisready\n");
    WaitFor("readyok");
    const double start = Seconds();
    Send("go perft " + std::to_string(depth) + "\n");
    const std::string line = WaitFor("Nodes searched");
    const double elapsed = Seconds() - start;
    return {line.empty() ? 0 : std::stoull(line.substr(line.find(':') + 1)), elapsed};
  }

 private:
  void Send(const std::string& s) {
    if (write(to_, s.data(), s.size()) < 0) ok_ = false;
  }
  std::string WaitFor(const std::string& needle) {
    for (;;) {
      size_t nl;
      while ((nl = pending_.find('\n')) != std::string::npos) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        if (line.find(needle) != std::string::npos) return line;
      }
      char buf[4096];
      const ssize_t n = read(from_, buf, sizeof buf);
      if (n <= 0) return "";
      pending_.append(buf, static_cast<size_t>(n));
    }
  }
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  bool ok_ = false;
  std::string pending_;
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
  const bool sf_found = access(sf_path.c_str(), X_OK) == 0;
  Stockfish sf(sf_found ? sf_path : "");
  const bool with_sf = sf_found && sf.ok();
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
      const auto [sf_leaves, sf_seconds] = sf.Perft(fen, depth);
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
