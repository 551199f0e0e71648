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

constexpr KeyRows<MAN_ROWS> zobrist_check = KeyTable<MAN_ROWS>(1);
constexpr KeyRows<MAN_ROWS> zobrist_index = KeyTable<MAN_ROWS>(1 + MAN_ROWS * BOARD_CELLS);
constexpr KeyRows<2> zobrist_pawn = KeyTable<2>(1 + 2 * MAN_ROWS * BOARD_CELLS);

namespace {
constexpr KeyPairRows PairTable() {
  KeyPairRows pairs{};
  for (int r = 0; r < MAN_ROWS; ++r)
    for (int s = 0; s < BOARD_CELLS; ++s)
      pairs.row[r][s] = zobrist_check.row[r][s] | static_cast<uint64_t>(zobrist_index.row[r][s]) << 32;
  return pairs;
}
}  // namespace

constexpr KeyPairRows zobrist_pair = PairTable();

namespace {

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

// The men of each bitboard under their own row; the kings, which have none, from their squares.
uint32_t FullKey(const Table& pos, const KeyRows<MAN_ROWS>& keys) {
  uint32_t k = 0;
  for (int row = 0; row < MAN_ROWS; ++row)
    if (man_boards.board[row]) k ^= XorOverBoard(pos.*man_boards.board[row], keys[row]);
  if (HasKing(pos, pos.xywK, W_KING)) k ^= keys[ManRow(W_KING)][pos.xywK];
  if (HasKing(pos, pos.xybK, B_KING)) k ^= keys[ManRow(B_KING)][pos.xybK];
  return k;
}

}  // namespace

uint32_t CalcHashCheck(const Table& pos) { return FullKey(pos, zobrist_check); }

uint32_t CalcHashIndex(const Table& pos) { return FullKey(pos, zobrist_index); }

uint32_t CalcPawnKey(const Table& pos) {
  return XorOverBoard(pos.BPawns, zobrist_pawn[1]) ^ XorOverBoard(pos.WPawns, zobrist_pawn[0]);
}

void SetKeysInFull(Table* pos) {
  pos->pawn_key = CalcPawnKey(*pos);
  pos->hash_check = CalcHashCheck(*pos);
  pos->hash_index = CalcHashIndex(*pos);
}

}  // namespace brivane
