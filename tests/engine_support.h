// Helpers of the end-to-end driver tests: a started engine with its start-up output read, and a
// request/answer exchange that uses "protover" as the barrier.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/engine_process.h"
#include "support/text_lines.h"

namespace brivane_test {

constexpr const char* kBarrier = "feature done=1";

// Sends text followed by "protover 2" and returns the lines printed before the feature lines.
inline std::vector<std::string> Exchange(EngineProcess& engine, const std::string& text, int timeout_ms = 20000) {
  engine.Send(text + "\nprotover 2\n");
  std::vector<std::string> out;
  std::string line;
  while (engine.ReadLine(line, timeout_ms)) {
    if (line == kBarrier) {
      while (!out.empty() && out.back().rfind("feature ", 0) == 0) out.pop_back();
      return out;
    }
    out.push_back(line);
  }
  ADD_FAILURE() << "no answer to the barrier after: " << text;
  return out;
}

// Sends the words and reads up to the line that ends the engine's move (as ends says), then whatever
// follows it up to a barrier (the claims). Nothing is sent while the engine thinks, so only the depth
// limit ends the search.
inline std::vector<std::string> PlayToTheMove(EngineProcess& engine, const std::string& words,
                                              bool (*ends)(const std::string&)) {
  engine.Send(words + "\n");
  std::vector<std::string> out;
  std::string line;
  while (engine.ReadLine(line, 30000)) {
    out.push_back(line);
    if (ends(line)) break;
  }
  EXPECT_FALSE(out.empty() || !ends(out.back())) << "no move after: " << words;
  for (const auto& l : Exchange(engine, "")) out.push_back(l);
  return out;
}

// Reads the start-up output (banner and messages) up to the barrier.
inline std::vector<std::string> StartUp(EngineProcess& engine) { return Exchange(engine, ""); }

// Lines of the engine's own move ("move " ...) and the draw claims, without thinking lines.
inline std::vector<std::string> MovesAndClaims(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind("move ", 0) == 0 || l.rfind("1/2-1/2", 0) == 0 || l == "resign") out.push_back(l);
  return out;
}

// Runs a fresh engine in a directory holding files (name, content), feeds it the lines of input,
// ends its input and returns everything it printed, line by line. Waiting input stops a search, so
// every search here ends at once: use it for what does not depend on the search.
inline std::vector<std::string> RunSession(const std::string& input,
                                           const std::vector<std::pair<std::string, std::string>>& files = {}) {
  TempDir dir;
  for (const auto& f : files) dir.Write(f.first, f.second);
  EngineProcess engine(dir.path());
  engine.Send(input + "\n");
  engine.CloseInput();
  const std::vector<std::string> lines = SplitLines(engine.ReadAll(60000));
  EXPECT_EQ(engine.Wait(60000), 0) << input;
  return lines;
}

}  // namespace brivane_test
