#include "search/search.h"

#include <string>

#include "board/attacks_inline.h"
#include "board/game_history.h"
#include "board/make_move.h"
#include "board/make_move_inline.h"
#include "board/notation.h"
#include "common/output.h"
#include "common/ticks.h"
#include "search/hash_table.h"
#include "search/input_poll.h"
#include "search/move_ordering.h"
#include "search/pawn_hash.h"
#include "search/tablebase_registry.h"

namespace brivane {

namespace {

// --- common steps

// The budget is spent; the subtraction wraps like the tick counter.
inline bool BudgetSpent(const SearchState& s) { return GetTickCount() - s.time_begin >= s.time_for_analyze; }

// Reading the tick counter costs about a tenth of a node, so inside the tree a reading that found
// time left stands for the next CLOCK_READ_INTERVAL nodes (a few hundredths of a millisecond). A new
// budget or start, or a node counter set back, makes the next test read again.
constexpr uint64_t CLOCK_READ_INTERVAL = 64;

__attribute__((noinline)) bool ReadTreeClock(SearchState& s) {
  if (BudgetSpent(s)) return true;
  s.clock_read_valid = true;
  s.clock_read_node = s.TotalNodes;
  s.clock_read_begin = s.time_begin;
  s.clock_read_budget = s.time_for_analyze;
  return false;
}

// The clock test inside the tree: skipped at node counts that are multiples of 2048.
inline bool TreeClockSpent(SearchState& s) {
  if ((s.TotalNodes & CLOCK_SKIP_MASK) == 0) return false;
  if (s.clock_read_valid && s.TotalNodes - s.clock_read_node < CLOCK_READ_INTERVAL &&
      s.time_begin == s.clock_read_begin && s.time_for_analyze == s.clock_read_budget)
    return false;
  return ReadTreeClock(s);
}

// Stop test of a full node and of the node after a null move: 1 when the node must return alpha.
inline bool StopTest(SearchState& s) {
  if (!s.search_polls_enabled) return s.stop_search == 1;
  if (s.stop_search != 1 && InputAvailable(s.input_poll)) s.stop_search = 1;
  if (s.stop_search == 1) return true;
  if (TreeClockSpent(s)) {
    s.stop_search = 1;
    return true;
  }
  return false;
}

inline void EmptyLine(SearchState& s, int p) { s.length_vetka[p] = p; }

inline void RaiseLine(SearchState& s, int p, const Move& m) {
  s.vetka[p][p] = m;
  for (int k = p + 1; k < s.length_vetka[p + 1]; ++k) s.vetka[p][k] = s.vetka[p + 1][k];
  s.length_vetka[p] = s.length_vetka[p + 1];
}

inline bool SameMove(const Move& a, const Move& b) {
  return a.posFrom == b.posFrom && a.posTo == b.posTo && a.posInfo == b.posInfo;
}

// Follow step: while the leftmost path still holds the previous iteration's line, its move at this
// ply goes first (after a hash move).
inline void FollowStep(SearchState& s, MoveList* list) {
  if (!s.follow_pv) return;
  s.follow_pv = 0;
  const Move& pv = s.vetka[0][s.ply];
  for (int i = 1; i <= list->count; ++i)
    if (SameMove(list->moves[i], pv)) {
      list->score[i] = PV_MOVE_SCORE;
      s.follow_pv = 1;
      return;
    }
}

// Starts the loads that the child after m will need: its table slot, and its pawn entry when m
// changes the pawns. The keys are those of a plain move or capture (a promotion's new man
// included); after castling or en passant the guess misses, which costs only the load.
__attribute__((always_inline)) inline void PrefetchChild(const Table& pos, const Move& m) {
  const int piece = pos.Array[m.posFrom];
  const int victim = pos.Array[m.posTo];
  const int row = ManRow(piece);
  const int new_row = m.posInfo != 0 ? ManRow(m.posInfo) : row;
  uint32_t index = pos.hash_index ^ static_cast<uint32_t>(zobrist_pair[row][m.posFrom] >> 32) ^
                   static_cast<uint32_t>(zobrist_pair[new_row][m.posTo] >> 32);
  if (victim != EMPTY) index ^= static_cast<uint32_t>(zobrist_pair[ManRow(victim)][m.posTo] >> 32);
  __builtin_prefetch(&tt.hash_table[HashSlotIndex(index)]);

  constexpr int PAWN_KIND_BITS = (W_PAWN | B_PAWN) & 0xFFF;
  if (((piece | victim) & PAWN_KIND_BITS) == 0) return;
  uint32_t key = pos.pawn_key;
  if (piece & PAWN_KIND_BITS) {
    const int colour = piece & WHITE_BIT ? 0 : 1;
    key ^= zobrist_pawn[colour][m.posFrom];
    if (m.posInfo == 0) key ^= zobrist_pawn[colour][m.posTo];
  }
  if (victim & PAWN_KIND_BITS) key ^= zobrist_pawn[victim & WHITE_BIT ? 0 : 1][m.posTo];
  // The part the evaluation reads (its first 132 bytes) lies within these three cache lines.
  const char* entry = reinterpret_cast<const char*>(&pawn_table[PawnSlot(key)]);
  __builtin_prefetch(entry);
  __builtin_prefetch(entry + 64);
  __builtin_prefetch(entry + 128);
}

// Makes m for the side to move; when it leaves that side's own king attacked, takes it back and
// returns false.
inline bool MakeLegal(Table* pos, const Move& m, UndoInfo* undo) {
  make_unmake::Make<true>(*pos, m.posFrom, m.posTo, m.posInfo, undo);
  if (!attack_tests::InCheck(*pos, pos->side)) return true;
  make_unmake::Unmake(*pos, undo);
  return false;
}

// A node's moves in TakeNextMove's order, taken one ahead: when a move is handed out, the one after
// it is taken at once and its child's loads are started, so that they arrive while the move before
// it is searched (a table miss costs about as much as a node). TakeNextMove picks the same move
// whenever it is called, as the scores do not change during the loop; in a node cut off by its
// first move, the second move's loads are wasted.
class MoveQueue {
 public:
  MoveQueue(Table* pos, MoveList* list) : pos_(pos), list_(list) { held_ = Take(&next_); }
  // The next legal move, made on the node's Table with *undo filled; false when none is left.
  bool NextLegal(Move* m, UndoInfo* undo) {
    while (held_) {
      *m = next_;
      held_ = Take(&next_);
      if (MakeLegal(pos_, *m, undo)) return true;
    }
    return false;
  }

