#include "engine/output.h"

#include <cstdio>
#include <cstring>

namespace brivane {

int log_on = 1;
int add_info_in_log = 0;

namespace {

void AppendToLog(const std::string& text) {
  // Opened and closed per message so that every line is on disk once written, even if we are killed.
  FILE* f = std::fopen(LOG_FILE, "ab");
  if (!f) return;  // a log that cannot be opened silently loses the copy
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace

void PrintAndLog(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::memchr(text.data(), '\n', text.size())) std::fflush(stdout);
  if (log_on) AppendToLog(text);
}

void LogOnly(const std::string& text) {
  if (log_on && add_info_in_log) AppendToLog(text);
}

}  // namespace brivane
