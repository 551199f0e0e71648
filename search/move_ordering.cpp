#include "search/move_ordering.h"

#include <cstdint>

#include "board/pieces.h"

#include "board/table.h"

namespace brivane {

// Rows by attacker (king, queen, rook, knight, bishop, pawn), columns by victim in the same order.
// Knight takes bishop (26) is the one place where a bishop victim scores apart from a knight.
const int mvv_lva[36] = {
    6, 12, 18, 24, 24, 36,  //
    5, 11, 17, 23, 23, 35,  //
    4, 10, 16, 22, 22, 34,  //
    2, 8,  14, 20, 26, 32,  //
    2, 8,  14, 20, 20, 32,  //
    1, 7,  13, 19, 19, 31,
};

// Queen takes pawn (6 + 5) is left to the history score by OrderMoves.
const int mvv_lva_use[36] = {
    1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 0,  //
    1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1,
};

namespace {

// Classes by the kind bit of a piece code ((code | code >> 6) & 0x3F: pawn 1 ... king 32), both
// colours alike.
struct ClassTables {
  int attacker[64];
  int victim[64];
};

constexpr ClassTables MakeClassTables() {
  ClassTables t{};
  t.attacker[0x01] = 30, t.victim[0x01] = 5;  // pawn
  t.attacker[0x02] = 18, t.victim[0x02] = 3;  // knight
  t.attacker[0x04] = 24, t.victim[0x04] = 4;  // bishop
  t.attacker[0x08] = 12, t.victim[0x08] = 2;  // rook
  t.attacker[0x10] = 6, t.victim[0x10] = 1;   // queen
  t.attacker[0x20] = 0, t.victim[0x20] = 0;   // king
  return t;
}

constexpr ClassTables classes = MakeClassTables();

// OrderMoves' score of a move by the kind bits of the mover and of the target cell's content: the
// capture's mvv_lva value, or -1 where the history decides (an empty target, whose kind bit is 0, or
// a capture mvv_lva_use leaves to history). One lookup in place of the class, use and value lookups.
struct CaptureOrder {
  int16_t score[64][64];
};

constexpr CaptureOrder MakeCaptureOrder() {
  CaptureOrder order{};
  for (int a = 0; a < 64; ++a)
    for (int v = 0; v < 64; ++v) order.score[a][v] = -1;
  for (int a = 1; a < 64; a <<= 1)
    for (int v = 1; v < 64; v <<= 1) {
      const int index = classes.attacker[a] + classes.victim[v];
      if (mvv_lva_use[index]) order.score[a][v] = static_cast<int16_t>(mvv_lva[index]);
    }
  return order;
}

constexpr CaptureOrder capture_order = MakeCaptureOrder();

}  // namespace

int CaptureIndex(int attacker_code, int victim_code) {
  return classes.attacker[KindBit(attacker_code)] + classes.victim[KindBit(victim_code)];
}

HistoryTables::HistoryTables() { ClearHistory(*this); }

void ClearHistory(HistoryTables& history) {
  for (int from = 0; from < 120; ++from)
    for (int to = 0; to < 120; ++to) {
      history.history_cut[from][to] = HISTORY_BASE;
      history.history_alpha[from][to] = 0;
    }
}

int HistoryScore(const HistoryTables& history, int from, int to) {
  int cut = history.history_cut[from][to];
  if (cut < HISTORY_BASE) return cut;
  int raised = history.history_alpha[from][to];
  // A negative sum comes only from nodes in check below depth 0; such a move counts as one without
  // history.
  return raised >= 0 ? HISTORY_BASE - raised : HISTORY_BASE;
}

void Table::OrderMoves(MoveList* list, const HistoryTables& history) const {
  for (int i = 1; i <= list->count; ++i) {
    const Move& m = list->moves[i];
    const int victim = Array[m.posTo];
    if (victim != EMPTY) {
      const int capture = capture_order.score[KindBit(Array[m.posFrom])][KindBit(victim)];
      if (capture >= 0) {
        list->score[i] = capture;
        continue;
      }
    }
    list->score[i] = HistoryScore(history, m.posFrom, m.posTo);
  }
}

void Table::OrderMovesHash(MoveList* list, const HistoryTables& history, int from, int to, int posInfo) const {
  for (int i = 1; i <= list->count; ++i) {
    const Move& m = list->moves[i];
    int victim = Array[m.posTo];
    list->score[i] = victim != EMPTY ? mvv_lva[CaptureIndex(Array[m.posFrom], victim)]
                                     : HistoryScore(history, m.posFrom, m.posTo);
  }
  for (int i = 1; i <= list->count; ++i) {
    const Move& m = list->moves[i];
    if (m.posFrom == from && m.posTo == to && m.posInfo == posInfo) {
      list->score[i] = HASH_MOVE_SCORE;
      break;
    }
  }
}

}  // namespace brivane
