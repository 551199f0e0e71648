// Endgame tablebases over the Gaviota library (Debian libgaviotatb, tables in the gaviotatb package):
// the table ids, the registry of what can be probed, and the search's probe there and back. The probe
// counts the position's men into a table id, the table's index function packs their squares into an
// index, and the library probe unpacks the index into the library's lists of men.
//
// Table ids: every material of at most three men besides the kings (286 of them, both colour
// orientations counted apart) has an ordinal; id = ordinal + 1. A file holds one orientation; the
// other one is found through the negative id and probed with the colours exchanged.
#include "search/tablebase_registry.h"

#include <gtb-probe.h>

#include <array>
#include <cstddef>
#include <utility>

#include "board/pieces.h"
#include "board/position_check.h"
#include "board/table.h"
#include "common/output.h"
#include "search/tablebase_files.h"

namespace brivane {

int tb_men = 0;
int tb_piece_count[10];

namespace {

// --- material signatures

constexpr int KINDS = TB_KINDS;
constexpr int MAX_MEN = TB_MAX_MEN;
constexpr int SIDE_SETS = 56;     // men sets of one colour with at most three men
constexpr int SIGNATURES = TB_SIGNATURES;  // pairs of sets with at most three men in all
constexpr int MAX_SQUARES = MAX_MEN + 2;

struct Signature {
  int w[KINDS] = {};  // White's count per kind - 1 (P N B R Q)
  int b[KINDS] = {};
  int men = 0;        // all men, kings included
};

struct SignatureTables {
  Signature sig[SIGNATURES];
  int set_of_key[1024] = {};            // base-4 code of a colour's five counts to its set, -1 none
  int ordinal[SIDE_SETS][SIDE_SETS] = {};  // -1 where the two sets hold more than three men
  int reverse[SIGNATURES] = {};         // ordinal of the colour-exchanged material
  int set_counts[SIDE_SETS][KINDS] = {};
};

constexpr int SetKey(const int* counts) {
  int key = 0;
  for (int k = KINDS - 1; k >= 0; --k) key = key * 4 + counts[k];
  return key;
}

constexpr SignatureTables MakeSignatureTables() {
  SignatureTables t{};
  for (int& s : t.set_of_key) s = -1;
  int sets = 0;
  for (int key = 0; key < 1024; ++key) {
    int counts[KINDS] = {};
    int total = 0;
    for (int k = 0, rest = key; k < KINDS; ++k, rest /= 4) {
      counts[k] = rest % 4;
      total += counts[k];
    }
    if (total > MAX_MEN) continue;
    for (int k = 0; k < KINDS; ++k) t.set_counts[sets][k] = counts[k];
    t.set_of_key[key] = sets++;
  }
  int n = 0;
  for (int ws = 0; ws < SIDE_SETS; ++ws) {
    for (int bs = 0; bs < SIDE_SETS; ++bs) {
      t.ordinal[ws][bs] = -1;
      int men = 0;
      for (int k = 0; k < KINDS; ++k) men += t.set_counts[ws][k] + t.set_counts[bs][k];
      if (men > MAX_MEN) continue;
      for (int k = 0; k < KINDS; ++k) {
        t.sig[n].w[k] = t.set_counts[ws][k];
        t.sig[n].b[k] = t.set_counts[bs][k];
      }
      t.sig[n].men = men + 2;
      t.ordinal[ws][bs] = n++;
    }
  }
  for (int o = 0; o < SIGNATURES; ++o) {
    const int ws = t.set_of_key[SetKey(t.sig[o].w)];
    const int bs = t.set_of_key[SetKey(t.sig[o].b)];
    t.reverse[o] = t.ordinal[bs][ws];
  }
  return t;
}

constexpr SignatureTables sig_tables = MakeSignatureTables();

// --- the registry

bool has_file[SIGNATURES];  // a file of this orientation passed the check (or KK, which needs none)
bool library_ready = false;
const char** library_paths = nullptr;

constexpr size_t START_CACHE_BYTES = 4u << 20;
constexpr size_t MIN_CACHE_BYTES = 32u << 10;  // one block of the library's cache

// --- the square packing: the men's squares as the tables number them, taken from the kind arrays
// and packed into an index by the table's index function

// The tables number the squares a1 = 0 ... h8 = 63: the bit index of the mirrored square.
struct TbSquares {
  int of[BOARD_CELLS];
  constexpr TbSquares() : of() {
    for (int s = 0; s < BOARD_CELLS; ++s) of[s] = OnBoard(s) ? BitOfSquare(MirrorSquare(s)) : 0;
  }
};
constexpr TbSquares tb_squares;

// The tables number the kinds pawn 1, knight 2, bishop 3, rook 4, queen 5, king 6; 0 is no man.
constexpr int TB_KING = 6;
int TbKindOf(int code) {
  const int kind = KindBit(code);
  return kind ? __builtin_ctz(static_cast<unsigned>(kind)) + 1 : 0;
}

}  // namespace

const int (&tb_square_index)[BOARD_CELLS] = tb_squares.of;

int TbTakePieceSquare(int* kinds, int kind) {
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    if (kinds[sq] == kind) {
      kinds[sq] = 0;
      return tb_square_index[sq];
    }
  }
  return 0;
}

