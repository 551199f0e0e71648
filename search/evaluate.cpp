// The static evaluation: material and piece-square values, mating-material and ending rules, piece
// terms, king placement and shelter, and the pawn-structure score from the pawn cache. Every term is
// summed from White's point of view; the result is for the side to move.
#include "search/evaluate.h"

#include <initializer_list>

#include "board/bitboards.h"
#include "board/table.h"
#include "search/pawn_hash.h"

namespace brivane {

namespace {

// ---- Hand-tuned weights, grouped by term.

// Material, folded into the piece-square tables.
constexpr int PAWN_VALUE = 100, KNIGHT_VALUE = 325, BISHOP_VALUE = 325, ROOK_VALUE = 500, QUEEN_VALUE = 975;

// Material units (for the lead) and phase weights (for the endgame flag) per piece.
constexpr int MINOR_UNITS = 3, ROOK_UNITS = 5, QUEEN_UNITS = 10;
constexpr int MINOR_PHASE = 2, ROOK_PHASE = 4, QUEEN_PHASE = 8;
constexpr int ENDGAME_PHASE_NO_QUEENS = 12;  // both sides below this without queens: endgame
constexpr int ENDGAME_PHASE_QUEENS = 11;     // both sides below this when a queen is on: endgame

// Against a bare king: above any material sum, far below the mate scores.
constexpr int MATING_MATERIAL_BONUS = 21000;
constexpr int MATING_TWO_KNIGHTS_UNITS = 6;  // exactly two knights and nothing else cannot mate

// Pawnless minor-piece endings: one extra minor piece rarely wins.
constexpr int EXTRA_MINOR_PENALTY = 270;

// Material lead (in units).
constexpr int LEAD_UNITS = 3;
constexpr int LEAD_NO_QUEEN_BONUS = 20;
constexpr int LEAD_NO_ROOK_BONUS = 10;
constexpr int LEAD_EXTRA_PIECE_BONUS = 100;

// A bishop that took the a2/h2 (a7/h7) pawn and is shut in by b3/g3 (b6/g6).
constexpr int TRAPPED_BISHOP = 130;

// Minor pieces.
constexpr int MINOR_DEFENDED_BY_PAWN = 3;
constexpr int BISHOP_PAIR = 35;
constexpr int PAWN_ON_BISHOP_COLOUR = 5;  // with a single bishop, own pawns on its colour

// Rooks and queens on files without own pawns (and without any pawns).
constexpr int ROOK_HALF_OPEN_FILE = 8, ROOK_OPEN_FILE_EXTRA = 8;
constexpr int ROOK_ON_SEVENTH = 20;  // with the enemy king on the last rank
constexpr int QUEEN_HALF_OPEN_FILE = 5, QUEEN_OPEN_FILE_EXTRA = 5;
constexpr int QUEEN_OTHER_WING = 10;  // queen and enemy king on different wings
constexpr int TROPISM_DISTANCES = 5;

// King shelter (middle game only); doubled when the enemy has a queen.
constexpr int SHELTER_NO_PAWN = 1;          // no pawn on the second rank of the file
constexpr int SHELTER_PAWN_UNSUPPORTED = 2;  // a pawn on the second rank, none on the third
constexpr int SHELTER_PAWN_SUPPORTED = 3;    // pawns on the second and third rank
constexpr int SHELTER_KNIGHT_FILE_HOLE = 5;  // g2 (b2) empty
constexpr int SHELTER_ROOK_SHUT_IN = 3;      // castled king in front of an unmoved rook
constexpr int SHELTER_CENTRE_KING = 5;       // king in the centre while the enemy queen has left home

// Knight outposts on files c..f, ranks 5 down to 2 (White's view).
constexpr int OUTPOST_VALUES[4][4] = {
    {6, 8, 8, 6},      // rank 5
    {12, 15, 15, 12},  // rank 4
    {15, 20, 20, 15},  // rank 3
    {8, 12, 12, 8},    // rank 2
};

// ---- White piece-square tables before material, rank 8 first, files a..h.

constexpr int PAWN_TABLE[64] = {
    0,  0,  0,  0,   0,   0,  0,  0,   //
    15, 18, 26, 30,  30,  26, 18, 15,  //
    10, 12, 15, 20,  20,  15, 12, 10,  //
    3,  6,  12, 15,  15,  12, 6,  3,   //
    2,  5,  10, 13,  13,  10, 5,  2,   //
    1,  4,  8,  0,   0,   8,  4,  1,   //
    0,  3,  6,  -15, -15, 6,  3,  0,   //
    0,  0,  0,  0,   0,   0,  0,  0,   //
};

// Rank 8 is deliberately not left-right symmetric (b8 -25, g8 -35).
constexpr int KNIGHT_TABLE[64] = {
    -100, -25, -15, -5,  -5,  -15, -35, -100,  //
    -20,  -10, 0,   10,  10,  0,   -10, -20,   //
    -5,   5,   15,  20,  20,  15,  5,   -5,    //
    0,    10,  20,  25,  25,  20,  10,  0,     //
    -5,   5,   15,  20,  20,  15,  5,   -5,    //
    -20,  -10, 10,  10,  10,  10,  -10, -20,   //
    -35,  -25, -15, -5,  -5,  -15, -25, -35,   //
    -50,  -40, -30, -20, -20, -30, -40, -50,   //
};

constexpr int BISHOP_TABLE[64] = {
    -14, -12, -9,  -6,  -6,  -9,  -12, -14,  //
    -12, -2,  -3,  0,   0,   -3,  -2,  -12,  //
    -9,  -3,  4,   3,   3,   4,   -3,  -9,   //
    -6,  0,   3,   10,  10,  3,   0,   -6,   //
    -6,  0,   3,   10,  10,  3,   0,   -6,   //
    -9,  -3,  4,   3,   3,   4,   -3,  -9,   //
    -12, 6,   -3,  0,   0,   -3,  6,   -12,  //
    -24, -22, -19, -16, -16, -19, -22, -24,  //
};

constexpr int ROOK_TABLE[64] = {
    -2, -1, 0, 1, 1, 0, -1, -2,  //
    -2, -1, 0, 1, 1, 0, -1, -2,  //
    -2, -1, 0, 1, 1, 0, -1, -2,  //
    -2, -1, 0, 1, 1, 0, -1, -2,  //
    -2, -1, 0, 1, 1, 0, -1, -2,  //
    -2, -1, 0, 1, 1, 0, -1, -2,  //
    -2, -1, 0, 1, 1, 0, -1, -2,  //
    -2, -1, 0, 1, 1, 0, -1, -2,  //
};

constexpr int QUEEN_TABLE[64] = {
    -18, -12, -9,  -6,  -6,  -9,  -12, -18,  //
    -12, -6,  -3,  0,   0,   -3,  -6,  -12,  //
    -9,  -3,  0,   3,   3,   0,   -3,  -9,   //
    -6,  0,   3,   6,   6,   3,   0,   -6,   //
    -6,  0,   3,   6,   6,   3,   0,   -6,   //
    -9,  -3,  0,   3,   3,   0,   -3,  -9,   //
    -12, -6,  -3,  0,   0,   -3,  -6,  -12,  //
    -23, -17, -14, -11, -11, -14, -17, -23,  //
};

constexpr int KING_TABLE[64] = {
    -25, -25, -25, -25, -25, -25, -25, -25,  //
    -25, -25, -25, -25, -25, -25, -25, -25,  //
    -25, -25, -25, -25, -25, -25, -25, -25,  //
    -25, -25, -25, -25, -25, -25, -25, -25,  //
    -25, -25, -25, -25, -25, -25, -25, -25,  //
    -25, -25, -25, -25, -25, -25, -25, -25,  //
    -5,  -5,  -25, -25, -25, -25, -5,  -5,   //
    10,  15,  10,  -15, 0,   -15, 15,  10,   //
};

constexpr int KING_END_TABLE[64] = {
    0,  10, 20, 30, 30, 20, 10, 0,   //
    10, 20, 30, 40, 40, 30, 20, 10,  //
    20, 30, 40, 50, 50, 40, 30, 20,  //
    30, 40, 50, 60, 60, 50, 40, 30,  //
    30, 40, 50, 60, 60, 50, 40, 30,  //
    20, 30, 40, 50, 50, 40, 30, 20,  //
    10, 20, 30, 40, 40, 30, 20, 10,  //
    0,  10, 20, 30, 30, 20, 10, 0,   //
};

// The tables here are made at compile time. The board's square_mask, file_of and rank_of_raw are
// defined in another file and so are no constants here: these tables use their own bit and the cell's
// own numbers.
constexpr uint64_t BitOf(int s) { return OnBoard(s) ? uint64_t{1} << BitOfSquare(s) : 0; }

// A White table: the raw values on the board squares plus the material, 0 on the other cells.
constexpr CellTable WhiteTable(const int (&raw)[64], int material) {
  CellTable table{};
  for (int i = 0; i < 64; ++i) table.cell[SquareOfBit(i)] = raw[i] + material;
  return table;
}

// Black's table of a White one: the entry of the rank-mirrored square.
constexpr CellTable MirrorOf(const CellTable& white) {
  CellTable table{};
  for (int s = 0; s < BOARD_CELLS; ++s) table.cell[s] = OnBoard(s) ? white[MirrorSquare(s)] : 0;
  return table;
}

constexpr CellTable WhiteOutposts() {
  CellTable table{};
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 4; ++f) table.cell[C5 + 10 * r + f] = OUTPOST_VALUES[r][f];
  return table;
}

// The squares of both neighbouring files ahead of s: from s + first_a and s + first_b on, one rank
// further (rank_step) at a time while the cell number stays inside 1..119; off-board cells add nothing.
constexpr uint64_t Span(int s, int first_a, int first_b, int rank_step) {
  uint64_t span = 0;
  for (int first : {first_a, first_b})
    for (int t = s + first; t > 0 && t < BOARD_CELLS; t += rank_step) span |= BitOf(t);
  return span;
}

constexpr FixedTable<uint64_t, BOARD_CELLS> Spans(int first_a, int first_b, int rank_step) {
  FixedTable<uint64_t, BOARD_CELLS> table{};
  for (int s = 0; s < BOARD_CELLS; ++s) table.entry[s] = OnBoard(s) ? Span(s, first_a, first_b, rank_step) : 0;
  return table;
}

}  // namespace

