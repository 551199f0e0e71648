// "epdtest" / "test": searches every position of an EPD file and checks the "bm" solutions.
#pragma once

#include <string>

namespace brivane {

void EpdTest(int seconds, const std::string& file);

}  // namespace brivane