int TbTakeKingSquare(int* kinds) { return TbTakePieceSquare(kinds, TB_KING); }

namespace {

// Index functions: the men's 0..63 squares packed six bits each, first man lowest, in the signature's
// order (the table's White king, its men Q R B N P, then the same of its Black side); the library
// probe unpacks them.

void UnpackSquares(int index, int count, int* squares) {
  for (int i = 0; i < count; ++i) squares[i] = (index >> (6 * i)) & 63;
}

template <int Ord>
int IndexOf(int* first_kinds, int* second_kinds, int, int invert) {
  const Signature& s = sig_tables.sig[Ord];
  int squares[MAX_SQUARES];
  int n = 0;
  squares[n++] = TbTakeKingSquare(first_kinds);
  for (int kind = KINDS; kind >= 1; --kind) {
    for (int i = 0; i < s.w[kind - 1]; ++i) squares[n++] = TbTakePieceSquare(first_kinds, kind);
  }
  squares[n++] = TbTakeKingSquare(second_kinds);
  for (int kind = KINDS; kind >= 1; --kind) {
    for (int i = 0; i < s.b[kind - 1]; ++i) squares[n++] = TbTakePieceSquare(second_kinds, kind);
  }
  int index = 0;
  for (int i = 0; i < n; ++i) index |= (invert ? squares[i] ^ 56 : squares[i]) << (6 * i);
  return index;
}

int NoIndex(int*, int*, int, int) { return -1; }

template <int... Ords>
constexpr std::array<TbIndexFunc, sizeof...(Ords)> MakeIndexFunctions(std::integer_sequence<int, Ords...>) {
  return {{&IndexOf<Ords>...}};
}

constexpr std::array<TbIndexFunc, SIGNATURES> index_functions =
    MakeIndexFunctions(std::make_integer_sequence<int, SIGNATURES>{});

// --- probing the library

struct SideList {  // one colour's men for the library: king first, then Q R B N P, then the end mark
  unsigned squares[MAX_SQUARES + 1];
  unsigned char pieces[MAX_SQUARES + 1];
};

struct MenLists {
  SideList white, black;
};

// Fills one colour's list from the next squares; returns the square after its last man.
const int* FillSide(const int* counts, const int* squares, SideList* list) {
  int k = 0;
  list->squares[k] = static_cast<unsigned>(*squares++);
  list->pieces[k++] = tb_KING;
  for (int kind = KINDS; kind >= 1; --kind) {
    for (int i = 0; i < counts[kind - 1]; ++i) {
      list->squares[k] = static_cast<unsigned>(*squares++);
      list->pieces[k++] = static_cast<unsigned char>(kind);
    }
  }
  list->squares[k] = tb_NOSQUARE;
  list->pieces[k] = tb_NOPIECE;
  return squares;
}

// Gaviota's lists for a material and its men's squares (White's, then Black's). False when two men
// share a square, which the library does not check.
bool BuildLists(int ord, const int* squares, MenLists* lists) {
  const Signature& s = sig_tables.sig[ord];
  unsigned long long used = 0;
  for (int i = 0; i < s.men; ++i) {
    const unsigned long long bit = 1ull << squares[i];
    if (used & bit) return false;
    used |= bit;
  }
  FillSide(s.b, FillSide(s.w, squares, &lists->white), &lists->black);
  return true;
}

// One hard probe; *value is TB_WIN when the library calls the position forbidden.
TbOutcome ProbeSquares(int ord, int side, const int* squares, int* value) {
  MenLists lists;
  *value = 0;
  if (!BuildLists(ord, squares, &lists)) return TbOutcome::kIllegal;
  unsigned info = tb_UNKNOWN, plies = 0;
  const int ok = tb_probe_hard(static_cast<unsigned>(side), tb_NOSQUARE, tb_NOCASTLE, lists.white.squares,
                               lists.black.squares, lists.white.pieces, lists.black.pieces, &info, &plies);
  if (!ok) return TbOutcome::kFailed;
  const int n = plies > 32000 ? 32000 : static_cast<int>(plies);
  switch (info) {
    case tb_DRAW:
      return TbOutcome::kValue;
    case tb_WMATE:
      *value = side == 0 ? TB_WIN - n : -(TB_WIN - n);
      return TbOutcome::kValue;
    case tb_BMATE:
      *value = side == 1 ? TB_WIN - n : -(TB_WIN - n);
      return TbOutcome::kValue;
    case tb_FORBID:
      *value = TB_WIN;
      return TbOutcome::kIllegal;
    default:
      return TbOutcome::kFailed;
  }
}

int MaxRegisteredMen() {
  int most = 0;
  for (int o = 0; o < SIGNATURES; ++o) {
    if (has_file[o] && sig_tables.sig[o].men > 2 && sig_tables.sig[o].men > most) most = sig_tables.sig[o].men;
  }
  return most;
}

// A table that stops answering during play is dropped, with the same kind of line as at start-up.
void DropTable(int ord) {
  if (!has_file[ord]) return;
  has_file[ord] = false;
  PrintAndLog("*** Tablebase " + TbTableName(ord) + " can not be read any more; left out\n");
}

void ForgetTables() {
  for (bool& f : has_file) f = false;
}

}  // namespace

