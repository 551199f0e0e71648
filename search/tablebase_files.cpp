// Endgame tablebases: the directory list, the table files in it, their checks in child processes and
// the directory of links that the library is given.
#include "search/tablebase_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/output.h"
#include "search/tablebase_registry.h"

namespace brivane {

namespace {

constexpr int KINDS = TB_KINDS;
constexpr int MAX_MEN = TB_MAX_MEN;

// --- checking files in a child process

// Probes the table at a fixed sample of placements, both sides to move: an odd stride through all
// placements of the men, so that every block of a small table is read many times (16384 samples in
// the 262144 placements of three men). Every probe of a sound file answers, a forbidden one included.
bool TableAnswers(int ord) {
  const int men = TbTableMen(ord);
  const uint64_t count = men <= 3 ? 16384 : men == 4 ? 2048 : 256;
  const uint64_t step = 0x9E3779B97F4A7C15ull;
  uint64_t placement = 0;
  for (uint64_t i = 0; i < count; ++i, placement += step) {
    // The men's squares, base 64, first man lowest: the low 6 bits per man (30 at most) as an index.
    const int index = static_cast<int>(placement & ((1ull << (6 * men)) - 1));
    for (int side = 0; side < 2; ++side) {
      int value;
      if (TbProbeLibrary(ord, side, index, &value) == TbOutcome::kFailed) return false;
    }
  }
  return true;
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
    TbStartLibrary(scheme, directory);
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

// A fresh directory under the working directory, named absolutely so that the library's paths do not
// depend on where the process stands later.
bool MakePrivateDir(std::string* dir) {
  char* cwd = realpath(".", nullptr);
  if (!cwd) return false;
  std::string pattern = std::string(cwd) + "/brivane-tb-XXXXXX";
  std::free(cwd);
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
  *ord = TbOrdinalOf(counts[0], counts[1]);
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

}  // namespace

TbLinkedTables TbLinkSoundTables(const char* directories) {
  TbLinkedTables linked;
  const std::vector<Candidate> found = FindCandidates(SplitDirectories(directories));
  const int scheme = PickScheme(found);
  if (scheme == 0) return linked;
  linked.scheme = scheme;

  std::string dir;
  if (!MakePrivateDir(&dir)) {
    PrintAndLog("*** Can not make a directory for the tablebase links; tablebases are off\n");
    return linked;
  }
  const std::string ext = std::string(".gtb.cp") + static_cast<char>('0' + scheme);

  // Waves of checks, a few children at a time: each wave takes the next untried file of every table
  // still without one, so the first sound file of a table in directory order wins.
  constexpr size_t MAX_CHILDREN = 8;
  std::vector<bool> tried(found.size(), false);
  bool has_sound_file[TB_SIGNATURES] = {};
  for (;;) {
    std::vector<size_t> wave;
    bool taken[TB_SIGNATURES] = {};
    for (size_t i = 0; i < found.size() && wave.size() < MAX_CHILDREN; ++i) {
      const Candidate& c = found[i];
      if (tried[i] || c.scheme != scheme || has_sound_file[c.ord] || taken[c.ord]) continue;
      taken[c.ord] = true;
      wave.push_back(i);
    }
    if (wave.empty()) break;
    std::vector<pid_t> children;
    for (size_t w = 0; w < wave.size(); ++w) {
      const Candidate& c = found[wave[w]];
      tried[wave[w]] = true;
      const std::string check_dir = dir + "/check" + std::to_string(w);
      const std::string link = check_dir + "/" + TbTableName(c.ord) + ext;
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
      if (sound) sound = symlink(c.path.c_str(), (dir + "/" + TbTableName(c.ord) + ext).c_str()) == 0;
      if (!sound) {
        PrintAndLog("*** Tablebase file " + c.path + " can not be read; left out\n");
        continue;
      }
      has_sound_file[c.ord] = true;
      linked.ordinals.push_back(c.ord);
    }
  }
  if (linked.ordinals.empty()) {
    RemoveDirectory(dir.c_str());
    return linked;
  }
  linked.directory = dir;
  return linked;
}

void TbRemoveLinks(const std::string& directory) { RemoveDirectory(directory.c_str()); }

}  // namespace brivane
