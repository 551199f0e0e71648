// Placeholder until the pawn cache is written.
#include "search/pawn_hash.h"

#include "board/table.h"

namespace brivane {

PawnEntry* pawn_table = nullptr;
uint32_t pawn_entries = 0;
uint32_t pawn_table_bytes = 0;

void InitPawnHash() {}
const PawnEntry* Table::ProbePawnHash() const { return nullptr; }

}  // namespace brivane