constexpr CellTable pst_white_pawn = WhiteTable(PAWN_TABLE, PAWN_VALUE);
constexpr CellTable pst_white_knight = WhiteTable(KNIGHT_TABLE, KNIGHT_VALUE);
constexpr CellTable pst_white_bishop = WhiteTable(BISHOP_TABLE, BISHOP_VALUE);
constexpr CellTable pst_white_rook = WhiteTable(ROOK_TABLE, ROOK_VALUE);
constexpr CellTable pst_white_queen = WhiteTable(QUEEN_TABLE, QUEEN_VALUE);
constexpr CellTable pst_white_king = WhiteTable(KING_TABLE, 0);
constexpr CellTable pst_white_king_end = WhiteTable(KING_END_TABLE, 0);
constexpr CellTable pst_black_pawn = MirrorOf(pst_white_pawn);
constexpr CellTable pst_black_knight = MirrorOf(pst_white_knight);
constexpr CellTable pst_black_bishop = MirrorOf(pst_white_bishop);
constexpr CellTable pst_black_rook = MirrorOf(pst_white_rook);
constexpr CellTable pst_black_queen = MirrorOf(pst_white_queen);
constexpr CellTable pst_black_king = MirrorOf(pst_white_king);
constexpr CellTable pst_black_king_end = MirrorOf(pst_white_king_end);
constexpr CellTable outpost_white = WhiteOutposts();
constexpr CellTable outpost_black = MirrorOf(outpost_white);
constexpr FixedTable<uint64_t, BOARD_CELLS> outpost_span_white = Spans(-9, -11, -10);
constexpr FixedTable<uint64_t, BOARD_CELLS> outpost_span_black = Spans(9, 11, 10);
constexpr int queen_tropism[5] = {0, 90, 30, 20, 10};

