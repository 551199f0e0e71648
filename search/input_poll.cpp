#include "search/input_poll.h"

#include <cstdint>

#include "engine/console_input.h"
#include "engine/ticks.h"

namespace brivane {

namespace {

int calls_until_tick_look = 0;  // 0: look at once on the first call
uint32_t last_poll_tick = 0;
bool polled_once = false;

}  // namespace

int InputAvailable() {
  // A SIGIO notice, a word in the buffer or the end of input: worth a real look.
  if (InputMaybeWaiting()) return InputWaiting() ? 1 : 0;
  if (--calls_until_tick_look > 0) return 0;
  calls_until_tick_look = INPUT_POLL_CALLS;
  uint32_t now = GetTickCount();
  if (polled_once && now == last_poll_tick) return 0;
  polled_once = true;
  last_poll_tick = now;
  return InputWaiting() ? 1 : 0;
}

}  // namespace brivane
