// The search's test whether a command is waiting on standard input.
#pragma once

#include <cstdint>

namespace brivane {

// The periodic poll's counters; each search state keeps its own.
struct InputPoll {
  int calls_until_tick_look = 0;  // 0: look at once on the first call
  uint32_t last_poll_tick = 0;
  bool polled_once = false;
};

// Not 0 when a word is waiting (in the pipe or terminal, or already in the program's input buffer) or
// input has ended. Never blocks and never consumes. Cheap enough for every search node: a flag test,
// and a real poll only after a SIGIO notice, when the buffer holds a word, or about once a millisecond
// (for descriptors that send no SIGIO).
int InputAvailable(InputPoll& poll);

// Calls between two looks at the tick counter for the periodic poll.
constexpr int INPUT_POLL_CALLS = 256;

}  // namespace brivane
