// Perft: counts the leaves of the legal move tree, for "perft" on the game position and "perfttest"
// over a file of positions.
#include "diagnostics/perft.h"

#include <cstdio>
#include <string>
#include <vector>

#include "board/attacks_inline.h"
#include "board/bitboards.h"
#include "board/fen.h"
#include "board/make_move_inline.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "board/placement.h"
#include "board/position_check.h"
#include "board/ray_tables.h"
#include "common/output.h"
#include "common/ticks.h"
#include "diagnostics/line_reader.h"

namespace brivane {

namespace {

// The men of the mover that stand first on a line from their own king, with an enemy slider able to
// move along that line right behind them, found once per node before any move. For a move from a
// square not on such a line the pin test after the move (whether the line from the king through the
// emptied square ends at an enemy slider able to move along it) is false; for a move from a pinned
// square it is true exactly when the target is off the stretch from the king to the pinning slider
// (that slider included, as taking it is no exposure). Valid only when the mover is not in check:
// then the first man on every line is no slider that attacks along it.
struct Pins {
  uint64_t pinned = 0;
  uint64_t stretch[8];  // by direction index, meaningful where a pinned man stands

  void Find(const Table& p, int mover) {
    const bool white = mover == 0;
    const int king = white ? p.xywK : p.xybK;
    const uint64_t queens = white ? p.BQuins : p.WQuins;
    const uint64_t straight = queens | (white ? p.BRook : p.WRook);
    const uint64_t diagonal = queens | (white ? p.BBishop : p.WBishop);
    if (!((rook_rays[king] & straight) | (bishop_rays[king] & diagonal))) return;
    const uint64_t occupied = Occupied(p);
    const uint64_t own = white ? p.WPawns | p.WKnight | p.WBishop | p.WRook | p.WQuins
                               : p.BPawns | p.BKnight | p.BBishop | p.BRook | p.BQuins;
    Line<0>(king, straight, occupied, own);
    Line<1>(king, straight, occupied, own);
    Line<2>(king, straight, occupied, own);
    Line<3>(king, straight, occupied, own);
    Line<4>(king, diagonal, occupied, own);
    Line<5>(king, diagonal, occupied, own);
    Line<6>(king, diagonal, occupied, own);
    Line<7>(king, diagonal, occupied, own);
  }

  template <int kDi>
  void Line(int king, uint64_t sliders, uint64_t occupied, uint64_t own) {
    const uint64_t ray = rays::tables.ray[kDi][king];
    if (!(ray & sliders)) return;
    uint64_t blockers = ray & occupied;  // not empty: it holds the slider
    const int first = rays::NearestBit<rays::kSteps[kDi]>(blockers);
    if (!((own >> first) & 1)) return;
    blockers &= ~(uint64_t{1} << first);
    if (!blockers) return;
    const int second = rays::NearestBit<rays::kSteps[kDi]>(blockers);
    if (!((sliders >> second) & 1)) return;
    pinned |= uint64_t{1} << first;
    stretch[kDi] = rays::tables.between[king][second] | uint64_t{1} << second;
  }

  // The pin test's answer for a move from -> to that the king did not make.
  bool Exposes(int king, int from, int to) const {
    if (!(pinned & square_mask[from])) return false;
    return !(stretch[DirectionIndex(line_step[king][from])] & square_mask[to]);
  }

