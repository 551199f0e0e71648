#include "search/input_poll.h"

#include <cstdint>

#include "common/console_input.h"
#include "common/ticks.h"

namespace brivane {

int InputAvailable(InputPoll& poll) {
  // A SIGIO notice, a word in the buffer or the end of input: worth a real look.
  if (InputMaybeWaiting()) return InputWaiting() ? 1 : 0;
  if (--poll.calls_until_tick_look > 0) return 0;
  poll.calls_until_tick_look = INPUT_POLL_CALLS;
  uint32_t now = GetTickCount();
  if (poll.polled_once && now == poll.last_poll_tick) return 0;
  poll.polled_once = true;
  poll.last_poll_tick = now;
  return InputWaiting() ? 1 : 0;
}

}  // namespace brivane
