// Compile-time ray and between masks for the generators and the attack tests. Bit b of a bitboard is
// square 21 + 10 * (b / 8) + b % 8, so along any line the bit index grows with the square number: the
// man nearest to a square on a ray of a positive step is the ray's lowest occupied bit, on a ray of a
// negative step its highest.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace brivane {
namespace rays {


// Step of each direction index; rook steps first, then bishop steps.
constexpr int kSteps[8] = {1, -1, 10, -10, 9, -9, 11, -11};

struct Tables {
  uint64_t ray[8][BOARD_CELLS];  // squares reached from a square by one step, border excluded
  // Squares strictly between two squares on a common line, else 0; by the first square's cell (which
  // spares the attack test a conversion) and the second's bit index.
  uint64_t between[BOARD_CELLS][64];

  constexpr Tables() : ray(), between() {
    for (int di = 0; di < 8; ++di)
      for (int s = 0; s < BOARD_CELLS; ++s) {
        if (!OnBoard(s)) continue;
        const int d = kSteps[di];
        uint64_t set = 0;
        for (int t = s + d; OnBoard(t); t += d) {
          between[s][BitOfSquare(t)] = set;
          set |= uint64_t{1} << BitOfSquare(t);
        }
        ray[di][s] = set;
      }
  }
};

inline constexpr Tables tables{};

// The nearest occupied square of blockers (a non-empty subset of one ray) as a bit index.
template <int kStep>
inline int NearestBit(uint64_t blockers) {
  return kStep > 0 ? __builtin_ctzll(blockers) : 63 - __builtin_clzll(blockers);
}

}  // namespace rays
}  // namespace brivane
