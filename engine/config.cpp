#include "engine/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/output.h"
#include "common/regular_file.h"
#include "common/words.h"

namespace brivane {

Settings settings;

void SetStrongValue(int value) { settings.strong_value = value < 0 ? 0 : value > 1000 ? 1000 : value; }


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

// How a key reads its value word. A read that finds no word left changes nothing.
enum class KeyKind {
  kNumber,      // a decimal integer; a word that is none is left in place and read as the next key
  kStrength,    // the same, clamped to 0..1000 by the "strong" command's own rule
  kText,        // one word of at most MAX_TB_PATH characters
  kSwitch,      // 1 for "on" in any case, 0 for any other word
  kSwitchOnly,  // 1 for "on"; any other word leaves it unchanged
};

// One key of brivane.ini: its word, how its value is read, the setting it sets and that setting's start.
struct ConfigKey {
  const char* word;  // compared without regard to case
  KeyKind kind;
  int* setting;      // every kind but kText
  char* text;        // kText: MAX_TB_PATH + 1 characters
  int start;         // the setting's value before the file is read; a text starts empty
};

// The keys in the order in which every word is tested against them.
const ConfigKey kConfigKeys[] = {
    // word                  kind                   setting                         text              start
    {"hash:",                KeyKind::kNumber,      &settings.hash_mb,              nullptr,          16},
    {"TbPath:",              KeyKind::kText,        nullptr,                        settings.tb_path, 0},
    {"resign:",              KeyKind::kSwitch,      &settings.resign_on,            nullptr,          0},
    {"TBCacheSize:",         KeyKind::kNumber,      &settings.tb_cache_mb,          nullptr,          32},
    // Only "on" changes it: a later "check: off" does not switch checking off again.
    {"check:",               KeyKind::kSwitchOnly,  &settings.check_commands,       nullptr,          0},
    {"strong:",              KeyKind::kStrength,    &settings.strong_value,         nullptr,          0},
    {"log:",                 KeyKind::kSwitch,      &output.log_on,                 nullptr,          1},
    {"add_info_in_log:",     KeyKind::kSwitch,      &output.add_info_in_log,        nullptr,          0},
    {"new_log_after_start:", KeyKind::kSwitch,      &settings.new_log_after_start,  nullptr,          0},
};

// The default file: these keys at their start values, then two lines of six blanks.
const char* const kDefaultFileKeys[] = {"hash:", "resign:"};

// Reads the value word of a key just matched and applies it to the key's setting.
void ReadValue(ConfigReader& in, const ConfigKey& key) {
  std::string value;
  int number = 0;
  switch (key.kind) {
    case KeyKind::kNumber:
      in.ReadInt(*key.setting);
      break;
    case KeyKind::kStrength:
      if (in.ReadInt(number)) SetStrongValue(number);  // key.setting is strong_value
      break;
    case KeyKind::kText:
      if (in.ReadWord(value, MAX_TB_PATH)) std::memcpy(key.text, value.c_str(), value.size() + 1);
      break;
    case KeyKind::kSwitch:
      if (in.ReadWord(value, MAX_CONFIG_WORD)) *key.setting = EqualNoCase(value, "on") ? 1 : 0;
      break;
    case KeyKind::kSwitchOnly:
      if (in.ReadWord(value, MAX_CONFIG_WORD) && EqualNoCase(value, "on")) *key.setting = 1;
      break;
  }
}

// A key's start value as the file writes it: a number in decimal, a switch as "on" or "off".
std::string StartValueText(const ConfigKey& key) {
  if (key.kind == KeyKind::kSwitch || key.kind == KeyKind::kSwitchOnly) return key.start ? "on" : "off";
  return std::to_string(key.start);
}

std::string DefaultFileText() {
  std::string text;
  for (const char* word : kDefaultFileKeys) {
    for (const ConfigKey& key : kConfigKeys) {
      if (std::strcmp(key.word, word) == 0) text += std::string(key.word) + " " + StartValueText(key) + "\n";
    }
  }
  return text + "      \n      \n";
}

}  // namespace

void SetDefaultSettings() {
  for (const ConfigKey& key : kConfigKeys) {
    if (key.kind == KeyKind::kText) {
      key.text[0] = '\0';
    } else {
      *key.setting = key.start;
    }
  }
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
  std::string word;
  while (in.ReadWord(word, MAX_CONFIG_WORD)) {
    // Every word is tested against all keys in the table's order; at most one can match.
    for (const ConfigKey& key : kConfigKeys) {
      if (!EqualNoCase(word, key.word)) continue;
      known = true;
      ReadValue(in, key);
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
  const std::string defaults = DefaultFileText();
  // No half file: one we made is removed, the empty one we found is emptied again.
  bool clean = write(fd, defaults.data(), defaults.size()) == static_cast<ssize_t>(defaults.size());
  if (!clean && !created) clean = ftruncate(fd, 0) == 0;
  clean = close(fd) == 0 && clean;
  if (!clean && created) unlink(CONFIG_FILE);
}

void StartLog() {
  if (!output.log_on) return;
  std::FILE* f = OpenRegularFile(LOG_FILE, settings.new_log_after_start ? "wb" : "ab");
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