namespace {

// Bit index i (0..63, a8 first, as the bitboards number their bits) of the board: row i >> 3 (0 on
// rank 8), file index (i & 7) + 1 as file_of counts them.
constexpr uint64_t FILE_A_BITS = 0x0101010101010101ULL, FILE_H_BITS = FILE_A_BITS << 7;
// Light squares as the bit layout has them (a8 light: rows alternate 0x55 and 0xAA).
constexpr uint64_t LIGHT_BITS = 0xAA55AA55AA55AA55ULL;
constexpr uint64_t RANK_1_AND_8_BITS = 0xFF000000000000FFULL;

// The men terms read tables by bit index, so a scan needs no SquareOfBit step: the mailbox tables
// above in bit order.
template <typename Entry, typename Mailbox>
constexpr FixedTable<Entry, 64> ByBit(const Mailbox& mailbox) {
  FixedTable<Entry, 64> table{};
  for (int i = 0; i < 64; ++i) table.entry[i] = mailbox[SquareOfBit(i)];
  return table;
}
constexpr FixedTable<int, 64> bit_white_knight = ByBit<int>(pst_white_knight);
constexpr FixedTable<int, 64> bit_black_knight = ByBit<int>(pst_black_knight);
constexpr FixedTable<int, 64> bit_white_bishop = ByBit<int>(pst_white_bishop);
constexpr FixedTable<int, 64> bit_black_bishop = ByBit<int>(pst_black_bishop);
constexpr FixedTable<int, 64> bit_white_rook = ByBit<int>(pst_white_rook);
constexpr FixedTable<int, 64> bit_black_rook = ByBit<int>(pst_black_rook);
constexpr FixedTable<int, 64> bit_white_queen = ByBit<int>(pst_white_queen);
constexpr FixedTable<int, 64> bit_black_queen = ByBit<int>(pst_black_queen);
constexpr FixedTable<int, 64> bit_outpost_white = ByBit<int>(outpost_white);
constexpr FixedTable<int, 64> bit_outpost_black = ByBit<int>(outpost_black);
constexpr FixedTable<uint64_t, 64> bit_span_white = ByBit<uint64_t>(outpost_span_white);
constexpr FixedTable<uint64_t, 64> bit_span_black = ByBit<uint64_t>(outpost_span_black);

// Pawns, one board row (8 bits of a pawn bitboard) at a time: per row and bit pattern, the sum of
// the pawns' piece-square values (low 16 bits), the number on light squares (bits 16..23) and on
// dark squares (bits 24..31). A row holds at most 8 pawns, so the fields cannot spill into each other.
using PawnRows = FixedTable<uint32_t[256], 8>;
constexpr uint32_t ROW_LIGHT_ONE = 1u << 16, ROW_DARK_ONE = 1u << 24;

constexpr PawnRows PawnRowsOf(const CellTable& pst) {
  PawnRows rows{};
  for (int row = 0; row < 8; ++row)
    for (int pattern = 0; pattern < 256; ++pattern) {
      uint32_t sum = 0;
      for (int f = 0; f < 8; ++f) {
        if (!((pattern >> f) & 1)) continue;
        const int i = 8 * row + f;
        sum += static_cast<uint32_t>(pst[SquareOfBit(i)]) + (((LIGHT_BITS >> i) & 1) ? ROW_LIGHT_ONE : ROW_DARK_ONE);
      }
      rows.entry[row][pattern] = sum;
    }
  return rows;
}
constexpr PawnRows pawn_rows_white = PawnRowsOf(pst_white_pawn);
constexpr PawnRows pawn_rows_black = PawnRowsOf(pst_black_pawn);

// Material of one side as the men scans add it up, three 10-bit fields (wide enough for a board
// full of queens): pieces, material units, phase weight.
constexpr uint32_t PackMaterial(int units, int phase) {
  return 1u | static_cast<uint32_t>(units) << 10 | static_cast<uint32_t>(phase) << 20;
}
constexpr uint32_t MINOR_MATERIAL = PackMaterial(MINOR_UNITS, MINOR_PHASE);
constexpr uint32_t ROOK_MATERIAL = PackMaterial(ROOK_UNITS, ROOK_PHASE);
constexpr uint32_t QUEEN_MATERIAL = PackMaterial(QUEEN_UNITS, QUEEN_PHASE);
inline int PiecesOf(uint32_t material) { return static_cast<int>(material & 1023); }
inline int UnitsOf(uint32_t material) { return static_cast<int>((material >> 10) & 1023); }
inline int PhaseOf(uint32_t material) { return static_cast<int>(material >> 20); }
constexpr uint64_t ROW_7_BITS = 0xFFULL << 8, ROW_2_BITS = 0xFFULL << 48;  // ranks 7 and 2

// Shelter pawn term of three files: index bits 0..2 say which second-rank squares hold an own pawn,
// bits 3..5 which third-rank squares do; per file 1 (none on the second rank), 2 (none behind it)
// or 3 (both).
struct ShelterPawnTable {
  int penalty[64];
  constexpr ShelterPawnTable() : penalty() {
    for (int index = 0; index < 64; ++index) {
      int sum = 0;
      for (int f = 0; f < 3; ++f) {
        const bool second = (index >> f) & 1, third = (index >> (3 + f)) & 1;
        sum += !second ? SHELTER_NO_PAWN : third ? SHELTER_PAWN_SUPPORTED : SHELTER_PAWN_UNSUPPORTED;
      }
      penalty[index] = sum;
    }
  }
};
constexpr ShelterPawnTable SHELTER_PAWNS;

// Sum of the packed pawn-row values of a pawn bitboard. Pawns on the first and last rank never occur
// in play; they are looked up only when present. On a little-endian machine byte k of the bitboard
// in memory is row k, so each row is a single byte load.
inline uint32_t PawnRowSum(const PawnRows& rows, const uint64_t& pawns) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const unsigned char* row = reinterpret_cast<const unsigned char*>(&pawns);
#else
  unsigned char row[8];
  for (int k = 0; k < 8; ++k) row[k] = static_cast<unsigned char>(pawns >> (8 * k));
#endif
  uint32_t sum = rows[1][row[1]] + rows[2][row[2]] + rows[3][row[3]] + rows[4][row[4]] + rows[5][row[5]] +
                 rows[6][row[6]];
  if (pawns & RANK_1_AND_8_BITS) sum += rows[0][row[0]] + rows[7][row[7]];
  return sum;
}

