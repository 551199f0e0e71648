// The search's test whether a command is waiting on standard input.
#pragma once

namespace brivane {

// Not 0 when input is waiting (or input has ended). Cheap enough for every search node: the real
// test runs only after a SIGIO notice, when the input buffer holds a word, or about once a millisecond.
int InputAvailable();

}  // namespace brivane
