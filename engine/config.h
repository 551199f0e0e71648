// Start-up pieces: the configuration file, the log start and the banner.
#pragma once

namespace brivane {

constexpr const char* CONFIG_FILE = "brivane.ini";

bool ReadConfigFile();  // true when at least one known key was found
void WriteDefaultConfig();
void StartLog();
void PrintBanner();

}  // namespace brivane
