// Settings of brivane.ini.
#pragma once

namespace brivane {

constexpr const char* VERSION = "4.69";

// Settings (brivane.ini); log_on and add_info_in_log live in output.h.
constexpr int MAX_TB_PATH = 199;
extern int hash_mb;         // "hash:", MB (16)
extern char tb_path[MAX_TB_PATH + 1];  // "TbPath:" directory list ("")
extern int resign_on;       // "resign:" (0)
extern int tb_cache_mb;     // "TBCacheSize:", MB (32)
extern int check_commands;  // "check:" (0)
extern int strong_value;    // "strong:" and "strong", 0..1000, read by nothing (0)
void SetStrongValue(int value);  // clamped to 0..1000, for the key and the command alike
extern int new_log_after_start;  // "new_log_after_start:" (0)

}  // namespace brivane
