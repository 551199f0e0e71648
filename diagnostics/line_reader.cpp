// The line reader of the test-file commands.
#include "diagnostics/line_reader.h"

#include "common/regular_file.h"

namespace brivane {

std::FILE* OpenTestFile(const std::string& name) { return OpenRegularFile(name.c_str(), "r"); }

// Characters past TEST_LINE_SIZE are read and dropped, so an over-long line never spills into the next.
// A carriage return just before the line feed is dropped as a text-mode read would (GetTextByte).
bool ReadTestLine(std::FILE* file, std::string& line) {
  line.clear();
  for (;;) {
    const int c = GetTextByte(file);
    if (c == EOF || c == 0xFF) return true;
    if (c == '\n') return false;
    if (line.size() < TEST_LINE_SIZE) line.push_back(static_cast<char>(c));
  }
}

}  // namespace brivane
