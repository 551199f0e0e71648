// Evaluation speed: Table::Evaluate over the positions of tests/data/eval-positions.txt, with a warm
// pawn cache (every probe a hit) and a cold one (every probe rebuilds its entry).
//   bench_eval [file] [seconds per figure]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/table.h"
#include "common/output.h"
#include "diagnostics/eval_symmetry.h"
#include "diagnostics/line_reader.h"
#include "search/pawn_hash.h"

using namespace brivane;

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
  double evals_per_second;
  double ns_per_eval;
  long long checksum;  // sum of the values of one pass: equal for both caches
};

// Evaluates every position, over and over, for at least the given time.
template <typename BeforeEach>
Figure Measure(const std::vector<Table>& positions, double seconds, BeforeEach before_each) {
  long long checksum = 0, sum = 0, count = 0;
  const auto start = Clock::now();
  double elapsed = 0;
  do {
    sum = 0;
    for (const Table& t : positions) {
      before_each(t);
      sum += t.Evaluate();
    }
    checksum = sum;
    count += static_cast<long long>(positions.size());
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < seconds);
  return {count / elapsed, elapsed * 1e9 / count, checksum};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1] : std::string(BRIVANE_TEST_DATA) + "/eval-positions.txt";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 2.0;
  output.log_on = 0;
  InitPawnHash();

  std::FILE* in = std::fopen(file.c_str(), "r");
  if (!in) {
    std::printf("cannot open %s\n", file.c_str());
    return 1;
  }
  std::vector<Table> positions;
  std::string line;
  for (;;) {
    const bool last = ReadTestLine(in, line);
    if (line.size() >= 7) {
      Table white, black;
      if (SetUpEvalTestPosition(line, 0, &white) && SetUpEvalTestPosition(line, 1, &black)) {
        positions.push_back(white);
        positions.push_back(black);
      }
    } else if (last) {
      break;
    }
  }
  std::fclose(in);
  if (positions.empty()) {
    std::printf("no positions in %s\n", file.c_str());
    return 1;
  }

  std::printf("%zu positions (each placement and its mirror) from %s\n", positions.size(), file.c_str());
  const Figure warm = Measure(positions, seconds, [](const Table&) {});
  // A lock that cannot match forces the rebuild of the entry on the next probe.
  const Figure cold = Measure(positions, seconds, [](const Table& t) {
    pawn_table[t.pawn_key % pawn_entries].pawn_key = t.pawn_key + 1;
  });
  std::printf("warm pawn cache: %12.0f evaluations/s  %7.1f ns each  (checksum %lld)\n", warm.evals_per_second,
              warm.ns_per_eval, warm.checksum);
  std::printf("cold pawn cache: %12.0f evaluations/s  %7.1f ns each  (checksum %lld)\n", cold.evals_per_second,
              cold.ns_per_eval, cold.checksum);
  return 0;
}
