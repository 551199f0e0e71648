// Placeholder until the transposition table is written.
#include "search/hash_table.h"

namespace brivane {

HashEntry* hash_table = nullptr;
uint32_t hash_entries = 0;
int hash_bytes = 0;
int hash_mb_used = 0;
char hash_age = '1';

void InitHash() {}
void ClearHash() {}
void FreeHash() {}
void FlipHashAge() { hash_age = hash_age == '1' ? '0' : '1'; }

}  // namespace brivane
