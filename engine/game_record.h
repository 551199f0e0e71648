// The game as the driver keeps it: the record of moves the book is keyed on, the counters of the
// claims and of the clock, the hint and the book state. One value, so that "analyze", a search that
// is no move of the game, puts everything back with one copy.
#pragma once

#include <cstdint>

#include "board/types.h"

namespace brivane {

struct GameRecord {
  char game_moves[GAME_MOVES_SIZE];  // the opponent's and the book's moves, four characters each
  int game_plies;          // plies counted for the book lookup
  int fifty_count;         // plies since the last pawn move or capture
  int force_mode;          // 1: typed moves get no reply
  int all_moves_game;      // moves per time-control period, 0 for the whole game
  int make_moves_game;     // moves of the side to move made in the current period
  int game_move_number;    // the move number as the GUI counts it: 1 at the start or a set-up
  int Time;                // own clock, centiseconds
  int time_plus;           // increment per move, seconds
  int st_mode;             // 1: fixed time per move
  int st_time;             // fixed time per move, centiseconds
  int max_depth;           // largest iteration depth
  int opp_time;            // opponent's clock, centiseconds (only logged)
  int hint_ready;          // 1: hint_move holds a hint
  Move hint_move;
  int64_t time_left_expected;  // own clock in ms expected after the last searched move
  // The GUI's charge per move beyond the engine's own measure, and whether the last searched move left
  // a time_left_expected to measure it against.
  int64_t lag_estimate_ms;
  bool lag_measurable;
  int root_side;           // side the engine last started a move for (chooses the book)
  int out_of_book;         // 1: the book is no longer consulted
  // Own clock (centiseconds) when the engine's last move of this game began, -1 before it, the side
  // it moved for, and whether a "time" came since: the clock now then tells whether a new period
  // refilled it.
  int clock_before_last_move;
  int clock_side;
  bool clock_given_since_move;

  // Appends a four-character move to game_moves; a record that is full takes no further moves.
  void AppendGameMove(int from, int to);
  // After a move of the game by mover (0 White, 1 Black): a Black move ends a move number.
  void CountGameMove(int mover);
  // The moves the side to move has made in the current period, as the GUI counts them: by the move
  // number, as xboard does, so that a set-up with Black to move, whose first move is Black's half of
  // move 1, refills White's clock one of White's moves earlier. cutechess counts each side's own moves
  // instead; where the move number says a new period has begun but the clock given since the engine's
  // last move was not refilled (it rose by no more than the increment), this is the old period's last.
  int PeriodMovesMade(int side) const;
  // Called as the engine starts a move for side: its clock then is what the next move's clock is
  // measured against.
  void NoteClockAtEngineMove(int side);
};

// The record at start-up; "new" restores the game and clock part of it.
constexpr GameRecord START_RECORD = {
    "", 0, 0, 0, 40, 0, 1, 30000, 0, 0, 0, 70, 0, 0, NO_MOVE, 0, 0, false, 0, 0, -1, 0, false};

}  // namespace brivane
