#include "engine/game_state.h"



namespace brivane {

// Zero (and empty) until SetDefaultSettings gives them the start values of the key table.
int hash_mb;
char tb_path[MAX_TB_PATH + 1];
int resign_on;
int tb_cache_mb;
int check_commands;
int strong_value;
int new_log_after_start;

void SetStrongValue(int value) { strong_value = value < 0 ? 0 : value > 1000 ? 1000 : value; }

}  // namespace brivane
