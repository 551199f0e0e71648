// Endgame tablebases over the Gaviota library (Debian libgaviotatb, tables in the gaviotatb package).
//
// Table ids: every material of at most three men besides the kings (286 of them, both colour
// orientations counted apart) has an ordinal; id = ordinal + 1. A file holds one orientation; the
// other one is found through the negative id and probed with the colours exchanged.
//
// The library crashes on some damaged files (a file of a few bytes gives a segmentation fault at the
// first probe) and can not be told to skip one file of a directory. So every candidate file is first
// probed in a child process, and the library only ever sees a private directory of links to the files
// that passed.
#include "search/tablebase.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtb-probe.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/output.h"

namespace brivane {

int tb_men = 0;
int tb_decode_option = 0;
int tb_piece_count[10];

// clang-format off
const int tb_square_index[BOARD_CELLS] = {
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
   0, 56, 57, 58, 59, 60, 61, 62, 63,  0,
   0, 48, 49, 50, 51, 52, 53, 54, 55,  0,
   0, 40, 41, 42, 43, 44, 45, 46, 47,  0,
   0, 32, 33, 34, 35, 36, 37, 38, 39,  0,
   0, 24, 25, 26, 27, 28, 29, 30, 31,  0,
   0, 16, 17, 18, 19, 20, 21, 22, 23,  0,
   0,  8,  9, 10, 11, 12, 13, 14, 15,  0,
   0,  0,  1,  2,  3,  4,  5,  6,  7,  0,
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
};
// clang-format on

namespace {

// --- material signatures

constexpr int KINDS = 5;          // pawn, knight, bishop, rook, queen: kinds 1..5
constexpr int KING_KIND = 6;
constexpr int MAX_MEN = 3;        // besides the two kings
constexpr int SIDE_SETS = 56;     // men sets of one colour with at most three men
constexpr int SIGNATURES = 286;   // pairs of sets with at most three men in all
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

// Ordinal of a material given as White's and Black's counts per kind - 1, or -1.
int OrdinalOf(const int* white, const int* black) {
  for (int k = 0; k < KINDS; ++k) {
    if (white[k] < 0 || white[k] > MAX_MEN || black[k] < 0 || black[k] > MAX_MEN) return -1;
  }
  const int ws = sig_tables.set_of_key[SetKey(white)];
  const int bs = sig_tables.set_of_key[SetKey(black)];
  if (ws < 0 || bs < 0) return -1;
  return sig_tables.ordinal[ws][bs];
}

// The library's file name of a material: "k", White's men in Q R B N P order, "k", Black's.
std::string TableName(int ord) {
  static const char letters[KINDS] = {'p', 'n', 'b', 'r', 'q'};
  std::string name = "k";
  for (int k = KINDS - 1; k >= 0; --k) name.append(sig_tables.sig[ord].w[k], letters[k]);
  name += 'k';
  for (int k = KINDS - 1; k >= 0; --k) name.append(sig_tables.sig[ord].b[k], letters[k]);
  return name;
}

// --- the registry

bool has_file[SIGNATURES];  // a file of this orientation passed the check (or KK, which needs none)
bool library_ready = false;
const char** library_paths = nullptr;

constexpr size_t START_CACHE_BYTES = 4u << 20;
constexpr size_t MIN_CACHE_BYTES = 32u << 10;  // one block of the library's cache

// --- index functions: the men's 0..63 squares packed six bits each, in the signature's order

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

enum class ProbeResult { kValue, kIllegal, kFailed };

struct MenLists {
  unsigned white_squares[MAX_SQUARES + 1], black_squares[MAX_SQUARES + 1];
  unsigned char white_pieces[MAX_SQUARES + 1], black_pieces[MAX_SQUARES + 1];
};

// Gaviota's lists for a material and its men's squares (kings first, then Q R B N P). False when
// two men share a square, which the library does not check.
bool BuildLists(int ord, const int* squares, MenLists* lists) {
  const Signature& s = sig_tables.sig[ord];
  unsigned long long used = 0;
  for (int i = 0; i < s.men; ++i) {
    const unsigned long long bit = 1ull << squares[i];
    if (used & bit) return false;
    used |= bit;
  }
  int n = 0;
  int wn = 0, bn = 0;
  lists->white_squares[wn] = static_cast<unsigned>(squares[n++]);
  lists->white_pieces[wn++] = KING_KIND;
  for (int kind = KINDS; kind >= 1; --kind) {
    for (int i = 0; i < s.w[kind - 1]; ++i) {
      lists->white_squares[wn] = static_cast<unsigned>(squares[n++]);
      lists->white_pieces[wn++] = static_cast<unsigned char>(kind);
    }
  }
  lists->black_squares[bn] = static_cast<unsigned>(squares[n++]);
  lists->black_pieces[bn++] = KING_KIND;
  for (int kind = KINDS; kind >= 1; --kind) {
    for (int i = 0; i < s.b[kind - 1]; ++i) {
      lists->black_squares[bn] = static_cast<unsigned>(squares[n++]);
      lists->black_pieces[bn++] = static_cast<unsigned char>(kind);
    }
  }
  lists->white_squares[wn] = tb_NOSQUARE;
  lists->white_pieces[wn] = tb_NOPIECE;
  lists->black_squares[bn] = tb_NOSQUARE;
  lists->black_pieces[bn] = tb_NOPIECE;
  return true;
}

// One hard probe. kIllegal: men sharing a square, or a position the library calls forbidden (the side
// to move could capture the king, a pawn on the first or last rank); *value is then TB_WIN.
ProbeResult ProbeSquares(int ord, int side, const int* squares, int* value) {
  MenLists lists;
  *value = 0;
  if (!BuildLists(ord, squares, &lists)) return ProbeResult::kIllegal;
  unsigned info = tb_UNKNOWN, plies = 0;
  const int ok = tb_probe_hard(static_cast<unsigned>(side), tb_NOSQUARE, tb_NOCASTLE, lists.white_squares,
                               lists.black_squares, lists.white_pieces, lists.black_pieces, &info, &plies);
  if (!ok) return ProbeResult::kFailed;
  const int n = plies > 32000 ? 32000 : static_cast<int>(plies);
  switch (info) {
    case tb_DRAW:
      return ProbeResult::kValue;
    case tb_WMATE:
      *value = side == 0 ? TB_WIN - n : -(TB_WIN - n);
      return ProbeResult::kValue;
    case tb_BMATE:
      *value = side == 1 ? TB_WIN - n : -(TB_WIN - n);
      return ProbeResult::kValue;
    case tb_FORBID:
      *value = TB_WIN;
      return ProbeResult::kIllegal;
    default:
      return ProbeResult::kFailed;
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
  PrintAndLog("*** Tablebase " + TableName(ord) + " can not be read any more; left out\n");
}

ProbeResult ProbeIndex(int id, int side, int index, int* value) {
  *value = 0;
  if (!TbIsRegistered(id, side) || index < 0) return ProbeResult::kFailed;
  const int ord = (id < 0 ? -id : id) - 1;
  int squares[MAX_SQUARES];
  UnpackSquares(index, sig_tables.sig[ord].men, squares);
  const ProbeResult r = ProbeSquares(ord, side, squares, value);
  if (r == ProbeResult::kFailed) DropTable(ord);
  return r;
}

// --- checking files in a child process

// Squares of a placement number: the men's squares, base 64, first man lowest.
void PlacementSquares(uint64_t placement, int men, int* squares) {
  for (int i = 0; i < men; ++i) {
    squares[i] = static_cast<int>(placement & 63);
    placement >>= 6;
  }
}

// Probes the table at a fixed sample of placements, both sides to move: an odd stride through all
// placements of the men, so that every block of a small table is read many times (16384 samples in
// the 262144 placements of three men). Every probe of a sound file answers, a forbidden one included.
bool TableAnswers(int ord) {
  const int men = sig_tables.sig[ord].men;
  const uint64_t count = men <= 3 ? 16384 : men == 4 ? 2048 : 256;
  const uint64_t step = 0x9E3779B97F4A7C15ull;
  int squares[MAX_SQUARES];
  uint64_t placement = 0;
  for (uint64_t i = 0; i < count; ++i, placement += step) {
    PlacementSquares(placement, men, squares);
    for (int side = 0; side < 2; ++side) {
      int value;
      if (ProbeSquares(ord, side, squares, &value) == ProbeResult::kFailed) return false;
    }
  }
  return true;
}

// Hands the library one directory of the given scheme, with a fresh cache of the start size.
void StartLibrary(int scheme, const char* directory) {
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

// Probes the one file linked in directory in a child process, so that a file that crashes or hangs
// the library costs only the child. Returns the child's id, or -1.
pid_t StartFileCheck(int ord, int scheme, const char* directory) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child never speaks on the engine's streams (standard output is the GUI's protocol).
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
    }
    alarm(60);
    StartLibrary(scheme, directory);
    _exit(TableAnswers(ord) ? 0 : 1);
  }
  return pid;
}

