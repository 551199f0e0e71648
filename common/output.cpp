#include "common/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/regular_file.h"

namespace brivane {

OutputState output;

namespace {

void AppendToLog(const std::string& text) {
  // Opened and closed per message so that every line is on disk once written, even if we are killed.
  FILE* f = OpenRegularFile(LOG_FILE, "ab");
  if (!f) {
    ReportLogFailure(errno);
    return;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const int write_err = errno;
  const bool closed = std::fclose(f) == 0;  // a full disk often shows only here, at the flush
  if (written && closed) return;
  ReportLogFailure(written ? errno : write_err);
}

}  // namespace

void ReportLogFailure(int err) {
  if (output.log_failure_reported) return;
  output.log_failure_reported = true;
  std::string text = std::string("# Can not write ") + LOG_FILE + ": " + FileErrorText(err) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void PrintAndLog(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (std::memchr(text.data(), '\n', text.size())) std::fflush(stdout);
  if (output.log_on) AppendToLog(text);
}

void LogOnly(const std::string& text) {
  if (output.log_on && output.add_info_in_log) AppendToLog(text);
}

}  // namespace brivane
