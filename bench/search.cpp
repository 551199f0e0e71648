// Search speed: nodes per second (as TotalNodes counts them) and time to depth over fixed middlegame
// and endgame positions with a 16 MB table, tables and history cleared before each position. Prints
// the total node count as the search signature, and runs the set once more with the input test and
// the clock test left out of the tree to show what they cost. Times are the thread's CPU time; with
// repeats, the fastest run of each kind counts.
//
//   bench_search [depth] [repeats] [both|on|off]     (defaults 8, 1, both)
//
// "on" or "off" runs only one kind, for counting instructions with perf stat.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/game_history.h"
#include "board/keys.h"
#include "board/move_generation.h"
#include "board/types.h"
#include "common/output.h"
#include "common/ticks.h"
#include "search/deepening.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/pawn_hash.h"
#include "search/search.h"

using namespace brivane;

namespace {

const char* const kPositions[] = {
    // middlegames
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 8",
    "r1bqkb1r/pp3ppp/2n1pn2/2pp4/3P4/2PBPN2/PP3PPP/RNBQK2R w KQkq - 0 6",
    "r2q1rk1/pp1bbppp/2n1pn2/3p4/3P4/2NBPN2/PPQ2PPP/R1B2RK1 w - - 0 10",
    "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1",
    "5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - - 0 1",
    "r1bq2rk/pp3pbp/2p1p1pQ/7P/3P4/2PB1N2/PP3PPR/2KR4 w - - 0 1",
    "r4q1k/p2bR1rp/2p2Q1N/5p2/5p2/2P5/PP3PPP/R5K1 w - - 0 1",
    "3q1rk1/p4pp1/2pb3p/3p4/6Pr/1PNQ4/P1PB1PP1/4RRK1 b - - 0 1",
    "r1b1kb1r/3q1ppp/pBp1pn2/8/Np3P2/5B2/PPP3PP/R2Q1RK1 w kq - 0 1",
    "r2rb1k1/pp1q1p1p/2n1p1p1/2bp4/5P2/PP1BPR1Q/1BPN2PP/R5K1 w - - 0 1",
    "r4rk1/ppp2ppp/2n5/2bqp3/8/P2PB3/1PP1NPPP/R2Q1RK1 w - - 0 1",
    "1k5r/pppbn1pp/4q1r1/1P3p2/2NPp3/1QP5/P4PPP/R1B1R1K1 w - - 0 1",
    "r1b2rk1/ppbn1ppp/4p3/1QP4q/3P4/N4N2/5PPP/R1B2RK1 w - - 0 1",
    "r3nrk1/2p2p1p/p1p1b1p1/2NpPq2/3R4/P1N1Q3/1PP2PPP/4R1K1 w - - 0 1",
    "r2q2k1/pp1rbppp/4pn2/2P5/1P3B2/6P1/P3QPBP/1R3RK1 w - - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    // endgames
    "8/7p/5k2/5p2/p1p2P2/Pr1pPK2/1P1R3P/8 b - - 0 1",
    "7k/p7/1R5K/6r1/6p1/6P1/8/8 w - - 0 1",
    "1R6/1brk2p1/4p2p/p1P1Pp2/P7/6P1/1P4P1/2R3K1 w - - 0 1",
    "R7/P4k2/8/8/8/8/r7/6K1 w - - 0 1",
    "8/5pk1/6p1/8/3R4/6P1/5PK1/2r5 b - - 0 1",
    "8/8/4k3/3p4/3P4/4K3/8/8 w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1",
    "8/8/1p1k4/1P6/2PK4/8/8/8 w - - 0 1",
};

struct Run {
  uint64_t nodes = 0;
  double seconds = 0;
  std::vector<double> ms_per_position;
};

// The driver clears the history and the line table and starts the new table age itself.
void FreshTables() {
  ClearHash();
}

// The product's iterative deepening to depth with a full window, searching even a single root move.
uint64_t SearchToDepth(SearchState& search, Table pos, int depth) {
  search.time_for_analyze = 0xFFFFFFF0u;
  BeginSearch(search);
  MoveList list;
  pos.GenLegalMoves(pos.side, &list);
  DeepeningOptions options;
  options.max_depth = depth;
  options.min_root_moves = 1;
  return Deepen(search, &pos, &list, options).nodes;
}

// CPU time of this thread: other work on the machine does not count against the search.
double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

Run RunSet(SearchState& search, int depth) {
  Run r;
  for (const char* fen : kPositions) {
    Table t = PositionFromFen(fen);
    FreshTables();  // not timed; it writes nothing, so the search meets the table's pages in memory
    double start = CpuSeconds();
    r.nodes += SearchToDepth(search, t, depth);
    double s = CpuSeconds() - start;
    r.seconds += s;
    r.ms_per_position.push_back(s * 1000);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int depth = argc > 1 ? std::atoi(argv[1]) : 8;
  int repeats = argc > 2 ? std::atoi(argv[2]) : 1;
  if (depth < 1) depth = 1;
  if (repeats < 1) repeats = 1;
  std::string kinds = argc > 3 ? argv[3] : "both";
  output.log_on = 0;
  // A pipe that stays open as standard input: the input test sees nothing waiting (a terminal or
  // /dev/null would stop the searches or make them depend on typing).
  int p[2];
  if (pipe(p) == 0) {
    dup2(p[0], 0);
    close(p[0]);
  }
  InitPawnHash();
  InitHash(16);
  ClearHash();

  const int n = static_cast<int>(sizeof kPositions / sizeof kPositions[0]);
  std::printf("%d positions, depth %d, %d MB table\n", n, depth, tt.hash_mb_used);
  double best_on = 1e30, best_off = 1e30;
  Run on, off;
  static SearchState search;  // in static storage, as the engine keeps its own
  for (int k = 0; k < repeats; ++k) {
    if (kinds != "off") {
      search.search_polls_enabled = 1;
      Run a = RunSet(search, depth);
      if (a.seconds < best_on) best_on = a.seconds, on = a;
    }
    if (kinds != "on") {
      search.search_polls_enabled = 0;
      Run b = RunSet(search, depth);
      if (b.seconds < best_off) best_off = b.seconds, off = b;
    }
  }
  if (kinds == "off") on = off;
  if (kinds == "on") off = on;
  for (int i = 0; i < n; ++i) std::printf("  %2d  %9.1f ms  %s\n", i + 1, on.ms_per_position[i], kPositions[i]);
  std::printf("signature (total nodes): %llu\n", static_cast<unsigned long long>(on.nodes));
  if (off.nodes != on.nodes) std::printf("WARNING: node counts differ without the polls: %llu\n",
                                         static_cast<unsigned long long>(off.nodes));
  std::vector<double> sorted = on.ms_per_position;
  std::sort(sorted.begin(), sorted.end());
  std::printf("time to depth %d: total %.0f ms, median %.1f ms, max %.1f ms\n", depth, on.seconds * 1000,
              sorted[sorted.size() / 2], sorted.back());
  double nps_on = on.nodes / on.seconds, nps_off = off.nodes / off.seconds;
  std::printf("nodes/s with input and clock tests: %.2f M\n", nps_on / 1e6);
  std::printf("nodes/s without them:               %.2f M\n", nps_off / 1e6);
  std::printf("cost of the two tests: %.1f %%\n", (nps_off - nps_on) / nps_off * 100);
  return 0;
}
