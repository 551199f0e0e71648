// The pawn-structure cache and the pawn-structure terms it stores.
#include "search/pawn_hash.h"

#include <sys/mman.h>

#include "board/bitboards.h"
#include "board/table.h"
#include "search/hash_table.h"

namespace brivane {

namespace {

constexpr int NO_WHITE_PAWN = -1;  // w_back of a file without White pawns: behind every row
constexpr int NO_BLACK_PAWN = 8;   // b_back of a file without Black pawns

// file_of and rank_of of the square of bit index i (SquareOfBit(i)), straight from the index.
inline int FileOfBit(int i) { return (i & 7) + 1; }
inline int RowOfBit(int i) { return i >> 3; }

}  // namespace

// Aligned to a huge page, so that the whole cache can sit in one page where the system grants huge
// pages: the search's transposition-table traffic keeps evicting its small-page translations.
static_assert(sizeof(PawnEntry) * pawn_entries <= HUGE_PAGE_BYTES, "the pawn cache fits one huge page");
alignas(HUGE_PAGE_BYTES) PawnEntry pawn_table[pawn_entries];

const int isolated_penalty[10] = {0, 15, 18, 20, 25, 25, 20, 18, 15, 0};
const int isolated_doubled_penalty[10] = {0, 0, 1, 2, 3, 3, 2, 1, 0, 0};
const int doubled_penalty[10] = {0, 3, 4, 5, 6, 6, 5, 4, 3, 0};
const int backward_penalty[10] = {0, 1, 3, 4, 5, 5, 4, 3, 1, 0};

void InitPawnHash() {
  madvise(pawn_table, HUGE_PAGE_BYTES, MADV_HUGEPAGE);  // only a wish: small pages serve too
}

const PawnEntry* Table::ProbePawnHash() const {
  PawnEntry* e = &pawn_table[PawnSlot(pawn_key)];
  if (e->pawn_key == pawn_key) return e;

  // Rebuild the slot for this structure, whatever it held.
  for (int i = 0; i < 10; ++i) {
    e->w_back[i] = NO_WHITE_PAWN;
    e->b_back[i] = NO_BLACK_PAWN;
    e->w_count[i] = 0;
    e->b_count[i] = 0;
  }
  int score = 0;

  for (uint64_t set = WPawns; set != 0; set &= set - 1) {
    const int i = LowestBitIndex(set);
    const int f = FileOfBit(i), r = RowOfBit(i);
    e->w_count[f] += 1;
    if (r > e->w_back[f]) e->w_back[f] = static_cast<int8_t>(r);
  }
  for (uint64_t set = BPawns; set != 0; set &= set - 1) {
    const int i = LowestBitIndex(set);
    const int f = FileOfBit(i), r = RowOfBit(i);
    e->b_count[f] += 1;
    if (r < e->b_back[f]) e->b_back[f] = static_cast<int8_t>(r);
  }

  const int* wc = e->w_count;
  const int* bc = e->b_count;
  const int8_t* wb = e->w_back;
  const int8_t* bb = e->b_back;
  for (uint64_t set = WPawns; set != 0; set &= set - 1) {
    const int i = LowestBitIndex(set);
    const int f = FileOfBit(i), r = RowOfBit(i);
    if (wc[f - 1] == 0 && wc[f + 1] == 0) {
      score -= isolated_penalty[f];
      if (wc[f] > 1) score -= isolated_doubled_penalty[f];
    } else {
      if (wc[f] > 1) score -= doubled_penalty[f];
      // Every own pawn on both neighbouring files is further up: nothing can come to its support.
      if (wb[f - 1] < r && wb[f + 1] < r) score -= backward_penalty[f];
    }
    // No Black pawn in front of it on its own or a neighbouring file.
    if (bb[f - 1] >= r && bb[f] >= r && bb[f + 1] >= r) score += (7 - r) * PASSED_PAWN_PER_RANK;
  }
  for (uint64_t set = BPawns; set != 0; set &= set - 1) {
    const int i = LowestBitIndex(set);
    const int f = FileOfBit(i), r = RowOfBit(i);
    if (bc[f - 1] == 0 && bc[f + 1] == 0) {
      score += isolated_penalty[f];
      if (bc[f] > 1) score += isolated_doubled_penalty[f];
    } else {
      if (bc[f] > 1) score += doubled_penalty[f];
      if (bb[f - 1] > r && bb[f + 1] > r) score += backward_penalty[f];
    }
    if (wb[f - 1] <= r && wb[f] <= r && wb[f + 1] <= r) score -= r * PASSED_PAWN_PER_RANK;
  }

  e->score = score;
  e->pawn_key = pawn_key;
  return e;
}

}  // namespace brivane