// --- what the search's probe and the file checks share

int TbOrdinalOf(const int* white, const int* black) {
  for (int k = 0; k < KINDS; ++k) {
    if (white[k] < 0 || white[k] > MAX_MEN || black[k] < 0 || black[k] > MAX_MEN) return -1;
  }
  const int ws = sig_tables.set_of_key[SetKey(white)];
  const int bs = sig_tables.set_of_key[SetKey(black)];
  if (ws < 0 || bs < 0) return -1;
  return sig_tables.ordinal[ws][bs];
}

std::string TbTableName(int ord) {
  static const char letters[KINDS] = {'p', 'n', 'b', 'r', 'q'};
  std::string name = "k";
  for (int k = KINDS - 1; k >= 0; --k) name.append(sig_tables.sig[ord].w[k], letters[k]);
  name += 'k';
  for (int k = KINDS - 1; k >= 0; --k) name.append(sig_tables.sig[ord].b[k], letters[k]);
  return name;
}

int TbTableMen(int ord) { return sig_tables.sig[ord].men; }

void TbStartLibrary(int scheme, const char* directory) {
  const char** paths = tbpaths_init();
  if (paths) paths = tbpaths_add(paths, directory);
  if (tb_is_initialized()) {
    tb_restart(0, scheme, paths);
  } else {
    tb_init(0, scheme, paths);
  }
  if (library_paths) tbpaths_done(library_paths);  // the library kept the old list until now
  library_paths = paths;
  if (tbcache_is_on()) {
    tbcache_restart(START_CACHE_BYTES, 0);
  } else {
    tbcache_init(START_CACHE_BYTES, 0);
  }
}

TbOutcome TbProbeLibrary(int ord, int side, int index, int* value) {
  int squares[MAX_SQUARES] = {};  // all written below; the compiler can not see that men <= 5
  UnpackSquares(index, sig_tables.sig[ord].men, squares);
  return ProbeSquares(ord, side, squares, value);
}