bool FileCheckPassed(pid_t pid) {
  if (pid < 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// --- the private directory of links

void RemoveDirectory(const char* dir) {
  if (!dir[0]) return;
  if (DIR* d = opendir(dir)) {
    while (dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      const std::string path = std::string(dir) + "/" + e->d_name;
      struct stat st;
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        RemoveDirectory(path.c_str());
      } else {
        unlink(path.c_str());
      }
    }
    closedir(d);
  }
  rmdir(dir);
}

bool MakePrivateDir(std::string* dir) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/brivane-tb-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return false;
  *dir = buf.data();
  return true;
}

// --- finding the files

struct Candidate {
  std::string path;  // absolute
  int ord;
  int scheme;        // 1..4: .gtb.cp1 .. .gtb.cp4
};

// Reads a file name "<material>.gtb.cp<1-4>"; the material spelt as the library spells it.
bool ParseTableName(const char* file, int* ord, int* scheme) {
  const size_t len = std::strlen(file);
  const char* ext = std::strstr(file, ".gtb.cp");
  if (!ext || static_cast<size_t>(ext - file) + 8 != len) return false;
  const char digit = ext[7];
  if (digit < '1' || digit > '4') return false;
  *scheme = digit - '0';
  static const char letters[] = "pnbrq";  // kinds 1..5
  int counts[2][KINDS] = {};
  const char* p = file;
  for (int colour = 0; colour < 2; ++colour) {
    if (*p++ != 'k') return false;
    int last_kind = KINDS + 1;
    while (p < ext && *p != 'k') {
      const char* at = std::strchr(letters, *p);
      if (!at) return false;
      const int kind = static_cast<int>(at - letters) + 1;
      if (kind > last_kind) return false;  // men in Q R B N P order
      last_kind = kind;
      if (++counts[colour][kind - 1] > MAX_MEN) return false;
      ++p;
    }
  }
  if (p != ext) return false;
  *ord = OrdinalOf(counts[0], counts[1]);
  return *ord >= 0;
}

