#include "engine/game_state.h"

#include <cstring>


namespace brivane {

// Zero (and empty) until SetDefaultSettings gives them the start values of the key table.
int hash_mb;
char tb_path[MAX_TB_PATH + 1];
int resign_on;
int tb_cache_mb;
int check_commands;
int strong_value;
int new_log_after_start;

char game_moves[GAME_MOVES_SIZE] = "";
int game_plies = 0;
int fifty_count = 0;
int force_mode = 0;
int all_moves_game = 40;
int make_moves_game = 0;
int Time = 30000;
int time_plus = 0;
int st_mode = 0;
int st_time = 0;
int max_depth = 70;
int opp_time = 0;
int hint_ready = 0;
Move hint_move = NO_MOVE;
int64_t time_left_expected = 0;
int root_side = 0;

void SetStrongValue(int value) { strong_value = value < 0 ? 0 : value > 1000 ? 1000 : value; }

void AppendGameMove(int from, int to) {
  std::size_t len = std::strlen(game_moves);
  if (len + 4 >= GAME_MOVES_SIZE) return;
  // Square names written directly (this file stays a leaf): file letter, then rank digit.
  const int squares[2] = {from, to};
  for (int k = 0; k < 2; ++k) {
    game_moves[len + 2 * k] = static_cast<char>('a' + squares[k] % 10 - 1);
    game_moves[len + 2 * k + 1] = static_cast<char>('0' + 10 - squares[k] / 10);
  }
  game_moves[len + 4] = '\0';
}

}  // namespace brivane
