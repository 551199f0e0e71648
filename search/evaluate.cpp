// The static evaluation: material and piece-square values, mating-material and ending rules, piece
// terms, king placement and shelter, and the pawn-structure score from the pawn cache. Every term is
// summed from White's point of view; the result is for the side to move.
#include "search/evaluate.h"

#include <cstdlib>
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

// Mailbox square of index i (0..63, a8 first) and back; the mirror keeps the file and flips the rank.
constexpr int SquareOfIndex(int i) { return 21 + 10 * (i / 8) + i % 8; }
constexpr int MirrorSquare(int s) { return 10 * (11 - s / 10) + s % 10; }
constexpr bool OnBoard(int s) { return s >= 21 && s <= 98 && s % 10 >= 1 && s % 10 <= 8; }
// The board helper's square_mask is built after these tables, so the span masks use their own bit.
constexpr uint64_t BitOf(int s) { return OnBoard(s) ? uint64_t{1} << (8 * (s / 10 - 2) + s % 10 - 1) : 0; }

void FillWhite(int* table, const int (&raw)[64], int material) {
  for (int s = 0; s < BOARD_CELLS; ++s) table[s] = 0;
  for (int i = 0; i < 64; ++i) table[SquareOfIndex(i)] = raw[i] + material;
}

void FillMirror(int* black, const int* white) {
  for (int s = 0; s < BOARD_CELLS; ++s) black[s] = OnBoard(s) ? white[MirrorSquare(s)] : 0;
}

// The squares of both neighbouring files ahead of s: from s + first_a and s + first_b on, one rank
// further (rank_step) at a time while the cell number stays inside 1..119; off-board cells add nothing.
uint64_t Span(int s, int first_a, int first_b, int rank_step) {
  uint64_t span = 0;
  for (int first : {first_a, first_b})
    for (int t = s + first; t > 0 && t < BOARD_CELLS; t += rank_step) span |= BitOf(t);
  return span;
}

// Visits a bitboard lowest bit first: returns the square of the lowest man and removes it.
inline int PopSquare(uint64_t& set) {
  const int s = bit_to_square[LowestBitIndex(set)];
  set &= set - 1;
  return s;
}

inline int Distance(int a, int b) {
  const int files = std::abs(file_of[a] - file_of[b]);
  const int ranks = std::abs(rank_of_raw[a] - rank_of_raw[b]);
  return files > ranks ? files : ranks;
}

// Wing of a file: 0 for files a..d, 1 for files e..h.
inline int WingOf(int square) { return file_of[square] >= 5; }

// Penalty of one shelter file for the king's side: rank2 and rank3 are the cells in front of the king
// (White's second and third rank, or Black's seventh and sixth).
inline int ShelterFile(const int* board, int rank2, int rank3, int pawn) {
  if (board[rank2] != pawn) return SHELTER_NO_PAWN;
  return board[rank3] == pawn ? SHELTER_PAWN_SUPPORTED : SHELTER_PAWN_UNSUPPORTED;
}

// The shelter sum of one king, counted as a positive penalty. White uses the squares as named; Black
// the same squares rank-mirrored (mirror = 1).
int ShelterPenalty(const int* board, int king, int own_pawn, int own_bishop, int own_rook, int enemy_queen,
                   bool enemy_has_queen, int mirror) {
  auto sq = [mirror](int s) { return mirror ? MirrorSquare(s) : s; };
  int penalty = 0;
  const int file = file_of[king];
  if (file >= 6) {
    for (int f = 0; f < 3; ++f) penalty += ShelterFile(board, sq(F2 + f), sq(F3 + f), own_pawn);
    if (board[sq(G2)] == EMPTY && !(board[sq(F1)] == own_bishop && board[sq(H1)] == own_bishop &&
                                    board[sq(F3)] == own_bishop && board[sq(H3)] == own_bishop))
      penalty += SHELTER_KNIGHT_FILE_HOLE;
    if ((king == sq(F1) || king == sq(G1)) && (board[sq(G1)] == own_rook || board[sq(H1)] == own_rook))
      penalty += SHELTER_ROOK_SHUT_IN;
  } else if (file <= 3) {
    for (int f = 0; f < 3; ++f) penalty += ShelterFile(board, sq(A2 + f), sq(A3 + f), own_pawn);
    if (board[sq(B2)] == EMPTY && !(board[sq(A1)] == own_bishop && board[sq(C1)] == own_bishop &&
                                    board[sq(A3)] == own_bishop && board[sq(C3)] == own_bishop))
      penalty += SHELTER_KNIGHT_FILE_HOLE;
    if ((king == sq(B1) || king == sq(C1)) &&
        (board[sq(A1)] == own_rook || board[sq(B1)] == own_rook || board[sq(C1)] == own_rook))
      penalty += SHELTER_ROOK_SHUT_IN;
  } else {
    // The enemy queen's home square is d8 for Black's queen (White's king), d1 for White's.
    if (enemy_has_queen && board[mirror ? D1 : D8] != enemy_queen) penalty += SHELTER_CENTRE_KING;
  }
  return penalty;
}

}  // namespace

