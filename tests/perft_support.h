// Helpers of the perft tests: recorded counts of the perft files and perfttest output parsed.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board_support.h"
#include "diagnostics/perft.h"
#include "search/search.h"
#include "support/engine_process.h"

namespace board_test {

using brivane_test::RunEngine;
using brivane_test::TempDir;

// A line of a perft file with its recorded counts (";D1 n ;D2 n ...").
struct Recorded {
  std::string line;
  std::map<int, uint64_t> counts;
};

inline std::vector<Recorded> ReadRecorded(const std::string& name) {
  std::vector<Recorded> out;
  std::ifstream in(std::string(BRIVANE_TEST_DATA) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 7) continue;
    Recorded r{line, {}};
    for (size_t at = line.find(";D"); at != std::string::npos; at = line.find(";D", at + 2)) {
      int depth = 0;
      unsigned long long count = 0;
      if (std::sscanf(line.c_str() + at, ";D%d %llu", &depth, &count) == 2) r.counts[depth] = count;
    }
    out.push_back(r);
  }
  return out;
}

struct ResultLine {
  int depth;
  uint64_t leaves, total, time;
  bool has_speed;
  uint64_t speed;
};

struct Block {
  std::string echo;
  std::vector<ResultLine> lines;
  bool closed = false;  // ended by the " " line
  std::string refusal;  // "Illegal position (...): not run" in place of the result lines
};

// One result line "d leaves  total  time: t" with " speed s" only after a time; false for any other text.
inline bool ParseResultLine(const std::string& line, ResultLine* r) {
  int depth = 0, used = 0;
  unsigned long long leaves = 0, total = 0, time = 0, speed = 0;
  if (std::sscanf(line.c_str(), "%d %llu  %llu  time: %llu%n", &depth, &leaves, &total, &time, &used) != 4)
    return false;
  std::string text = std::to_string(depth) + " " + std::to_string(leaves) + "  " + std::to_string(total) +
                     "  time: " + std::to_string(time);
  const bool has_speed = static_cast<size_t>(used) < line.size();
  if (has_speed) {
    if (std::sscanf(line.c_str() + used, " speed %llu", &speed) != 1) return false;
    text += " speed " + std::to_string(speed);
  }
  if (text != line) return false;
  *r = {depth, leaves, total, time, has_speed, speed};
  return true;
}

// Splits perfttest output into the echoed positions and their result lines; every line between
// "PerftTest: " and "Perft -  done" must be one of these.
inline std::vector<Block> ParsePerftTest(const std::string& out, const std::string& file, bool* well_formed) {
  std::vector<Block> blocks;
  std::istringstream in(out);
  std::string line;
  bool started = false, done = false;
  *well_formed = true;
  while (std::getline(in, line)) {
    if (!started) {
      started = line == "PerftTest: " + file;
      continue;
    }
    if (line == "Perft -  done") {
      done = true;
      break;
    }
    ResultLine result;
    if (!blocks.empty() && !blocks.back().closed && ParseResultLine(line, &result)) {
      blocks.back().lines.push_back(result);
    } else if (line == " " && !blocks.empty() && !blocks.back().closed) {
      blocks.back().closed = true;
    } else if (blocks.empty() || blocks.back().closed) {
      blocks.push_back({line, {}, false, ""});
    } else if (line.rfind("Illegal position (", 0) == 0 && blocks.back().lines.empty() &&
               blocks.back().refusal.empty()) {
      blocks.back().refusal = line;
    } else {
      *well_formed = false;
    }
  }
  if (!started || !done) *well_formed = false;
  return blocks;
}

// Runs "perfttest perft.txt" over content in dir and returns all the engine printed.
inline std::string RunPerftTest(TempDir& dir, const std::string& content, int timeout_ms = 120000) {
  dir.Write("perft.txt", content);
  return RunEngine(dir.path(), "perfttest perft.txt\nquit\n", timeout_ms);
}

}  // namespace board_test
