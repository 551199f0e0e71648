// The millisecond tick counter (wraps modulo 2^32, as the elapsed-time arithmetic expects).
#pragma once

#include <cstdint>

namespace brivane {

uint32_t GetTickCount();

}  // namespace brivane