std::vector<std::string> SplitDirectories(const char* directories) {
  std::vector<std::string> dirs;
  std::string cur;
  auto flush = [&]() {
    const size_t b = cur.find_first_not_of(" \t\r\n");
    if (b != std::string::npos) {
      const size_t e = cur.find_last_not_of(" \t\r\n");
      dirs.push_back(cur.substr(b, e - b + 1));
    }
    cur.clear();
  };
  for (const char* p = directories ? directories : ""; *p; ++p) {
    if (*p == ',' || *p == ';') {
      flush();
    } else {
      cur += *p;
    }
  }
  flush();
  return dirs;
}

std::vector<Candidate> FindCandidates(const std::vector<std::string>& dirs) {
  std::vector<Candidate> found;
  for (const std::string& dir : dirs) {
    char* real = realpath(dir.c_str(), nullptr);
    if (!real) continue;
    const std::string base = real;
    std::free(real);
    DIR* d = opendir(base.c_str());
    if (!d) continue;
    std::vector<Candidate> here;
    while (dirent* e = readdir(d)) {
      Candidate c;
      if (!ParseTableName(e->d_name, &c.ord, &c.scheme)) continue;
      c.path = base + "/" + e->d_name;
      struct stat st;
      if (stat(c.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      here.push_back(c);
    }
    closedir(d);
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}

// The scheme of the most files; ties go to cp4, then cp3, cp2, cp1. The library reads one per process.
int PickScheme(const std::vector<Candidate>& found) {
  int files[5] = {};
  for (const Candidate& c : found) ++files[c.scheme];
  int best = 0;
  for (int s = 4; s >= 1; --s) {
    if (files[s] > files[best]) best = s;
  }
  return best;
}

void ForgetTables() {
  for (bool& f : has_file) f = false;
}

}  // namespace

// --- the engine's glue

void TbCountPieces(const Table* pos) {
  for (int& c : tb_piece_count) c = 0;
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    switch (pos->Array[sq]) {
      case W_PAWN: ++tb_piece_count[0]; break;
      case W_KNIGHT: ++tb_piece_count[1]; break;
      case W_BISHOP: ++tb_piece_count[2]; break;
      case W_ROOK: ++tb_piece_count[3]; break;
      case W_QUEEN: ++tb_piece_count[4]; break;
      case B_PAWN: ++tb_piece_count[5]; break;
      case B_KNIGHT: ++tb_piece_count[6]; break;
      case B_BISHOP: ++tb_piece_count[7]; break;
      case B_ROOK: ++tb_piece_count[8]; break;
      case B_QUEEN: ++tb_piece_count[9]; break;
      default: break;
    }
  }
}

int TbTakePieceSquare(int* kinds, int kind) {
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    if (kinds[sq] == kind) {
      kinds[sq] = 0;
      return tb_square_index[sq];
    }
  }
  return 0;
}

