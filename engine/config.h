// Start-up pieces: the configuration file, the log start and the banner.
#pragma once

namespace brivane {

constexpr const char* CONFIG_FILE = "brivane.ini";
constexpr int MAX_CONFIG_WORD = 51;  // longer key and value words are cut to this many characters

void SetDefaultSettings();  // the settings' values before the file is read
bool ReadConfigFile();      // true when at least one known key was found
void WriteDefaultConfig();
void StartLog();
void PrintBanner();

}  // namespace brivane