int pst_white_pawn[BOARD_CELLS], pst_white_knight[BOARD_CELLS], pst_white_bishop[BOARD_CELLS],
    pst_white_rook[BOARD_CELLS], pst_white_queen[BOARD_CELLS], pst_white_king[BOARD_CELLS],
    pst_white_king_end[BOARD_CELLS];
int pst_black_pawn[BOARD_CELLS], pst_black_knight[BOARD_CELLS], pst_black_bishop[BOARD_CELLS],
    pst_black_rook[BOARD_CELLS], pst_black_queen[BOARD_CELLS], pst_black_king[BOARD_CELLS],
    pst_black_king_end[BOARD_CELLS];
int outpost_white[BOARD_CELLS], outpost_black[BOARD_CELLS];
uint64_t outpost_span_white[BOARD_CELLS], outpost_span_black[BOARD_CELLS];
const int queen_tropism[5] = {0, 90, 30, 20, 10};

void InitPieceSquareTables() {
  // Filled from the constant tables rather than added in place, so that a second call cannot count
  // the material twice.
  FillWhite(pst_white_pawn, PAWN_TABLE, PAWN_VALUE);
  FillWhite(pst_white_knight, KNIGHT_TABLE, KNIGHT_VALUE);
  FillWhite(pst_white_bishop, BISHOP_TABLE, BISHOP_VALUE);
  FillWhite(pst_white_rook, ROOK_TABLE, ROOK_VALUE);
  FillWhite(pst_white_queen, QUEEN_TABLE, QUEEN_VALUE);
  FillWhite(pst_white_king, KING_TABLE, 0);
  FillWhite(pst_white_king_end, KING_END_TABLE, 0);
  FillMirror(pst_black_pawn, pst_white_pawn);
  FillMirror(pst_black_knight, pst_white_knight);
  FillMirror(pst_black_bishop, pst_white_bishop);
  FillMirror(pst_black_rook, pst_white_rook);
  FillMirror(pst_black_queen, pst_white_queen);
  FillMirror(pst_black_king, pst_white_king);
  FillMirror(pst_black_king_end, pst_white_king_end);

  for (int s = 0; s < BOARD_CELLS; ++s) {
    outpost_white[s] = 0;
    outpost_span_white[s] = OnBoard(s) ? Span(s, -9, -11, -10) : 0;
    outpost_span_black[s] = OnBoard(s) ? Span(s, 9, 11, 10) : 0;
  }
  for (int r = 0; r < 4; ++r)
    for (int f = 0; f < 4; ++f) outpost_white[C5 + 10 * r + f] = OUTPOST_VALUES[r][f];
  FillMirror(outpost_black, outpost_white);
}

int Table::NonPawnCount(int for_side) const {
  if (for_side == 0) return PopCount(WKnight | WBishop | WRook | WQuins);
  return PopCount(BKnight | BBishop | BRook | BQuins);
}

