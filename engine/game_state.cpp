#include "engine/game_state.h"

#include <climits>
#include <cstring>


namespace brivane {

int hash_mb = 16;
char tb_path[MAX_TB_PATH + 1] = "";
int resign_on = 0;
int tb_cache_mb = 32;
int check_commands = 0;
int strong_value = 0;
int new_log_after_start = 0;

char game_moves[GAME_MOVES_SIZE] = "";
int game_plies = 0;
int fifty_count = 0;
int force_mode = 0;
int all_moves_game = 40;
int make_moves_game = 0;
int game_move_number = 1;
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

void CountGameMove(int mover) {
  if (mover != 0 && game_move_number < INT_MAX) ++game_move_number;
}

int PeriodMovesMade() { return all_moves_game > 0 ? (game_move_number - 1) % all_moves_game : 0; }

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
