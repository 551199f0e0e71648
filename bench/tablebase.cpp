// Tablebase figures: the start-up cost of finding and checking the tables, and the search's probe
// per second over every KQK/KRK/KPK placement (both sides to move).
//   bench_tablebase [directory list]     (default /usr/share/gaviotatb/gtb4)
#include <chrono>
#include <cstdio>

#include "board/table.h"
#include "common/output.h"
#include "search/tablebase_registry.h"

using namespace brivane;

namespace {

// Wall time elapsed since the given point, in seconds.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Rows 2 to 9 and columns 1 to 8 of the ten-wide board are the playing squares; every other cell
// is OFF_BOARD. For example, cell 21 (row 2, column 1) is EMPTY and cell 20 (column 0) is
// OFF_BOARD.
Table EmptyTable() {
  Table t{};
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int row = sq / 10, col = sq % 10;
    t.Array[sq] = row >= 2 && row <= 9 && col >= 1 && col <= 8 ? EMPTY : OFF_BOARD;
  }
  return t;
}

// Maps a square index 0..63 to its cell on the ten-wide board, eight squares per row: 0 gives 21
// and 63 gives 98.
int Mailbox(int i) { return 10 * (2 + i / 8) + 1 + i % 8; }

}  // namespace

int main(int argc, char** argv) {
  output.log_on = 0;
  const char* dirs = argc > 1 ? argv[1] : "/usr/share/gaviotatb/gtb4";
  const int rounds = 5;
  auto start = std::chrono::steady_clock::now();
  // The printed figure is the mean over the rounds, and tb_men holds the last call's result.
  for (int i = 0; i < rounds; ++i) tb_men = TbInit(dirs);
  std::printf("TbInit(%s): %d men, %.3f s per call\n", dirs, tb_men, Seconds(start) / rounds);
  if (tb_men == 0) return 1;
  TbSetCache(nullptr, 32 << 20);

  long probes = 0, answered = 0;
  long long sum = 0;
  start = std::chrono::steady_clock::now();
  for (int piece : {W_QUEEN, W_ROOK, W_PAWN}) {
    for (int wk = 0; wk < 64; ++wk) {
      for (int bk = 0; bk < 64; ++bk) {
        for (int p = 0; p < 64; ++p) {
          // Skipping shared squares leaves 64*63*62 = 249984 placements per piece; with two sides
          // each, the three pieces make 1499904 probes.
          if (wk == bk || wk == p || bk == p) continue;
          Table t = EmptyTable();
          t.Array[Mailbox(wk)] = W_KING;
          t.Array[Mailbox(bk)] = B_KING;
          t.Array[Mailbox(p)] = piece;
          t.xywK = Mailbox(wk);
          t.xybK = Mailbox(bk);
          t.Kol_figur = 3;
          for (int side = 0; side < 2; ++side) {
            t.side = side;
            int value = 0;
            ++probes;
            // Only answered probes add to the checksum.
            if (TbProbePosition(&t, &value)) {
              ++answered;
              sum += value;
            }
          }
        }
      }
    }
  }
  const double s = Seconds(start);
  std::printf("TbProbePosition: %ld probes (%ld answered) in %.3f s, %.2f us each (checksum %lld)\n", probes,
              answered, s, 1e6 * s / probes, sum);
  return 0;
}