constexpr int AbsDiff(int a, int b) { return a > b ? a - b : b - a; }

// The queen terms that depend on the enemy king, by king cell and queen bit index: -10 on the other
// wing, plus queen_tropism by distance below 5. White's queens add it, Black's subtract it.
using QueenKingTerms = FixedTable<int8_t[64], BOARD_CELLS>;

constexpr QueenKingTerms QueenKingTermsOf() {
  QueenKingTerms table{};
  for (int king = 0; king < BOARD_CELLS; ++king) {
    if (!OnBoard(king)) continue;
    const int king_file = king % 10, king_row = king / 10 - 2;  // as file_of and rank_of_raw
    for (int i = 0; i < 64; ++i) {
      const int f = (i & 7) + 1, row = i >> 3;
      int term = 0;
      if ((f >= 5) != (king_file >= 5)) term -= QUEEN_OTHER_WING;
      const int files = AbsDiff(f, king_file), rows = AbsDiff(row, king_row);
      const int d = files > rows ? files : rows;
      if (d < TROPISM_DISTANCES) term += queen_tropism[d];
      table.entry[king][i] = static_cast<int8_t>(term);
    }
  }
  return table;
}
constexpr QueenKingTerms queen_king_term = QueenKingTermsOf();

// One colour's men as the per-colour terms read them (black = false: White's, true: Black's); the
// enemy's are Men<!black>.
template <bool black>
struct Men {
  static uint64_t Knights(const Table& t) { return black ? t.BKnight : t.WKnight; }
  static uint64_t Bishops(const Table& t) { return black ? t.BBishop : t.WBishop; }
  static uint64_t Rooks(const Table& t) { return black ? t.BRook : t.WRook; }
  static uint64_t Queens(const Table& t) { return black ? t.BQuins : t.WQuins; }
  // A reference, so that PawnRowSum reads the bitboard's bytes in place.
  static const uint64_t& Pawns(const Table& t) { return black ? t.BPawns : t.WPawns; }
  static int King(const Table& t) { return black ? t.xybK : t.xywK; }
  static uint64_t Pieces(const Table& t) { return Knights(t) | Bishops(t) | Rooks(t) | Queens(t); }
};

