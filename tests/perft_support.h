// Helpers of the perft tests: recorded counts of the perft files, perfttest output parsed, and a
// run of Perft in-process.
#pragma once

#include <fstream>
#include <map>
#include <regex>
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
  const std::regex depth_re(";D(\\d+) (\\d+)");
  while (std::getline(in, line)) {
    if (line.size() < 7) continue;
    Recorded r{line, {}};
    for (std::sregex_iterator it(line.begin(), line.end(), depth_re), end; it != end; ++it)
      r.counts[std::stoi((*it)[1])] = std::stoull((*it)[2]);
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
};

// Splits perfttest output into the echoed positions and their result lines; every line between
// "PerftTest: " and "Perft -  done" must be one of these.
inline std::vector<Block> ParsePerftTest(const std::string& out, const std::string& file, bool* well_formed) {
  std::vector<Block> blocks;
  std::istringstream in(out);
  std::string line;
  const std::regex result_re("(\\d+) (\\d+)  (\\d+)  time: (\\d+)( speed (\\d+))?");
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
    std::smatch m;
    if (!blocks.empty() && !blocks.back().closed && std::regex_match(line, m, result_re)) {
      blocks.back().lines.push_back({std::stoi(m[1]), std::stoull(m[2]), std::stoull(m[3]), std::stoull(m[4]),
                                     m[5].matched, m[5].matched ? std::stoull(m[6]) : 0});
    } else if (line == " " && !blocks.empty() && !blocks.back().closed) {
      blocks.back().closed = true;
    } else if (blocks.empty() || blocks.back().closed) {
      blocks.push_back({line, {}, false});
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

inline uint64_t RunPerft(Table& t, int depth) {
  TotalNodes = 0;
  Perft(&t, depth);
  return TotalNodes;
}

}  // namespace board_test
