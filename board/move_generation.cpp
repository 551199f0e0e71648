// Pseudo-legal, legal, evasion and capture generation into the caller's list.
//
// The order of appended moves matters (equal ordering scores keep list order), so every generator
// visits the kinds in a fixed order, men of a kind in ascending square number, and slides in a fixed
// direction order. A list keeps at most MAX_MOVES - 1 moves: hand-made positions can exceed that, and
// further moves are dropped rather than written past the array.
#include "board/move_generation.h"

#include "board/bitboards.h"
#include "board/ray_tables.h"
#include "board/table.h"

namespace brivane {

namespace {

enum Mode { kMoves, kCaptures, kEvasions };

constexpr int kRookDirs[4] = {1, -1, 10, -10};
constexpr int kBishopDirs[4] = {9, -9, 11, -11};

// A list being filled: the moves array and the count held locally while a generator runs.
struct Writer {
  Move* __restrict moves;
  int n;

  inline void Add(int from, int to, int info) {
    if (n < MAX_MOVES - 1) {
      ++n;
      moves[n].posFrom = from;
      moves[n].posTo = to;
      moves[n].posInfo = info;
    }
  }
  inline void AddPromotions(int from, int to, bool white) {
    if (white) {
      Add(from, to, W_QUEEN);
      Add(from, to, W_ROOK);
      Add(from, to, W_BISHOP);
      Add(from, to, W_KNIGHT);
    } else {
      Add(from, to, B_QUEEN);
      Add(from, to, B_ROOK);
      Add(from, to, B_BISHOP);
      Add(from, to, B_KNIGHT);
    }
  }
};

inline int NextSquare(uint64_t& set) {
  int s = SquareOfBit(LowestBitIndex(set));
  set &= set - 1;
  return s;
}

// One slide direction. related is the may_attack row of the own king (read only for evasions).
template <Mode M>
inline void SlideDir(const int* board, int from, int d, int enemy_bit, const uint8_t* related, Writer& w) {
  int t = from + d;
  int c;
  while ((c = board[t]) == EMPTY) {
    if (M == kMoves || (M == kEvasions && related[t])) w.Add(from, t, 0);
    t += d;
  }
  if ((c & enemy_bit) && (M != kEvasions || related[t])) w.Add(from, t, 0);
}

template <Mode M>
inline void Slides(const int* board, int from, const int (&dirs)[4], int enemy_bit, const uint8_t* related,
                   Writer& w) {
  for (int d : dirs) SlideDir<M>(board, from, d, enemy_bit, related, w);
}

// Captures of one slide direction by the masks: the first man on the ray, taken when it is an enemy.
// The same move the walk of SlideDir<kCaptures> finds, without visiting the empty squares.
template <int kDi>
inline void CaptureDir(int from, uint64_t occupied, uint64_t enemy, Writer& w) {
  const uint64_t blockers = rays::tables.ray[kDi][from] & occupied;
  if (blockers) {
    const int b = rays::NearestBit<rays::kSteps[kDi]>(blockers);
    if ((enemy >> b) & 1) w.Add(from, SquareOfBit(b), 0);
  }
}

// In the direction order of kRookDirs and kBishopDirs.
// A man with no enemy anywhere on its lines has nothing to take.
inline void RookCaptures(int from, uint64_t occupied, uint64_t enemy, Writer& w) {
  if (!(rook_rays[from] & enemy)) return;
  CaptureDir<0>(from, occupied, enemy, w);
  CaptureDir<1>(from, occupied, enemy, w);
  CaptureDir<2>(from, occupied, enemy, w);
  CaptureDir<3>(from, occupied, enemy, w);
}
inline void BishopCaptures(int from, uint64_t occupied, uint64_t enemy, Writer& w) {
  if (!(bishop_rays[from] & enemy)) return;
  CaptureDir<4>(from, occupied, enemy, w);
  CaptureDir<5>(from, occupied, enemy, w);
  CaptureDir<6>(from, occupied, enemy, w);
  CaptureDir<7>(from, occupied, enemy, w);
}
static_assert(rays::kSteps[0] == kRookDirs[0] && rays::kSteps[1] == kRookDirs[1] && rays::kSteps[2] == kRookDirs[2] &&
                  rays::kSteps[3] == kRookDirs[3] && rays::kSteps[4] == kBishopDirs[0] &&
                  rays::kSteps[5] == kBishopDirs[1] && rays::kSteps[6] == kBishopDirs[2] &&
                  rays::kSteps[7] == kBishopDirs[3],
              "capture directions in generation order");

inline void JumpTargets(int from, uint64_t targets, Writer& w) {
  while (targets) w.Add(from, NextSquare(targets), 0);
}

template <bool W>
struct Colour {
  static constexpr int own_bit = W ? WHITE_BIT : BLACK_BIT;
  static constexpr int enemy_bit = W ? BLACK_BIT : WHITE_BIT;
  static constexpr int push = W ? -10 : 10;
  static constexpr int cap1 = W ? -9 : 9;
  static constexpr int cap2 = W ? -11 : 11;
  static bool DoubleRank(int f) { return W ? f >= 81 : f <= 38; }
  static bool EpRank(int f) { return W ? (f >= 51 && f <= 58) : (f >= 61 && f <= 68); }
  static bool PromotionRank(int f) { return W ? f < 39 : f >= 81; }
};

template <bool W>
uint64_t ColourSet(const Table& p) {
  return W ? (p.WPawns | p.WKnight | p.WBishop | p.WRook | p.WQuins | square_mask[p.xywK])
           : (p.BPawns | p.BKnight | p.BBishop | p.BRook | p.BQuins | square_mask[p.xybK]);
}

// The steps of one pawn on f, in the fixed order: double push, en passant, push, first and second
// capture. Captures mode keeps en passant, the captures, and the push only as a promotion.
template <bool W, Mode M>
inline void PawnSteps(const Table& p, int f, const uint8_t* related, Writer& w) {
  using C = Colour<W>;
  const int* board = p.Array;
  const bool promo = C::PromotionRank(f);
  auto step = [&](int to) {
    if (M == kEvasions && !related[to]) return;
    if (promo)
      w.AddPromotions(f, to, W);
    else
      w.Add(f, to, 0);
  };
  if (M != kCaptures && C::DoubleRank(f) && board[f + C::push] == EMPTY && board[f + 2 * C::push] == EMPTY &&
      (M != kEvasions || related[f + 2 * C::push]))
    w.Add(f, f + 2 * C::push, 0);
  if (p.ep_flag == 1 && C::EpRank(f) && (p.ep_square - f == 1 || f - p.ep_square == 1))
    w.Add(f, p.ep_square + C::push, 0);
  if (board[f + C::push] == EMPTY && (M != kCaptures || promo)) step(f + C::push);
  if (board[f + C::cap1] & C::enemy_bit) step(f + C::cap1);
  if (board[f + C::cap2] & C::enemy_bit) step(f + C::cap2);
}

constexpr uint64_t kFileA = 0x0101010101010101ULL, kFileH = 0x8080808080808080ULL;

// A superset of the pawns that have a step in captures mode: those with an enemy man on a capture
// square, those on the two ranks next to the promotion (a push there promotes) and those beside a
// pawn that may be taken en passant. The others would add nothing.
template <bool W>
inline uint64_t CapturingPawns(const Table& p, uint64_t pawns, uint64_t enemy) {
  // Bit b is the cell 10 * (b / 8) + b % 8 + 21: a capture towards a lower square number is 7 bits
  // (to the h side) or 9 bits (to the a side) lower, and the masks drop the wraps across the edge.
  uint64_t from_captures = W ? (((enemy << 7) & ~kFileH) | ((enemy << 9) & ~kFileA))
                             : (((enemy >> 7) & ~kFileA) | ((enemy >> 9) & ~kFileH));
  uint64_t near_promotion = W ? 0x000000000000FFFFULL : 0xFFFF000000000000ULL;
  uint64_t beside_ep = 0;
  if (p.ep_flag == 1 && p.ep_square > 0 && p.ep_square < BOARD_CELLS - 1)
    beside_ep = square_mask[p.ep_square - 1] | square_mask[p.ep_square + 1];
  return pawns & (from_captures | near_promotion | beside_ep);
}

template <bool W>
void Castlings(const Table& p, Writer& w) {
  const int* b = p.Array;
  if (W) {
    if ((p.castle_rights & WHITE_OO) && b[F1] == EMPTY && b[G1] == EMPTY && b[H1] == W_ROOK && !p.InCheck(0) &&
        !p.IsAttacked(F1, 0) && !p.IsAttacked(G1, 0))
      w.Add(E1, G1, 0);
    if ((p.castle_rights & WHITE_OOO) && b[D1] == EMPTY && b[C1] == EMPTY && b[B1] == EMPTY && b[A1] == W_ROOK &&
        !p.InCheck(0) && !p.IsAttacked(D1, 0) && !p.IsAttacked(C1, 0))
      w.Add(E1, C1, 0);
  } else {
    if ((p.castle_rights & BLACK_OO) && b[F8] == EMPTY && b[G8] == EMPTY && b[H8] == B_ROOK && !p.InCheck(1) &&
        !p.IsAttacked(F8, 1) && !p.IsAttacked(G8, 1))
      w.Add(E8, G8, 0);
    if ((p.castle_rights & BLACK_OOO) && b[D8] == EMPTY && b[C8] == EMPTY && b[B8] == EMPTY && b[A8] == B_ROOK &&
        !p.InCheck(1) && !p.IsAttacked(D8, 1) && !p.IsAttacked(C8, 1))
      w.Add(E8, C8, 0);
  }
}

// Starts on a cache line: its speed, and perft's, then does not shift with the length of the code
// placed before it (a few per cent either way).
template <bool W, Mode M>
__attribute__((aligned(64))) void Generate(const Table& p, MoveList* list) {
  using C = Colour<W>;
  Writer w{list->moves, 0};
  const int* board = p.Array;
  const int king = W ? p.xywK : p.xybK;
  const uint8_t* related = may_attack[king];
  const uint64_t own = ColourSet<W>(p);
  const uint64_t jump_mask = M == kCaptures ? ColourSet<!W>(p) : ~own;
  uint64_t set;

  const uint64_t occupied = own | jump_mask;  // in captures mode jump_mask is the enemy set

  set = W ? p.WQuins : p.BQuins;
  while (set) {
    int f = NextSquare(set);
    if (M == kCaptures) {
      RookCaptures(f, occupied, jump_mask, w);
      BishopCaptures(f, occupied, jump_mask, w);
    } else {
      Slides<M>(board, f, kRookDirs, C::enemy_bit, related, w);
      Slides<M>(board, f, kBishopDirs, C::enemy_bit, related, w);
    }
  }
  set = W ? p.WRook : p.BRook;
  while (set) {
    int f = NextSquare(set);
    if (M == kCaptures)
      RookCaptures(f, occupied, jump_mask, w);
    else
      Slides<M>(board, f, kRookDirs, C::enemy_bit, related, w);
  }
  // Evasions take the knights after the pawns (White) or after the king (Black).
  const uint64_t knights = W ? p.WKnight : p.BKnight;
  if (M != kEvasions)
    for (set = knights; set;) {
      int f = NextSquare(set);
      JumpTargets(f, knight_attacks[f] & jump_mask, w);
    }
  set = W ? p.WBishop : p.BBishop;
  while (set) {
    int f = NextSquare(set);
    if (M == kCaptures)
      BishopCaptures(f, occupied, jump_mask, w);
    else
      Slides<M>(board, f, kBishopDirs, C::enemy_bit, related, w);
  }
  set = W ? p.WPawns : p.BPawns;
  if (M == kCaptures) set = CapturingPawns<W>(p, set, jump_mask);
  while (set) PawnSteps<W, M>(p, NextSquare(set), related, w);
  if (M == kEvasions && W)
    for (set = knights; set;) {
      int f = NextSquare(set);
      JumpTargets(f, knight_attacks[f] & jump_mask, w);
    }
  JumpTargets(king, king_attacks[king] & jump_mask, w);
  if (M == kEvasions && !W)
    for (set = knights; set;) {
      int f = NextSquare(set);
      JumpTargets(f, knight_attacks[f] & jump_mask, w);
    }
  if (M == kMoves && king == (W ? E1 : E8)) Castlings<W>(p, w);
  list->count = w.n;
}

}  // namespace

void Table::GenMoves(int side_to_move, MoveList* list) const {
  if (side_to_move == 0)
    Generate<true, kMoves>(*this, list);
  else
    Generate<false, kMoves>(*this, list);
}

void Table::GenEvasions(int side_to_move, MoveList* list) const {
  if (side_to_move == 0)
    Generate<true, kEvasions>(*this, list);
  else
    Generate<false, kEvasions>(*this, list);
}

void Table::GenCaptures(int side_to_move, MoveList* list) const {
  if (side_to_move == 0)
    Generate<true, kCaptures>(*this, list);
  else
    Generate<false, kCaptures>(*this, list);
}

// Removing a move puts the last entry into its slot; the slot is then tested again. Entries before it
// were legal and stay so, which gives the same list as starting over from the first slot.
void Table::GenLegalMoves(int side_to_move, MoveList* list) const {
  GenMoves(side_to_move, list);
  int i = 1;
  while (i <= list->count) {
    Table copy = *this;
    const Move& m = list->moves[i];
    copy.MakeMove(m.posFrom, m.posTo, m.posInfo);
    if (copy.InCheck(copy.side)) {
      list->moves[i] = list->moves[list->count];
      list->score[i] = list->score[list->count];
      --list->count;
    } else {
      ++i;
    }
  }
}

}  // namespace brivane
