// Settings of brivane.ini and the game record and clock state of the command loop. A leaf like
// output.h: the book, the search and the diagnostics read these without depending on the driver.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace brivane {

constexpr const char* VERSION = "4.69";

// Settings (brivane.ini); log_on and add_info_in_log live in output.h. Their keys and start values are
// the key table of engine/config.cpp, which SetDefaultSettings applies.
constexpr int MAX_TB_PATH = 199;
extern int hash_mb;         // "hash:", MB
extern char tb_path[MAX_TB_PATH + 1];  // "TbPath:" directory list
extern int resign_on;       // "resign:"
extern int tb_cache_mb;     // "TBCacheSize:", MB
extern int check_commands;  // "check:"
extern int strong_value;    // "strong:" and "strong", 0..1000, read by nothing
void SetStrongValue(int value);  // clamped to 0..1000, for the key and the command alike
extern int new_log_after_start;  // "new_log_after_start:"

// Game record and clock state.
extern char game_moves[GAME_MOVES_SIZE];  // concatenated four-character moves, zero-terminated
extern int game_plies;          // plies counted for the book lookup
extern int fifty_count;         // plies since the last pawn move or capture
extern int force_mode;          // 1: typed moves get no reply
extern int all_moves_game;      // moves per time-control period, 0 for the whole game (40)
extern int make_moves_game;     // engine moves made in the current period
extern int Time;                // own clock, centiseconds (30000)
extern int time_plus;           // increment per move, seconds
extern int st_mode;             // 1: fixed time per move
extern int st_time;             // fixed time per move, centiseconds
extern int max_depth;           // largest iteration depth (70)
extern int opp_time;            // opponent's clock, centiseconds (only logged)
extern int hint_ready;          // 1: hint_move holds a hint
extern Move hint_move;
extern int64_t time_left_expected;  // own clock in ms expected after the last searched move
extern int root_side;           // side the engine last started a move for (chooses the book)

// Appends a four-character move to game_moves; a record that is full takes no further moves.
void AppendGameMove(int from, int to);

}  // namespace brivane
