// "evaltest" / "qevaltest": the evaluation symmetry test over a file of positions.
#pragma once

#include <string>

namespace brivane {

void TestEvaluate(const std::string& file, int static_mode);  // 1 static evaluation, 0 quiescence
int TestEvaluatePosition(const std::string& line, int static_mode);

}  // namespace brivane
