// Placeholder until the evaluation symmetry test is written.
#include "diagnostics/eval_test.h"

namespace brivane {

void TestEvaluate(const std::string&, int) {}
int TestEvaluatePosition(const std::string&, int) { return 1; }

}  // namespace brivane