// The shelter of the White king (black = false) or the Black king (black = true), as a positive
// penalty. The pawn tests read the pawn bitboard: the second-rank bits of files f..h (a..c) and the
// third-rank bits behind them form the index of SHELTER_PAWNS.
template <bool black>
inline int Shelter(const Table& t) {
  constexpr auto sq = [](int s) { return black ? MirrorSquare(s) : s; };
  const int king = Men<black>::King(t);
  const uint64_t pawns = Men<black>::Pawns(t), bishops = Men<black>::Bishops(t), rooks = Men<black>::Rooks(t);
  constexpr int second_row = black ? 1 : 6, third_row = black ? 2 : 5;
  const int file = file_of[king];
  if (file >= 6) {
    constexpr uint64_t hole_bishops = BitOf(sq(F1)) | BitOf(sq(H1)) | BitOf(sq(F3)) | BitOf(sq(H3));
    int penalty = SHELTER_PAWNS.penalty[((pawns >> (8 * second_row + 5)) & 7) |
                                        (((pawns >> (8 * third_row + 5)) & 7) << 3)];
    if (t.Array[sq(G2)] == EMPTY && (bishops & hole_bishops) != hole_bishops) penalty += SHELTER_KNIGHT_FILE_HOLE;
    if ((king == sq(F1) || king == sq(G1)) && (rooks & (BitOf(sq(G1)) | BitOf(sq(H1)))) != 0)
      penalty += SHELTER_ROOK_SHUT_IN;
    return penalty;
  }
  if (file <= 3) {
    constexpr uint64_t hole_bishops = BitOf(sq(A1)) | BitOf(sq(C1)) | BitOf(sq(A3)) | BitOf(sq(C3));
    int penalty =
        SHELTER_PAWNS.penalty[((pawns >> (8 * second_row)) & 7) | (((pawns >> (8 * third_row)) & 7) << 3)];
    if (t.Array[sq(B2)] == EMPTY && (bishops & hole_bishops) != hole_bishops) penalty += SHELTER_KNIGHT_FILE_HOLE;
    if ((king == sq(B1) || king == sq(C1)) && (rooks & (BitOf(sq(A1)) | BitOf(sq(B1)) | BitOf(sq(C1)))) != 0)
      penalty += SHELTER_ROOK_SHUT_IN;
    return penalty;
  }
  // The enemy queen's home square is d8 for Black's queen (White's king), d1 for White's.
  const bool enemy_has_queen = Men<!black>::Queens(t) != 0;
  return enemy_has_queen && t.Array[black ? D1 : D8] != (black ? W_QUEEN : B_QUEEN) ? SHELTER_CENTRE_KING : 0;
}

