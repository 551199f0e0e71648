#include "engine/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/game_state.h"
#include "engine/output.h"
#include "engine/regular_file.h"
#include "engine/words.h"

namespace brivane {

namespace {

// A configuration file bigger than this is read up to here; a real one holds a few dozen bytes.
constexpr std::size_t MAX_CONFIG_BYTES = 1 << 20;

// Words and integers of the file, held in memory so that a value that is not a number can be left
// in place: it is then read as the next key word instead of stopping the reader.
class ConfigReader {
 public:
  explicit ConfigReader(std::string text) : text_(std::move(text)) {}

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }

  // The next word; characters past max_length are dropped. False when no word is left.
  bool ReadWord(std::string& word, std::size_t max_length) {
    if (AtEnd()) return false;
    word.clear();
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) {
      if (word.size() < max_length) word.push_back(text_[pos_]);
      ++pos_;
    }
    return true;
  }

  // A decimal integer with an optional sign, clamped to the int range. When the next word does not
  // start with one, nothing is consumed and value stays as it was.
  bool ReadInt(int& value) {
    if (AtEnd()) return false;
    struct Text {
      const std::string& text;
      std::size_t p;
      int Peek() const { return p < text.size() ? static_cast<unsigned char>(text[p]) : -1; }
      void Advance() { ++p; }
    } in{text_, pos_};
    if (!ScanDecimal(in, value)) return false;
    pos_ = in.p;
    return true;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// A switch value: 1 for "on" in any case, 0 for any other word; unchanged when no word is left.
void ReadSwitch(ConfigReader& in, int& setting) {
  std::string value;
  if (in.ReadWord(value, MAX_CONFIG_WORD)) setting = EqualNoCase(value, "on") ? 1 : 0;
}

}  // namespace

void SetDefaultSettings() {
  hash_mb = 16;
  tb_path[0] = '\0';
  resign_on = 0;
  tb_cache_mb = 32;
  check_commands = 0;
  strong_value = 0;
  log_on = 1;
  add_info_in_log = 0;
  new_log_after_start = 0;
}

bool ReadConfigFile() {
  std::FILE* f = OpenRegularFile(CONFIG_FILE, "rb");
  if (!f) return false;
  std::string text;
  char chunk[4096];
  std::size_t n;
  while (text.size() < MAX_CONFIG_BYTES && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
  std::fclose(f);
  if (text.size() > MAX_CONFIG_BYTES) text.resize(MAX_CONFIG_BYTES);

  ConfigReader in(std::move(text));
  bool known = false;
  std::string key;
  while (in.ReadWord(key, MAX_CONFIG_WORD)) {
    // Every word is tested against all keys in this order; at most one can match.
    if (EqualNoCase(key, "hash:")) {
      known = true;
      in.ReadInt(hash_mb);
    }
    if (EqualNoCase(key, "TbPath:")) {
      known = true;
      std::string value;
      if (in.ReadWord(value, MAX_TB_PATH)) {
        std::memcpy(tb_path, value.c_str(), value.size() + 1);
      }
    }
    if (EqualNoCase(key, "resign:")) {
      known = true;
      ReadSwitch(in, resign_on);
    }
    if (EqualNoCase(key, "TBCacheSize:")) {
      known = true;
      in.ReadInt(tb_cache_mb);
    }
    if (EqualNoCase(key, "check:")) {
      known = true;
      std::string value;
      // Only "on" changes it: a later "check: off" does not switch checking off again.
      if (in.ReadWord(value, MAX_CONFIG_WORD) && EqualNoCase(value, "on")) check_commands = 1;
    }
    if (EqualNoCase(key, "strong:")) {
      known = true;
      int v = strong_value;
      if (in.ReadInt(v)) SetStrongValue(v);
    }
    if (EqualNoCase(key, "log:")) {
      known = true;
      ReadSwitch(in, log_on);
    }
    if (EqualNoCase(key, "add_info_in_log:")) {
      known = true;
      ReadSwitch(in, add_info_in_log);
    }
    if (EqualNoCase(key, "new_log_after_start:")) {
      known = true;
      ReadSwitch(in, new_log_after_start);
    }
  }
  return known;
}

void WriteDefaultConfig() {
  PrintAndLog("Can not open Brivane.ini file!\n");
  // Only where no file exists or the one there is empty (0 bytes, nothing to keep): one we cannot read
  // (another encoding, a typo in a key) is the user's and stays as it is. O_EXCL also refuses a
  // dangling link, which would create its target.
  bool created = true;
  int fd = OpenRegularFd(CONFIG_FILE, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST) {
    created = false;
    fd = OpenRegularFd(CONFIG_FILE, O_WRONLY);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_size != 0)) {
      close(fd);
      return;
    }
  }
  if (fd < 0) return;
  static const char kDefaults[] = "hash: 16\nresign: off\n      \n      \n";
  // No half file: one we made is removed, the empty one we found is emptied again.
  bool clean = write(fd, kDefaults, sizeof kDefaults - 1) == static_cast<ssize_t>(sizeof kDefaults - 1);
  if (!clean && !created) clean = ftruncate(fd, 0) == 0;
  clean = close(fd) == 0 && clean;
  if (!clean && created) unlink(CONFIG_FILE);
}

void StartLog() {
  if (!log_on) return;
  std::FILE* f = OpenRegularFile(LOG_FILE, new_log_after_start ? "wb" : "ab");
  if (!f) {
    ReportLogFailure(errno);
    return;
  }
  if (std::fclose(f) != 0) ReportLogFailure(errno);
}

void PrintBanner() {
  PrintAndLog(std::string("Brivane version ") + VERSION + " by the Brivane developers\n");
  PrintAndLog("Written 2025-2026\n");
  PrintAndLog("Home page: the README.md of the Brivane source tree\n");
  PrintAndLog("\n");
}

}  // namespace brivane
