// Placeholder until the EPD test is written.
#include "diagnostics/epd_test.h"

namespace brivane {

void EpdTest(int, const std::string&) {}

}  // namespace brivane