// Mating material of the side with men against the bare king of the other (black: the side with men
// is Black): its bonus as a positive amount, or DRAWN when its men cannot mate.
constexpr int DRAWN = -1;
template <bool black>
int MatingMaterial(const Table& t) {
  using Own = Men<black>;
  const uint64_t pawns = Own::Pawns(t), bishops = Own::Bishops(t);
  const int knights = PopCount(Own::Knights(t)), bishop_count = PopCount(bishops);
  const int rooks = PopCount(Own::Rooks(t)), queens = PopCount(Own::Queens(t));
  const int units = MINOR_UNITS * (knights + bishop_count) + ROOK_UNITS * rooks + QUEEN_UNITS * queens;
  int bonus = 0;
  if (rooks + queens > 0) bonus += MATING_MATERIAL_BONUS;
  if (knights > 0 && bishop_count > 0) bonus += MATING_MATERIAL_BONUS;
  if (pawns == 0 && units == MATING_TWO_KNIGHTS_UNITS && knights == 2) return DRAWN;
  if (pawns == 0 && rooks == 0 && queens == 0 && knights == 0 && bishop_count >= 2) {
    if ((bishops & light_squares) == 0 || (bishops & dark_squares) == 0) return DRAWN;
    bonus += MATING_MATERIAL_BONUS;
  }
  return bonus;
}

// Material lead of the side ahead by LEAD_UNITS or more: its bonus as a positive amount (pieces and
// enemy_pieces as PiecesOf counts them).
template <bool black>
int LeadBonus(const Table& t, int pieces, int enemy_pieces) {
  using Own = Men<black>;
  using Enemy = Men<!black>;
  int bonus = 0;
  if (Enemy::Queens(t) == 0) {
    bonus += LEAD_NO_QUEEN_BONUS;
  } else if (Enemy::Rooks(t) == 0) {
    bonus += LEAD_NO_ROOK_BONUS;
  }
  // The side without pawns against pawns pays for its extra piece instead.
  if (pieces > enemy_pieces)
    bonus += (Own::Pawns(t) == 0 && Enemy::Pawns(t) != 0) ? -LEAD_EXTRA_PIECE_BONUS : LEAD_EXTRA_PIECE_BONUS;
  return bonus;
}

// The men terms, one kind of men of one colour at a time: each adds the terms of its men to a, White's
// added and Black's subtracted, and their material to the colour's material, which the endgame flag
// and the material lead then read.

// The squares a colour's pawns defend: a White pawn defends the squares diagonally ahead of it (a man
// on s is defended from s+9 and s+11), a Black pawn those below it.
template <bool black>
inline uint64_t DefendedByPawns(uint64_t pawns) {
  return black ? ((pawns & ~FILE_A_BITS) << 7) | ((pawns & ~FILE_H_BITS) << 9)
               : ((pawns & ~FILE_H_BITS) >> 7) | ((pawns & ~FILE_A_BITS) >> 9);
}

// The pawn support of a minor piece on bit i. Written as a test of the bit rather than a product of
// it, so that the compiler picks a bit test and a conditional move.
inline int PawnSupport(uint64_t defended, int i) {
  return (defended & (uint64_t{1} << i)) != 0 ? MINOR_DEFENDED_BY_PAWN : 0;
}

// Knights: placement, pawn support, outposts out of reach of enemy pawns (the outpost value is 0 off
// the outpost squares).
template <bool black>
inline void KnightTerms(const Table& t, uint64_t defended, int& a, uint32_t& material) {
  const auto& placement = black ? bit_black_knight : bit_white_knight;
  const auto& outpost = black ? bit_outpost_black : bit_outpost_white;
  const auto& span = black ? bit_span_black : bit_span_white;
  const uint64_t enemy_pawns = Men<!black>::Pawns(t);
  for (uint64_t set = Men<black>::Knights(t); set != 0; set &= set - 1, material += MINOR_MATERIAL) {
    const int i = LowestBitIndex(set);
    const int term = placement[i] + PawnSupport(defended, i);
    a += black ? -term : term;
    if ((enemy_pawns & span[i]) == 0) a += black ? -outpost[i] : outpost[i];
  }
}

// Bishops: placement and pawn support.
template <bool black>
inline void BishopTerms(const Table& t, uint64_t defended, int& a, uint32_t& material) {
  const auto& placement = black ? bit_black_bishop : bit_white_bishop;
  for (uint64_t set = Men<black>::Bishops(t); set != 0; set &= set - 1, material += MINOR_MATERIAL) {
    const int i = LowestBitIndex(set);
    const int term = placement[i] + PawnSupport(defended, i);
    a += black ? -term : term;
  }
}

