// The settings of brivane.ini and the start-up pieces: the configuration file, the log start and the
// banner.
#pragma once

namespace brivane {

constexpr const char* VERSION = "4.69";

// Settings (brivane.ini); log_on and add_info_in_log live in output.h. Their keys and start values are
// the key table of config.cpp, which SetDefaultSettings applies.
constexpr int MAX_TB_PATH = 199;
struct Settings {
  int hash_mb;                        // "hash:", MB
  char tb_path[MAX_TB_PATH + 1];      // "TbPath:" directory list
  int resign_on;                      // "resign:"
  int tb_cache_mb;                    // "TBCacheSize:", MB
  int check_commands;                 // "check:"
  int strong_value;                   // "strong:" and "strong", 0..1000, read by nothing
  int new_log_after_start;            // "new_log_after_start:"
};
extern Settings settings;  // zero (and empty) until SetDefaultSettings
void SetStrongValue(int value);  // clamped to 0..1000, for the key and the command alike

constexpr const char* CONFIG_FILE = "brivane.ini";
constexpr int MAX_CONFIG_WORD = 51;  // longer key and value words are cut to this many characters

void SetDefaultSettings();  // the settings' values before the file is read
bool ReadConfigFile();      // true when at least one known key was found
void WriteDefaultConfig();
void StartLog();
void PrintBanner();

}  // namespace brivane