 private:
  bool Take(Move* m) {
    if (list_->count == 0) return false;
    *m = TakeNextMove(list_);
    PrefetchChild(*pos_, *m);
    return true;
  }
  Table* pos_;
  MoveList* list_;
  Move next_ = NO_MOVE;
  bool held_ = false;
};

// What a node not in check generates; a node in check generates its evasions.
enum class Generation { kAllMoves, kCaptures };

// Fills the node's own list. Captures are the quiescence search's: captures, en-passant captures and
// promotions.
inline void Generate(Table* pos, MoveList* list, bool in_check, Generation not_in_check) {
  if (in_check)
    pos->GenEvasions(pos->side, list);
  else if (not_in_check == Generation::kCaptures)
    pos->GenCaptures(pos->side, list);
  else
    pos->GenMoves(pos->side, list);
}

// The value of a node whose side has no legal move: mated, or stalemate.
inline int NoMoveScore(const SearchState& s, bool in_check) { return in_check ? s.ply - MATE_SCORE : DRAW_SCORE; }

// Static pruning: a quiet position this far above beta near the leaves is not searched. Only from
// the third iteration on, so that the first iterations see every move.
inline bool StaticPruningApplies(const SearchState& s, const Table* pos, int depth, int beta, bool in_check) {
  if (s.search_depth < STATIC_PRUNING_MIN_ITERATION || depth > STATIC_PRUNING_MAX_DEPTH || in_check ||
      pos->last_capture != 0)
    return false;
  return pos->Evaluate() - STATIC_PRUNING_MARGIN >= beta;
}

// Null-move condition. The evaluation is needed only from NULL_MOVE_EVAL_DEPTH on, where static
// pruning never evaluates, so a node evaluates at most once.
inline bool NullMoveAllowed(const Table* pos, int depth, int beta, bool in_check) {
  if (pos->last_capture != 0 || in_check || beta >= NULL_MOVE_BETA_LIMIT) return false;
  if (pos->NonPawnCount(pos->side) < 2) return false;
  if (depth < NULL_MOVE_EVAL_DEPTH) return true;
  return pos->Evaluate() >= beta;
}

// The promotion error dump's search lines: where in the search the bad move came from.
void DumpSearchState(const SearchState& s, bool white_pawn) {
  PrintAndLog("TotalNodes =  " + std::to_string(s.TotalNodes) + "\n");
  if (!white_pawn) return;
  PrintAndLog("ply =  " + std::to_string(s.ply) + "\n");
  int row = s.ply >= 0 && s.ply < MAX_PLY ? s.ply : 0;
  PrintAndLog("length_vetka[ply] =  " + std::to_string(s.length_vetka[row]) + "\n");
  int n = s.length_vetka[row];
  if (n > MAX_PLY) n = MAX_PLY;
  std::string line;
  for (int i = 0; i < n; ++i) line += MoveText(s.vetka[i][i].posFrom, s.vetka[i][i].posTo, s.vetka[i][i].posInfo);
  PrintAndLog(line + "\n");
}

}  // namespace

void InitSearch(const SearchState& s) {
  promotion_dump_search_state = [&s](bool white_pawn) { DumpSearchState(s, white_pawn); };
}

void ClearPV(SearchState& s) {
  for (auto& row : s.vetka)
    for (auto& m : row) m = NO_MOVE;
}

int RootSearch(SearchState& s, Table* pos, int depth, int alpha, int beta, MoveList* list) {
  ++s.TotalNodes;
  if (BudgetSpent(s)) {
    s.stop_search = 1;
    return alpha;
  }
  EmptyLine(s, s.ply);  // no line until a root move raises alpha
  bool in_check = pos->InCheck(pos->side);
  int legal = 0;
  for (int j = 1; j <= list->count; ++j) {
    const Move& m = list->moves[j];
    if (BudgetSpent(s)) {
      s.stop_search = 1;
      return alpha;
    }
    Table copy = *pos;
    copy.MakeMove(m.posFrom, m.posTo, m.posInfo);
    if (s.game_history && s.game_history->IsRepetition(pos->side ^ 1, copy.Array)) {
      s.root_scores[j] = 0;
      ++legal;
      if (alpha < 0) {  // no beta test: a repetition only ever lifts alpha to the draw
        s.vetka[s.ply][s.ply] = m;
        s.length_vetka[s.ply] = s.ply + 1;
        alpha = 0;
      }
      continue;
    }
    if (copy.InCheck(copy.side)) {
      PrintAndLog("Eto kogda-nibud rabotaet?\n");
      s.root_scores[j] = ILLEGAL_ROOT_SCORE;
      continue;
    }
    ++s.ply;
    ++legal;
    copy.side ^= 1;
    // At depth 1 a checking move is searched as a full node rather than dropped into quiescence.
    int child_depth = depth == 1 && copy.InCheck(copy.side) ? 1 : depth - 1;
    int v = -AlphaBeta(s, &copy, child_depth, -beta, -alpha);
    s.root_scores[j] = v;
    --s.ply;
    if (v > alpha) {
      s.history.history_alpha[m.posFrom][m.posTo] += 3 * depth;
      if (v >= beta) {
        s.history.history_cut[m.posFrom][m.posTo] -= 3 * depth;
        return beta;
      }
      alpha = v;
      RaiseLine(s, s.ply, m);
    }
  }
  if (legal == 0) return NoMoveScore(s, in_check);
  return alpha;
}

namespace {

// The full node (AlphaBeta) and the node after a null move are one. The node after a null move is
// the full node without the repetition test, the transposition table, the tablebases, static
// pruning and a null move of its own, and it stores nothing.
enum class NodeKind { kFull, kAfterNullMove };

// Whether the side to move is in check, when the caller has asked already: a parent tests each
// move for check (for the extension), and a node at the horizon tests before it hands over to the
// quiescence search, so the child need not ask the same position again. CHECK_UNKNOWN: not asked.
constexpr int CHECK_UNKNOWN = -1;
inline bool InCheckKnown(const Table* pos, int known) { return known >= 0 ? known != 0 : attack_tests::InCheck(*pos, pos->side); }

int QuiesceNode(SearchState& s, Table* pos, int alpha, int beta, int known_check);

template <NodeKind kind>
int SearchNode(SearchState& s, Table* pos, int depth, int alpha, int beta, int known_check) {
  constexpr bool full = kind == NodeKind::kFull;

  // Entry: an empty line; a repetition of a game position near the root is a draw; past the ply
  // limit, and at the horizon unless in check, the quiescence search takes over.
  EmptyLine(s, s.ply);
  if (full && s.ply <= 2 && s.game_history && s.game_history->IsRepetition(pos->side, pos->Array))
    return DRAW_SCORE;
  if (s.ply >= PLY_LIMIT) return QuiesceNode(s, pos, alpha, beta, known_check);
  if (depth <= 0) {
    if (!InCheckKnown(pos, known_check)) return QuiesceNode(s, pos, alpha, beta, 0);
    known_check = 1;
  }

  // The node counts from here. It may end at once: answered by the transposition table, stopped by
  // the clock or waiting input, or valued by the tablebases.
  ++s.TotalNodes;
  int use_hash_move = 0;
  if constexpr (full) {
    int hash_score;
    if (ProbeHash(*pos, depth, alpha, beta, &hash_score, &use_hash_move)) return hash_score;
  }
  if (StopTest(s)) return alpha;
  if constexpr (full) {
    int value;
    if (tb_men > 0 && pos->Kol_figur <= 5 && TbProbePosition(pos, &value)) return value;
  }
  // Asked only now, since most nodes end before; a node at the horizon is here only in check.
  const bool in_check = InCheckKnown(pos, known_check);

  // Static pruning, then the null move: the side to move passes, and a reduced search that still
  // reaches beta ends the node.
  if constexpr (full) {
    if (StaticPruningApplies(s, pos, depth, beta, in_check)) return beta;
    if (NullMoveAllowed(pos, depth, beta, in_check)) {
      pos->side ^= 1;
      const int v =
          -SearchNode<NodeKind::kAfterNullMove>(s, pos, depth - NULL_MOVE_REDUCTION, -beta, -beta + 1, CHECK_UNKNOWN);
      pos->side ^= 1;
      if (v >= beta) return beta;
    }
  }

  // The moves: the hash move first, then the previous iteration's line, then the ordering scores.
  MoveList list;
  Generate(pos, &list, in_check, Generation::kAllMoves);
  if (full && use_hash_move) {
    int from, to, info;
    ReadHashMove(*pos, &from, &to, &info);
    pos->OrderMovesHash(&list, s.history, from, to, info);
  } else {
    pos->OrderMoves(&list, s.history);
  }
  FollowStep(s, &list);

  // Each legal move, a checking move searched at the node's own depth. A stopped child's value means
  // nothing, so the node gives up at once; a cutoff returns the child's value.
  int legal = 0;
  bool raised = false;
  Move best = NO_MOVE;
  UndoInfo undo{};
  MoveQueue queue(pos, &list);
  Move m;
  while (queue.NextLegal(&m, &undo)) {
    ++legal;
    ++s.ply;
    pos->side ^= 1;
    const int gives_check = attack_tests::InCheck(*pos, pos->side) ? 1 : 0;
    const int v =
        -SearchNode<NodeKind::kFull>(s, pos, gives_check ? depth : depth - 1, -beta, -alpha, gives_check);
    make_unmake::Unmake(*pos, &undo);
    pos->side ^= 1;
    --s.ply;
    if (s.stop_search != 0) return alpha;
    if (v > alpha) {
      s.history.history_alpha[m.posFrom][m.posTo] += depth;
      if (v >= beta) {
        s.history.history_cut[m.posFrom][m.posTo] -= depth;
        if (full) StoreHash(*pos, depth, HASH_LOWER, v, &m);
        return v;
      }
      alpha = v;
      RaiseLine(s, s.ply, m);
      best = m;
      raised = true;
    }
  }

  // Mate or stalemate is not stored; otherwise the value is exact when a move raised alpha, else an
  // upper bound.
  if (legal == 0) return NoMoveScore(s, in_check);
  if constexpr (full) {
    if (raised)
      StoreHash(*pos, depth, HASH_EXACT, alpha, &best);
    else
      StoreHash(*pos, depth, HASH_UPPER, alpha, nullptr);
  }
  return alpha;
}

}  // namespace

int AlphaBeta(SearchState& s, Table* pos, int depth, int alpha, int beta) {
  return SearchNode<NodeKind::kFull>(s, pos, depth, alpha, beta, CHECK_UNKNOWN);
}

int Quiesce(SearchState& s, Table* pos, int alpha, int beta) {
  return QuiesceNode(s, pos, alpha, beta, CHECK_UNKNOWN);
}

namespace {

int QuiesceNode(SearchState& s, Table* pos, int alpha, int beta, int known_check) {
  ++s.TotalNodes;
  if (s.search_polls_enabled && TreeClockSpent(s)) {
    s.stop_search = 1;
    return alpha;
  }

  // Stand pat, also in check.
  int stand = pos->Evaluate();
  if (stand > alpha) {
    if (stand >= beta) return stand;
    alpha = stand;
  }
  const bool in_check = InCheckKnown(pos, known_check);
  int hash_score;
  if (ProbeHashQuiesce(*pos, alpha, beta, &hash_score)) return hash_score;

  // Captures and promotions, or every evasion in check; no hash move.
  MoveList list;
  Generate(pos, &list, in_check, Generation::kCaptures);
  pos->OrderMoves(&list, s.history);
  FollowStep(s, &list);

  int legal = 0;
  UndoInfo undo{};
  MoveQueue queue(pos, &list);
  Move m;
  while (queue.NextLegal(&m, &undo)) {
    ++legal;
    ++s.ply;
    if (s.ply >= PLY_LIMIT) {
      // No room for a child: the value after the move, from the mover's side.
      const int v = pos->Evaluate();
      make_unmake::Unmake(*pos, &undo);
      --s.ply;
      return v;
    }
    EmptyLine(s, s.ply);
    pos->side ^= 1;
    const int v = -QuiesceNode(s, pos, -beta, -alpha, CHECK_UNKNOWN);
    make_unmake::Unmake(*pos, &undo);
    pos->side ^= 1;
    --s.ply;
    if (v > alpha) {
      if (v >= beta) return beta;
      alpha = v;
      RaiseLine(s, s.ply, m);
    }
  }
  if (legal == 0 && in_check) return s.ply - MATE_SCORE;
  return alpha;
}

}  // namespace

}  // namespace brivane