// The file term of rooks and queens on file f: half_open on a file without own pawns, open_extra more
// when it has no enemy pawns either, as the pawns per file of the PawnEntry say. The entry is read
// through its own address (not two array pointers), which keeps a register free in the men scans.
template <bool black>
inline int FileTerm(const PawnEntry& pawns, int f, int half_open, int open_extra) {
  if ((black ? pawns.b_count : pawns.w_count)[f] != 0) return 0;
  return (black ? pawns.w_count : pawns.b_count)[f] == 0 ? half_open + open_extra : half_open;
}

// Rooks: placement, files without own pawns, and the seventh rank against a king on the eighth.
template <bool black>
inline void RookTerms(const Table& t, const PawnEntry& pawns, int& a, uint32_t& material) {
  const auto& placement = black ? bit_black_rook : bit_white_rook;
  const uint64_t rooks = Men<black>::Rooks(t);
  for (uint64_t set = rooks; set != 0; set &= set - 1, material += ROOK_MATERIAL) {
    const int i = LowestBitIndex(set);
    const int term = placement[i] + FileTerm<black>(pawns, (i & 7) + 1, ROOK_HALF_OPEN_FILE, ROOK_OPEN_FILE_EXTRA);
    a += black ? -term : term;
  }
  const uint64_t on_seventh = rooks & (black ? ROW_2_BITS : ROW_7_BITS);
  if (on_seventh != 0 && rank_of[Men<!black>::King(t)] == (black ? 7 : 0)) {
    const int term = ROOK_ON_SEVENTH * PopCount(on_seventh);
    a += black ? -term : term;
  }
}

// Queens: placement, files, wing of the enemy king (files a..d or e..h), closeness to it. The king's
// row of queen_king_term is looked up in the loop, so that it costs nothing when there is no queen.
template <bool black>
inline void QueenTerms(const Table& t, const PawnEntry& pawns, int& a, uint32_t& material) {
  const auto& placement = black ? bit_black_queen : bit_white_queen;
  for (uint64_t set = Men<black>::Queens(t); set != 0; set &= set - 1, material += QUEEN_MATERIAL) {
    const int i = LowestBitIndex(set);
    const int term = placement[i] + queen_king_term[Men<!black>::King(t)][i] +
                     FileTerm<black>(pawns, (i & 7) + 1, QUEEN_HALF_OPEN_FILE, QUEEN_OPEN_FILE_EXTRA);
    a += black ? -term : term;
  }
}

// Pawns: placement, from the colour's pawn-row sum; with a single bishop (a set with one bit), pawns
// on its colour hem it in.
template <bool black>
inline void PawnTerms(const Table& t, uint32_t rows, int& a) {
  int term = static_cast<int>(rows & 0xFFFF);
  const uint64_t bishops = Men<black>::Bishops(t);
  if (bishops != 0 && (bishops & (bishops - 1)) == 0)
    term -= PAWN_ON_BISHOP_COLOUR * static_cast<int>((bishops & LIGHT_BITS) ? (rows >> 16) & 0xFF : rows >> 24);
  a += black ? -term : term;
}

// King shelter term of one king: its penalty, doubled when the enemy has a queen.
template <bool black>
inline int ShelterTerm(const Table& t) {
  const int penalty = Shelter<black>(t);
  return Men<!black>::Queens(t) != 0 ? 2 * penalty : penalty;
}

}  // namespace

int Table::NonPawnCount(int for_side) const {
  if (for_side == 0) return PopCount(WKnight | WBishop | WRook | WQuins);
  return PopCount(BKnight | BBishop | BRook | BQuins);
}

