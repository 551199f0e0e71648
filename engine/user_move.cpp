/*
 * Matches the opponent's typed move against the game's list of legal moves, then plays it on the
 * game's position, move record and history. It then judges the new position through ClaimDraws
 * and, when play goes on and force mode is off, lets the engine reply. ClaimDraws checks in a
 * fixed order: no legal move gives the mate or stalemate result, a low material tally prints a
 * claim but play goes on, and a fifty-move or repetition claim ends the game.
 */
#include "engine/user_move.h"

#include "board/game_history.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "common/output.h"
#include "engine/config.h"
#include "engine/game.h"
#include "engine/game_record.h"

namespace brivane {

namespace {

bool HasLegalMove(const Table& pos) {
  MoveList legal;
  pos.GenLegalMoves(pos.side, &legal);
  return legal.count > 0;
}

// Mate or stalemate of pos's side to move: GUIs accept the standard result line.
void PrintNoMoveResult(const Table& pos) {
  // Side 0 is White, so a checked White side with no move means Black has mated.
  if (!pos.InCheck(pos.side)) {
    PrintAndLog("1/2-1/2 {Stalemate}\n");
  } else if (pos.side == 0) {
    PrintAndLog("0-1 {Black mates}\n");
  } else {
    PrintAndLog("1-0 {White mates}\n");
  }
}

}  // namespace

bool IsMoveShape(const std::string& word) {
  if (word.size() != 4 && word.size() != 5) return false;
  for (int i = 0; i < 4; i += 2)
    if (word[i] < 'a' || word[i] > 'h' || word[i + 1] < '1' || word[i + 1] > '8') return false;
  // The loop checks the square pair at offsets 0 and 2. A fifth character passes only when
  // PromotionFromLetter gives a nonzero piece for it.
  return word.size() == 4 || PromotionFromLetter(word[4], true) != 0;
}

int MaterialTally(const Table& pos) {
  int tally = 0;
  // Kings add nothing, so bare kings tally 0 and king with knight tallies 300; both fall under the
  // claim in ClaimDraws. King with a pawn tallies 500 and does not.
  for (int sq = A8; sq <= H1; ++sq) {
    switch (pos.Array[sq]) {
      case W_PAWN: case B_PAWN:
      case W_ROOK: case B_ROOK:
      case W_QUEEN: case B_QUEEN: tally += 500; break;
      case W_KNIGHT: case B_KNIGHT:
      case W_BISHOP: case B_BISHOP: tally += 300; break;
      default: break;
    }
  }
  return tally;
}

void UpdateFiftyCount(const Table& pos, int from, int to) {
  const int mover = pos.Array[from];
  // The target counts as a capture when it holds a man of either colour.
  const bool capture = (pos.Array[to] & (WHITE_BIT | BLACK_BIT)) != 0;
  if (mover == W_PAWN || mover == B_PAWN || capture)
    game.record.fifty_count = 0;
  else
    ++game.record.fifty_count;
}

Verdict ClaimDraws(const Table& pos, const char* fifty_line) {
  if (!HasLegalMove(pos)) {
    PrintNoMoveResult(pos);
    return Verdict::kNoMove;
  }
  // This claim is only printed: the checks go on and may still return kPlayOn.
  if (MaterialTally(pos) <= 300) PrintAndLog("1/2-1/2 {Draw by insufficient material}\n");
  // 100 plies are fifty moves by each side.
  if (game.record.fifty_count >= 100) {
    PrintAndLog(std::string(fifty_line) + "\n");
    return Verdict::kDrawClaimed;
  }
  if (game.history.IsThreefoldRepetition(pos, pos.side)) {
    PrintAndLog("1/2-1/2 {Draw by repetition}\n");
    return Verdict::kDrawClaimed;
  }
  return Verdict::kPlayOn;
}

bool ApplyUserMove(const std::string& word, SearchState& search) {
  if (word.size() != 4 && word.size() != 5) return false;
  const char from_name[3] = {word[0], word[1], '\0'};
  const char to_name[3] = {word[2], word[3], '\0'};
  const int from = SquareFromName(from_name);
  const int to = SquareFromName(to_name);
  if (from == NO_SQUARE || to == NO_SQUARE) return false;

  const bool white = game.position.side == 0;
  int promotion = word.size() == 5 ? PromotionFromLetter(word[4], white) : 0;

  const int index = game.legal_moves.Find(from, to);
  // Find gives 0 for no match, since the list is used from index 1.
  if (index == 0) return false;
  const Move* match = &game.legal_moves.moves[index];
  if (!(match->posInfo & (WHITE_BIT | BLACK_BIT)))
    promotion = match->posInfo;  // no promotion: a letter is ignored
  else if (promotion == 0)
    promotion = white ? W_QUEEN : B_QUEEN;  // a promotion typed without a (valid) letter becomes a queen

  // Must come before MakeMove, because it reads the mover and the target square on the board
  // before the move.
  UpdateFiftyCount(game.position, from, to);
  game.position.MakeMove(from, to, promotion);
  ++game.record.game_plies;
  game.record.AppendGameMove(from, to);
  // CountGameMove gets the mover's side, since the flip comes after it. The history is then pushed
  // with the side to move, which the repetition test compares.
  game.record.CountGameMove(game.position.side);
  game.position.side ^= 1;
  game.history.PushGameHistory(game.position, game.position.side);
  if (game.record.force_mode == 1) return true;

  // The engine is asked for a reply only when the game goes on. When Mashine_chod returns true,
  // the side is flipped once more.
  if (ClaimDraws(game.position, FIFTY_MOVES_CLAIM) == Verdict::kPlayOn && game.position.Mashine_chod(search))
    game.position.side ^= 1;
  return true;
}

}  // namespace brivane