int Table::Evaluate() const {
  // 1. Trivial draws: bare kings, or a single minor piece.
  if (Kol_figur <= 3 && (Kol_figur == 2 || (WKnight | BKnight | WBishop | BBishop) != 0)) return 0;

  // 2. Material counts.
  const int w_knights = PopCount(WKnight), b_knights = PopCount(BKnight);
  const int w_bishops = PopCount(WBishop), b_bishops = PopCount(BBishop);
  const int w_rooks = PopCount(WRook), b_rooks = PopCount(BRook);
  const int w_queens = PopCount(WQuins), b_queens = PopCount(BQuins);
  const int w_pawns = PopCount(WPawns), b_pawns = PopCount(BPawns);
  const int w_minors = w_knights + w_bishops, b_minors = b_knights + b_bishops;
  const int w_units = MINOR_UNITS * w_minors + ROOK_UNITS * w_rooks + QUEEN_UNITS * w_queens;
  const int b_units = MINOR_UNITS * b_minors + ROOK_UNITS * b_rooks + QUEEN_UNITS * b_queens;
  const int w_pieces = w_minors + w_rooks + w_queens, b_pieces = b_minors + b_rooks + b_queens;

  int a = 0;

  // 3. Black has the bare king.
  if (b_units == 0 && b_pawns == 0) {
    if (w_rooks + w_queens > 0) a += MATING_MATERIAL_BONUS;
    if (w_knights > 0 && w_bishops > 0) a += MATING_MATERIAL_BONUS;
    if (w_pawns == 0 && w_units == MATING_TWO_KNIGHTS_UNITS && w_knights == 2) return 0;
    if (w_pawns == 0 && w_rooks == 0 && w_queens == 0 && w_knights == 0 && w_bishops >= 2) {
      if ((WBishop & light_squares) && (WBishop & dark_squares)) {
        a += MATING_MATERIAL_BONUS;
      } else {
        return 0;
      }
    }
  }
  // 4. White has the bare king.
  if (w_units == 0 && w_pawns == 0) {
    if (b_rooks + b_queens > 0) a -= MATING_MATERIAL_BONUS;
    if (b_knights > 0 && b_bishops > 0) a -= MATING_MATERIAL_BONUS;
    if (b_pawns == 0 && b_units == MATING_TWO_KNIGHTS_UNITS && b_knights == 2) return 0;
    if (b_pawns == 0 && b_rooks == 0 && b_queens == 0 && b_knights == 0 && b_bishops >= 2) {
      if ((BBishop & light_squares) && (BBishop & dark_squares)) {
        a -= MATING_MATERIAL_BONUS;
      } else {
        return 0;
      }
    }
  }

  // 5. Pawnless minor-piece endings.
  if (w_pawns + b_pawns + w_rooks + b_rooks + w_queens + b_queens == 0) {
    if (w_minors - b_minors == 1) a -= EXTRA_MINOR_PENALTY;
    if (b_minors - w_minors == 1) a += EXTRA_MINOR_PENALTY;
  }

  // 6. Endgame flag.
  const int w_phase = MINOR_PHASE * w_minors + ROOK_PHASE * w_rooks + QUEEN_PHASE * w_queens;
  const int b_phase = MINOR_PHASE * b_minors + ROOK_PHASE * b_rooks + QUEEN_PHASE * b_queens;
  const int phase_limit = (w_queens + b_queens == 0) ? ENDGAME_PHASE_NO_QUEENS : ENDGAME_PHASE_QUEENS;
  const bool endgame = w_phase < phase_limit && b_phase < phase_limit;

  // 7. Material lead.
  const int lead = w_units - b_units;
  if (lead >= LEAD_UNITS) {
    if (b_queens == 0) {
      a += LEAD_NO_QUEEN_BONUS;
    } else if (b_rooks == 0) {
      a += LEAD_NO_ROOK_BONUS;
    }
  } else if (lead <= -LEAD_UNITS) {
    if (w_queens == 0) {
      a -= LEAD_NO_QUEEN_BONUS;
    } else if (w_rooks == 0) {
      a -= LEAD_NO_ROOK_BONUS;
    }
  }
  if (lead >= LEAD_UNITS && w_pieces > b_pieces)
    a += (w_pawns == 0 && b_pawns > 0) ? -LEAD_EXTRA_PIECE_BONUS : LEAD_EXTRA_PIECE_BONUS;
  if (lead <= -LEAD_UNITS && b_pieces > w_pieces)
    a -= (b_pawns == 0 && w_pawns > 0) ? -LEAD_EXTRA_PIECE_BONUS : LEAD_EXTRA_PIECE_BONUS;

  // 8. Pawn structure (its score is added last).
  const PawnEntry* pawns = ProbePawnHash();
  const int* w_count = pawns->w_count;
  const int* b_count = pawns->b_count;

  // 9. Trapped bishop: the first matching case only.
  if (Array[H2] == B_BISHOP && Array[G3] == W_PAWN) {
    a += TRAPPED_BISHOP;
  } else if (Array[A2] == B_BISHOP && Array[B3] == W_PAWN) {
    a += TRAPPED_BISHOP;
  } else if (Array[H7] == W_BISHOP && Array[G6] == B_PAWN) {
    a -= TRAPPED_BISHOP;
  } else if (Array[A7] == W_BISHOP && Array[B6] == B_PAWN) {
    a -= TRAPPED_BISHOP;
  }

  // 10. Men, lowest bit first.
  // Knights: placement, pawn support, outposts out of reach of enemy pawns.
  for (uint64_t set = WKnight; set != 0;) {
    const int s = PopSquare(set);
    a += pst_white_knight[s];
    if (Array[s + 9] == W_PAWN || Array[s + 11] == W_PAWN) a += MINOR_DEFENDED_BY_PAWN;
    if (outpost_white[s] > 0 && (BPawns & outpost_span_white[s]) == 0) a += outpost_white[s];
  }
  for (uint64_t set = BKnight; set != 0;) {
    const int s = PopSquare(set);
    a -= pst_black_knight[s];
    if (Array[s - 9] == B_PAWN || Array[s - 11] == B_PAWN) a -= MINOR_DEFENDED_BY_PAWN;
    if (outpost_black[s] > 0 && (WPawns & outpost_span_black[s]) == 0) a -= outpost_black[s];
  }

  // Bishops; the last one's square tells the colour for the pawn term.
  int w_bishop_square = 0, b_bishop_square = 0;
  for (uint64_t set = WBishop; set != 0;) {
    const int s = PopSquare(set);
    a += pst_white_bishop[s];
    if (Array[s + 9] == W_PAWN || Array[s + 11] == W_PAWN) a += MINOR_DEFENDED_BY_PAWN;
    w_bishop_square = s;
  }
  for (uint64_t set = BBishop; set != 0;) {
    const int s = PopSquare(set);
    a -= pst_black_bishop[s];
    if (Array[s - 9] == B_PAWN || Array[s - 11] == B_PAWN) a -= MINOR_DEFENDED_BY_PAWN;
    b_bishop_square = s;
  }

  // Rooks: files without own pawns, and the seventh rank against a king on the eighth.
  for (uint64_t set = WRook; set != 0;) {
    const int s = PopSquare(set);
    a += pst_white_rook[s];
    const int f = file_of[s];
    if (w_count[f] == 0) {
      a += ROOK_HALF_OPEN_FILE;
      if (b_count[f] == 0) a += ROOK_OPEN_FILE_EXTRA;
    }
    if (rank_of[s] == 1 && rank_of[xybK] == 0) a += ROOK_ON_SEVENTH;
  }
  for (uint64_t set = BRook; set != 0;) {
    const int s = PopSquare(set);
    a -= pst_black_rook[s];
    const int f = file_of[s];
    if (b_count[f] == 0) {
      a -= ROOK_HALF_OPEN_FILE;
      if (w_count[f] == 0) a -= ROOK_OPEN_FILE_EXTRA;
    }
    if (rank_of[s] == 6 && rank_of[xywK] == 7) a -= ROOK_ON_SEVENTH;
  }

  // Queens: files, wing of the enemy king, closeness to it.
  for (uint64_t set = WQuins; set != 0;) {
    const int s = PopSquare(set);
    a += pst_white_queen[s];
    const int f = file_of[s];
    if (w_count[f] == 0) {
      a += QUEEN_HALF_OPEN_FILE;
      if (b_count[f] == 0) a += QUEEN_OPEN_FILE_EXTRA;
    }
    if (WingOf(s) != WingOf(xybK)) a -= QUEEN_OTHER_WING;
    const int d = Distance(s, xybK);
    if (d < TROPISM_DISTANCES) a += queen_tropism[d];
  }
  for (uint64_t set = BQuins; set != 0;) {
    const int s = PopSquare(set);
    a -= pst_black_queen[s];
    const int f = file_of[s];
    if (b_count[f] == 0) {
      a -= QUEEN_HALF_OPEN_FILE;
      if (w_count[f] == 0) a -= QUEEN_OPEN_FILE_EXTRA;
    }
    if (WingOf(s) != WingOf(xywK)) a += QUEEN_OTHER_WING;
    const int d = Distance(s, xywK);
    if (d < TROPISM_DISTANCES) a -= queen_tropism[d];
  }

  // Pawns: placement; with a single bishop, pawns on its colour hem it in.
  const int w_bishop_colour = w_bishops == 1 ? square_colour[w_bishop_square] : -1;
  const int b_bishop_colour = b_bishops == 1 ? square_colour[b_bishop_square] : -1;
  for (uint64_t set = WPawns; set != 0;) {
    const int s = PopSquare(set);
    a += pst_white_pawn[s];
    if (square_colour[s] == w_bishop_colour) a -= PAWN_ON_BISHOP_COLOUR;
  }
  for (uint64_t set = BPawns; set != 0;) {
    const int s = PopSquare(set);
    a -= pst_black_pawn[s];
    if (square_colour[s] == b_bishop_colour) a += PAWN_ON_BISHOP_COLOUR;
  }

  // 11. Kings.
  if (endgame) {
    a += pst_white_king_end[xywK] - pst_black_king_end[xybK];
  } else {
    a += pst_white_king[xywK] - pst_black_king[xybK];
  }

  // 12. Bishop pair.
  if (w_bishops >= 2) a += BISHOP_PAIR;
  if (b_bishops >= 2) a -= BISHOP_PAIR;

  // 13, 14. King shelter in the middle game, doubled against a queen.
  if (!endgame) {
    const int w = ShelterPenalty(Array, xywK, W_PAWN, W_BISHOP, W_ROOK, B_QUEEN, b_queens > 0, 0);
    a -= b_queens > 0 ? 2 * w : w;
    const int k = ShelterPenalty(Array, xybK, B_PAWN, B_BISHOP, B_ROOK, W_QUEEN, w_queens > 0, 1);
    a += w_queens > 0 ? 2 * k : k;
  }

  // 15. Pawn structure.
  a += pawns->score;

  // 16. For the side to move.
  return side == 0 ? a : -a;
}

}  // namespace brivane