int Table::Evaluate() const {
  // Trivial draws: bare kings, or a single minor piece.
  if (Kol_figur <= 3 && (Kol_figur == 2 || (WKnight | BKnight | WBishop | BBishop) != 0)) return 0;

  // Material is not summed here: the men scans count it on their way, so the endgame flag and the
  // material lead, which read it, come after them; the rare bare-king and minor-piece rules count
  // their own.
  int a = 0;

  // A bare king and the pawnless endings all need a side without pawns: one test spares the three
  // in most positions.
  if (WPawns == 0 || BPawns == 0) {
    // Black has the bare king.
    if ((Men<true>::Pieces(*this) | BPawns) == 0) {
      const int bonus = MatingMaterial<false>(*this);
      if (bonus == DRAWN) return 0;
      a += bonus;
    }
    // White has the bare king.
    if ((Men<false>::Pieces(*this) | WPawns) == 0) {
      const int bonus = MatingMaterial<true>(*this);
      if (bonus == DRAWN) return 0;
      a -= bonus;
    }

    // Pawnless minor-piece endings.
    if ((WPawns | BPawns | WRook | BRook | WQuins | BQuins) == 0) {
      const int w_minors = PopCount(WKnight) + PopCount(WBishop);
      const int b_minors = PopCount(BKnight) + PopCount(BBishop);
      if (w_minors - b_minors == 1) a -= EXTRA_MINOR_PENALTY;
      if (b_minors - w_minors == 1) a += EXTRA_MINOR_PENALTY;
    }
  }

  // The pawn-structure entry, looked up early: the rook and queen file terms read its pawn counts,
  // and its score is added last. A hit is found here without a call (ProbePawnHash fills this same
  // slot). The pawn-row sums depend on the pawns alone: kept in the entry for the bitboards they were
  // summed from.
  PawnEntry* const pawns = &pawn_table[PawnSlot(pawn_key)];
  if (pawns->pawn_key != pawn_key) ProbePawnHash();
  if (pawns->w_pawns != WPawns || pawns->b_pawns != BPawns) {
    pawns->w_rows = PawnRowSum(pawn_rows_white, WPawns);
    pawns->b_rows = PawnRowSum(pawn_rows_black, BPawns);
    pawns->w_pawns = WPawns;
    pawns->b_pawns = BPawns;
  }

  // Trapped bishop: the first matching case only. Rarely any bishop stands on the four squares.
  constexpr uint64_t TRAP_SQUARES_BLACK = BitOf(H2) | BitOf(A2), TRAP_SQUARES_WHITE = BitOf(H7) | BitOf(A7);
  if (((BBishop & TRAP_SQUARES_BLACK) | (WBishop & TRAP_SQUARES_WHITE)) != 0) {
    if (Array[H2] == B_BISHOP && Array[G3] == W_PAWN) {
      a += TRAPPED_BISHOP;
    } else if (Array[A2] == B_BISHOP && Array[B3] == W_PAWN) {
      a += TRAPPED_BISHOP;
    } else if (Array[H7] == W_BISHOP && Array[G6] == B_PAWN) {
      a -= TRAPPED_BISHOP;
    } else if (Array[A7] == W_BISHOP && Array[B6] == B_PAWN) {
      a -= TRAPPED_BISHOP;
    }
  }

  // Men, White's kinds first and then Black's, each set lowest bit first (the order does not change
  // the sum; one colour at a time keeps fewer values live, which spares the register spills).
  const uint64_t w_defended = DefendedByPawns<false>(WPawns), b_defended = DefendedByPawns<true>(BPawns);
  uint32_t w_material = 0, b_material = 0;
  KnightTerms<false>(*this, w_defended, a, w_material);
  BishopTerms<false>(*this, w_defended, a, w_material);
  RookTerms<false>(*this, *pawns, a, w_material);
  QueenTerms<false>(*this, *pawns, a, w_material);
  PawnTerms<false>(*this, pawns->w_rows, a);
  KnightTerms<true>(*this, b_defended, a, b_material);
  BishopTerms<true>(*this, b_defended, a, b_material);
  RookTerms<true>(*this, *pawns, a, b_material);
  QueenTerms<true>(*this, *pawns, a, b_material);
  PawnTerms<true>(*this, pawns->b_rows, a);

  // Endgame flag, from the material of the scans.
  const int phase_limit = (WQuins | BQuins) == 0 ? ENDGAME_PHASE_NO_QUEENS : ENDGAME_PHASE_QUEENS;
  const bool endgame = PhaseOf(w_material) < phase_limit && PhaseOf(b_material) < phase_limit;

  // Material lead.
  const int lead = UnitsOf(w_material) - UnitsOf(b_material);
  const int w_pieces = PiecesOf(w_material), b_pieces = PiecesOf(b_material);
  if (lead >= LEAD_UNITS) {
    a += LeadBonus<false>(*this, w_pieces, b_pieces);
  } else if (lead <= -LEAD_UNITS) {
    a -= LeadBonus<true>(*this, b_pieces, w_pieces);
  }

  // Kings: placement, by the endgame table once the endgame flag is set.
  if (endgame) {
    a += pst_white_king_end[xywK] - pst_black_king_end[xybK];
  } else {
    a += pst_white_king[xywK] - pst_black_king[xybK];
  }

  // Bishop pair: clearing the lowest bishop leaves some.
  if ((WBishop & (WBishop - 1)) != 0) a += BISHOP_PAIR;
  if ((BBishop & (BBishop - 1)) != 0) a -= BISHOP_PAIR;

  // King shelter, in the middle game only.
  if (!endgame) a += ShelterTerm<true>(*this) - ShelterTerm<false>(*this);

  // Pawn structure.
  a += pawns->score;

  // For the side to move.
  return side == 0 ? a : -a;
}

}  // namespace brivane
