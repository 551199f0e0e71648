// The output pattern of the whole program. A leaf: includes nothing of the project, so every folder may
// print through it.
#pragma once

#include <string>

namespace brivane {

// The output's settings and state, one per process.
struct OutputState {
  int log_on;                  // "log:" setting; 1 copies every message to brivane.log
  int add_info_in_log;         // "add_info_in_log:" setting; 1 enables the log-only lines
  bool log_failure_reported;   // the log's failure is told once
};
extern OutputState output;  // settings zero until SetDefaultSettings

constexpr const char* LOG_FILE = "brivane.log";

// Writes text to standard output (flushed when it holds a line end) and, with log_on, appends the
// same text to the log by its own open, write and close.
void PrintAndLog(const std::string& text);
// Appends text to the log only, when log_on and add_info_in_log are both set.
void LogOnly(const std::string& text);
// Tells the console, the first time only, that the log cannot be written (err: the errno), as a '#'
// line, which GUIs ignore. The copy is lost; play goes on.
void ReportLogFailure(int err);

}  // namespace brivane
