// Placeholder until the input test is written.
#include "search/input_test.h"

#include "engine/console_input.h"

namespace brivane {

int InputAvailable() { return InputWaiting() ? 1 : 0; }

}  // namespace brivane
