// Zobrist key tables and the full computation of the three position keys.
#include "board/keys.h"

#include "board/bitboards.h"

namespace brivane {

namespace {

// The murmur3 32-bit finaliser.
constexpr uint32_t Fmix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6B;
  h ^= h >> 13;
  h *= 0xC2B2AE35;
  h ^= h >> 16;
  return h;
}

// Fixed pseudo-random numbers: Fmix32(n * 0x9E3779B9) for n = 1, 2, ... 3120 in table order, first
// of zobrist_check, then of zobrist_index, then of zobrist_pawn. Both steps are bijections of the
// 32-bit numbers, so no value repeats within or across the three tables and none is 0. Entries of
// border cells are never read.
template <int kRows>
constexpr KeyRows<kRows> KeyTable(uint32_t first_n) {
  KeyRows<kRows> table{};
  uint32_t n = first_n;
  for (auto& row : table.row)
    for (uint32_t& entry : row) entry = Fmix32(n++ * 0x9E3779B9u);
  return table;
}

}  // namespace

constexpr KeyRows<12> zobrist_check = KeyTable<12>(1);
constexpr KeyRows<12> zobrist_index = KeyTable<12>(1 + 12 * BOARD_CELLS);
constexpr KeyRows<2> zobrist_pawn = KeyTable<2>(1 + 24 * BOARD_CELLS);

namespace {

// Bitboards in the order of the key-table rows; the kings are added from their squares.
struct KeyedBoard {
  uint64_t Table::*board;
  int row;
};
constexpr KeyedBoard keyed_boards[10] = {
    {&Table::WPawns, 0},  {&Table::WKnight, 1}, {&Table::WBishop, 2}, {&Table::WRook, 3},
    {&Table::WQuins, 4},  {&Table::BPawns, 6},  {&Table::BKnight, 7}, {&Table::BBishop, 8},
    {&Table::BRook, 9},   {&Table::BQuins, 10},
};

uint32_t XorOverBoard(uint64_t set, const uint32_t* row) {
  uint32_t k = 0;
  while (set) {
    int s = SquareOfBit(LowestBitIndex(set));
    set ^= square_mask[s];
    k ^= row[s];
  }
  return k;
}

// A king enters only when its recorded square really holds it: a cleared or half-built Table keeps
// stale king squares, and an empty board must give key 0.
bool HasKing(const Table& pos, int square, int code) {
  return square >= 0 && square < BOARD_CELLS && pos.Array[square] == code;
}

uint32_t FullKey(const Table& pos, const KeyRows<12>& keys) {
  uint32_t k = 0;
  for (const KeyedBoard& kb : keyed_boards) k ^= XorOverBoard(pos.*kb.board, keys[kb.row]);
  if (HasKing(pos, pos.xywK, W_KING)) k ^= keys[5][pos.xywK];
  if (HasKing(pos, pos.xybK, B_KING)) k ^= keys[11][pos.xybK];
  return k;
}

}  // namespace

uint32_t CalcHashCheck(const Table& pos) { return FullKey(pos, zobrist_check); }

uint32_t CalcHashIndex(const Table& pos) { return FullKey(pos, zobrist_index); }

uint32_t CalcPawnKey(const Table& pos) {
  return XorOverBoard(pos.BPawns, zobrist_pawn[1]) ^ XorOverBoard(pos.WPawns, zobrist_pawn[0]);
}

}  // namespace brivane
