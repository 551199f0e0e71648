// Placeholder until the line reader is written.
#include "diagnostics/test_line.h"

namespace brivane {

bool ReadTestLine(std::FILE*, std::string& line) {
  line.clear();
  return true;
}

}  // namespace brivane
