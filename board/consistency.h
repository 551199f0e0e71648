// A debug check of a Table against its own mailbox: rebuilds the bitboards, the man count, the king
// squares and (optionally) the keys from Array alone and compares. Slow; for tests and debugging.
#pragma once

#include <string>

#include "board/table.h"

namespace brivane {

// Returns "" when every field agrees with Array, else a description of the first disagreement.
// With check_keys the three keys must also equal a full computation.
std::string CheckConsistency(const Table& pos, bool check_keys);

}  // namespace brivane