  static int DirectionIndex(int step) {
    for (int di = 0; di < 8; ++di)
      if (rays::kSteps[di] == step) return di;
    return 0;
  }
};

// Leaves below the position; every leaf is made and taken back. Moves are tried first, last,
// second-to-last and so on down to the second, the order that taking the first entry and moving the
// last into its slot gives; the list is walked in that order instead of being reshuffled. On a cache
// line of its own, like the generators, so that its speed does not shift with the code before it.
__attribute__((aligned(64))) uint64_t CountLeaves(Table& p, int depth) {
  MoveList list;
  UndoInfo undo{};
  const int mover = p.side;
  const int in_check = attack_tests::InCheck(p, mover);
  if (in_check)
    p.GenEvasions(mover, &list);
  else
    p.GenMoves(mover, &list);
  uint64_t leaves = 0;
  const int n = list.count;
  Pins pins;
  if (!in_check) pins.Find(p, mover);
  for (int k = 0; k < n; ++k) {
    const Move m = list.moves[k == 0 ? 1 : n + 1 - k];
    const bool king_move = (p.Array[m.posFrom] & (W_KING | B_KING) & 0xFFF) != 0;
    make_unmake::Make<true>(p, m.posFrom, m.posTo, m.posInfo, &undo);
    // En passant (a pawn's diagonal step onto an empty square, which the make records) also empties
    // the taken pawn's square, which can open a line to the king that does not pass the
    // from-square, so it gets the full check test like king moves.
    bool illegal;
    if (king_move || undo.ep_capture) {
      illegal = attack_tests::InCheck(p, mover);
    } else if (!in_check) {
      // Only a line from the king through the emptied from-square can have opened.
      illegal = pins.Exposes(mover == 0 ? p.xywK : p.xybK, m.posFrom, m.posTo);
    } else {
      const int king = mover == 0 ? p.xywK : p.xybK;
      illegal = !may_attack[m.posTo][king] || attack_tests::InCheck(p, mover);
    }
    if (!illegal) {
      if (depth == 1) {
        ++leaves;
      } else {
        p.side ^= 1;
        leaves += CountLeaves(p, depth - 1);
        p.side ^= 1;
      }
    }
    make_unmake::Unmake(p, &undo);
  }
  return leaves;
}

}  // namespace

uint64_t Perft(Table* position, int depth) {
  if (depth <= 0) return 1;
  return CountLeaves(*position, depth);
}

void PerftRun(Table* position, int last_depth) {
  uint64_t total = 0;
  const uint32_t perft_time_begin = GetTickCount();
  for (int d = 1; d <= last_depth; ++d) {
    const uint64_t leaves = Perft(position, d);
    total += leaves;
    const uint32_t elapsed = GetTickCount() - perft_time_begin;
    std::string line = std::to_string(d) + " " + std::to_string(leaves) + "  " + std::to_string(total) +
                       "  time: " + std::to_string(GetTickCount() - perft_time_begin);
    if (elapsed != 0) line += " speed " + std::to_string(leaves / elapsed);
    PrintAndLog(line + "\n");
  }
}

const char* SetUpPerftPosition(const std::string& line, Table* pos) {
  *pos = BlankTable();
  const std::size_t end = line.find('-') == std::string::npos ? line.size() : line.find('-');
  const std::size_t stop = ReadPlacement(line, end, pos).stop;
  // The side letter and the castling letters count wherever they stand in the two fields, a later side
  // letter overriding an earlier one. The en-passant field that may follow is never read: its square
  // may be on the b file, whose 'b' is no side letter.
  const std::vector<std::string> fields = SplitFields(line, stop, end, /*space_only=*/true);
  for (std::size_t k = 0; k < fields.size() && k < 2; ++k) {
    for (char c : fields[k]) {
      const int side = SideOfLetter(c);
      if (side != NO_SIDE)
        pos->side = side;
      else
        pos->castle_rights |= CastleRightOfLetter(c);
    }
  }
  pos->castle_rights &= CastleRightsFromBoard(*pos);
  return PositionFault(*pos);
}

// A position the generators cannot trust is echoed and not run.
void PerftPosition(const std::string& line) {
  PrintAndLog(line + "\n");
  Table pos;
  if (const char* fault = SetUpPerftPosition(line, &pos))
    PrintAndLog(std::string("Illegal position (") + fault + "): not run\n");
  else
    PerftRun(&pos, 6);
  PrintAndLog(" \n");
}

void PerftTest(const std::string& file) {
  PrintAndLog("PerftTest: " + file + "\n");
  std::FILE* f = OpenTestFile(file);
  if (!f) {
    PrintAndLog("Sory! I cannot find or access to perfttest (" + file + ") \n");
    return;
  }
  std::string line;
  for (;;) {
    const bool last = ReadTestLine(f, line);
    if (line.size() >= 7)
      PerftPosition(line);
    else if (last)
      break;
  }
  std::fclose(f);
  PrintAndLog("Perft -  done\n");
}

void PerftCommand(Table* game_position) {
  PerftRun(game_position, 7);
  PrintAndLog("Perft -  done\n");
}

}  // namespace brivane