TbOutcome TbProbeOutcome(int id, int side, int index, int* value) {
  *value = 0;
  if (!TbIsRegistered(id, side) || index < 0) return TbOutcome::kFailed;
  const int ord = (id < 0 ? -id : id) - 1;
  const TbOutcome r = TbProbeLibrary(ord, side, index, value);
  if (r == TbOutcome::kFailed) DropTable(ord);
  return r;
}

// --- the probing interface

int TbInit(const char* directories) {
  const TbLinkedTables linked = TbLinkSoundTables(directories);
  ForgetTables();
  if (linked.directory.empty()) return 0;
  for (int ord : linked.ordinals) has_file[ord] = true;

  // The library opens every file at start and reads through those handles from then on (checked:
  // all 3-man probes answer with the links gone), so nothing is left behind in the links directory,
  // even when the engine is killed.
  TbStartLibrary(linked.scheme, linked.directory.c_str());
  TbRemoveLinks(linked.directory);
  library_ready = true;

  const int zero[KINDS] = {};
  has_file[TbOrdinalOf(zero, zero)] = true;  // bare kings need no file
  return MaxRegisteredMen();
}

int TbSetCache(void*, int bytes) {
  if (!library_ready || bytes <= 0) return 0;
  size_t size = static_cast<size_t>(bytes);
  if (size < MIN_CACHE_BYTES) size = MIN_CACHE_BYTES;
  if (tbcache_restart(size, 0)) return 1;
  tbcache_restart(START_CACHE_BYTES, 0);  // without a cache every probe fails
  return 0;
}

int TbFindTable(const int* counts) {
  const int ord = TbOrdinalOf(counts, counts + KINDS);
  if (ord < 0) return 0;
  if (has_file[ord]) return ord + 1;
  const int rev = sig_tables.reverse[ord];
  if (has_file[rev]) return -(rev + 1);
  return 0;
}

int TbIsRegistered(int id, int side) {
  if (id < 0) id = -id;
  if (id < 1 || id > SIGNATURES || (side != 0 && side != 1)) return 0;
  return has_file[id - 1] ? 1 : 0;
}

TbIndexFunc TbIndex(int id, int) {
  if (id < 0) id = -id;
  if (id < 1 || id > SIGNATURES) return &NoIndex;
  return index_functions[id - 1];
}

// --- the search's probe

void TbCountPieces(const Table* pos) {
  for (int& c : tb_piece_count) c = 0;
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int code = pos->Array[sq];
    const int kind = TbKindOf(code);
    if (kind == 0 || kind == TB_KING) continue;
    ++tb_piece_count[kind - 1 + (b_figure(code) ? 5 : 0)];
  }
}

int TbProbePosition(const Table* pos, int* value) {
  *value = 0;
  if (tb_men <= 0 || pos->Kol_figur > 5 || (pos->side != 0 && pos->side != 1)) return 0;
  TbCountPieces(pos);
  int id = TbFindTable(tb_piece_count);
  if (id == 0) return 0;

  // Not one king of each colour on its king square, or a king the side to move could take: the
  // tables call that forbidden; the search never makes one, an edited board may (the board's own
  // fitness test tells).
  if (PositionFault(*pos)) return 0;
  int white_kinds[BOARD_CELLS], black_kinds[BOARD_CELLS];
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int code = pos->Array[sq];
    const int kind = TbKindOf(code);
    white_kinds[sq] = kind && w_figure(code) ? kind : 0;
    black_kinds[sq] = kind && b_figure(code) ? kind : 0;
  }

  int side = pos->side;
  int invert = 0;
  int* first = white_kinds;
  int* second = black_kinds;
  if (id < 0) {
    side = 1 - side;
    invert = 1;
    first = black_kinds;
    second = white_kinds;
    id = -id;
  }
  if (!TbIsRegistered(id, side)) return 0;
  const int index = TbIndex(id, side)(first, second, TB_NO_EP_SQUARE, invert);
  return TbProbeOutcome(id, side, index, value) == TbOutcome::kValue ? 1 : 0;
}

}  // namespace brivane
