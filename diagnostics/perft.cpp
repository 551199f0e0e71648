// Placeholder until perft is written.
#include "diagnostics/perft.h"

namespace brivane {

uint32_t perft_time_begin = 0;

void Perft(Table*, int) {}
void PerftRun(Table*, int) {}
void PerftPosition(const std::string&) {}
void PerftTest(const std::string&) {}
void PerftCommand(Table*) {}

}  // namespace brivane