int TbTakeKingSquare(int* kinds) { return TbTakePieceSquare(kinds, KING_KIND); }

// --- the probing interface

int TbInit(const char* directories) {
  const std::vector<Candidate> found = FindCandidates(SplitDirectories(directories));
  const int scheme = PickScheme(found);
  ForgetTables();
  if (scheme == 0) return 0;

  std::string dir;
  if (!MakePrivateDir(&dir)) {
    PrintAndLog("*** Can not make a directory for the tablebase links; tablebases are off\n");
    return 0;
  }
  const std::string ext = std::string(".gtb.cp") + static_cast<char>('0' + scheme);

  // Waves of checks, a few children at a time: each wave takes the next untried file of every table
  // still without one, so the first sound file of a table in directory order wins.
  constexpr size_t MAX_CHILDREN = 8;
  std::vector<bool> tried(found.size(), false);
  bool any = false;
  for (;;) {
    std::vector<size_t> wave;
    bool taken[SIGNATURES] = {};
    for (size_t i = 0; i < found.size() && wave.size() < MAX_CHILDREN; ++i) {
      const Candidate& c = found[i];
      if (tried[i] || c.scheme != scheme || has_file[c.ord] || taken[c.ord]) continue;
      taken[c.ord] = true;
      wave.push_back(i);
    }
    if (wave.empty()) break;
    std::vector<pid_t> children;
    for (size_t w = 0; w < wave.size(); ++w) {
      const Candidate& c = found[wave[w]];
      tried[wave[w]] = true;
      const std::string check_dir = dir + "/check" + std::to_string(w);
      const std::string link = check_dir + "/" + TableName(c.ord) + ext;
      pid_t pid = -1;
      if (mkdir(check_dir.c_str(), 0700) == 0 && symlink(c.path.c_str(), link.c_str()) == 0) {
        pid = StartFileCheck(c.ord, scheme, check_dir.c_str());
      }
      children.push_back(pid);
    }
    for (size_t w = 0; w < wave.size(); ++w) {
      const Candidate& c = found[wave[w]];
      const std::string check_dir = dir + "/check" + std::to_string(w);
      bool sound = FileCheckPassed(children[w]);
      RemoveDirectory(check_dir.c_str());
      if (sound) sound = symlink(c.path.c_str(), (dir + "/" + TableName(c.ord) + ext).c_str()) == 0;
      if (!sound) {
        PrintAndLog("*** Tablebase file " + c.path + " can not be read; left out\n");
        continue;
      }
      has_file[c.ord] = true;
      any = true;
    }
  }
  if (!any) {
    RemoveDirectory(dir.c_str());
    return 0;
  }

  // The library opens every file at start and reads through those handles from then on (checked:
  // all 3-man probes answer with the links gone), so nothing is left behind in the temporary
  // directory, even when the engine is killed.
  StartLibrary(scheme, dir.c_str());
  RemoveDirectory(dir.c_str());
  library_ready = true;

  const int zero[KINDS] = {};
  has_file[OrdinalOf(zero, zero)] = true;  // bare kings need no file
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
  const int ord = OrdinalOf(counts, counts + KINDS);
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

int TbProbe(int id, int side, int index) {
  int value;
  ProbeIndex(id, side, index, &value);
  return value;
}

// --- AlphaBeta's probe

namespace {

int KindOf(int code) {
  switch (code) {
    case W_PAWN: case B_PAWN: return 1;
    case W_KNIGHT: case B_KNIGHT: return 2;
    case W_BISHOP: case B_BISHOP: return 3;
    case W_ROOK: case B_ROOK: return 4;
    case W_QUEEN: case B_QUEEN: return 5;
    case W_KING: case B_KING: return KING_KIND;
    default: return 0;
  }
}

bool Slides(const int* board, int from, int step, int target) {
  int sq = from + step;
  while (sq > 0 && sq < BOARD_CELLS && board[sq] == EMPTY) {
    if (sq == target) return true;
    sq += step;
  }
  return sq == target;
}

// True when the man on from attacks target; a walk over the mailbox, as at most five men stand.
bool Attacks(const int* board, int from, int target) {
  static const int knight[8] = {-21, -19, -12, -8, 8, 12, 19, 21};
  static const int king[8] = {-11, -10, -9, -1, 1, 9, 10, 11};
  static const int diagonal[4] = {-11, -9, 9, 11};
  static const int straight[4] = {-10, -1, 1, 10};
  const int code = board[from];
  const int kind = KindOf(code);
  const int diff = target - from;
  switch (kind) {
    case 1:
      return w_figure(code) ? (diff == -9 || diff == -11) : (diff == 9 || diff == 11);
    case 2:
      for (int d : knight) if (diff == d) return true;
      return false;
    case KING_KIND:
      for (int d : king) if (diff == d) return true;
      return false;
    default:
      break;
  }
  if (kind == 3 || kind == 5) {
    for (int d : diagonal) if (Slides(board, from, d, target)) return true;
  }
  if (kind == 4 || kind == 5) {
    for (int d : straight) if (Slides(board, from, d, target)) return true;
  }
  return false;
}

}  // namespace

int TbProbePosition(const Table* pos, int* value) {
  *value = 0;
  if (tb_men <= 0 || pos->Kol_figur > 5 || (pos->side != 0 && pos->side != 1)) return 0;
  TbCountPieces(pos);
  int id = TbFindTable(tb_piece_count);
  if (id == 0) return 0;

  int white_kinds[BOARD_CELLS], black_kinds[BOARD_CELLS];
  int white_king = 0, black_king = 0, white_kings = 0, black_kings = 0;
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    const int code = pos->Array[sq];
    const int kind = KindOf(code);
    white_kinds[sq] = kind && w_figure(code) ? kind : 0;
    black_kinds[sq] = kind && b_figure(code) ? kind : 0;
    if (code == W_KING) {
      white_king = sq;
      ++white_kings;
    } else if (code == B_KING) {
      black_king = sq;
      ++black_kings;
    }
  }
  if (white_kings != 1 || black_kings != 1) return 0;
  // The tables call such a position forbidden; the search never makes one, an edited board may.
  const int target = pos->side == 0 ? black_king : white_king;
  const int* movers = pos->side == 0 ? white_kinds : black_kinds;
  for (int sq = 0; sq < BOARD_CELLS; ++sq) {
    if (movers[sq] && Attacks(pos->Array, sq, target)) return 0;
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
  return ProbeIndex(id, side, index, value) == ProbeResult::kValue ? 1 : 0;
}

}  // namespace brivane
