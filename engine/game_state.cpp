#include "engine/game_state.h"



namespace brivane {

int hash_mb = 16;
char tb_path[MAX_TB_PATH + 1] = "";
int resign_on = 0;
int tb_cache_mb = 32;
int check_commands = 0;
int strong_value = 0;
int new_log_after_start = 0;

void SetStrongValue(int value) { strong_value = value < 0 ? 0 : value > 1000 ? 1000 : value; }

}  // namespace brivane
