// The evaluation symmetry test ("evaltest", "qevaltest").
#include "diagnostics/eval_symmetry.h"

#include <cstdio>

#include "board/bitboards.h"
#include "board/keys.h"
#include "board/notation.h"
#include "board/placement.h"
#include "board/position_check.h"
#include "common/output.h"
#include "common/ticks.h"
#include "diagnostics/line_reader.h"
#include "search/search.h"

namespace brivane {

namespace {

constexpr std::size_t MIN_POSITION_LINE = 7;  // shorter lines hold no position
constexpr uint32_t QUIESCE_BUDGET_MS = 10000;
constexpr int QUIESCE_WINDOW = 900000;  // wider than every score

int Score(SearchState& search, Table* pos, int static_mode) {
  if (static_mode) return pos->Evaluate();
  search.time_for_analyze = QUIESCE_BUDGET_MS;
  search.time_begin = GetTickCount();
  return Quiesce(search, pos, -QUIESCE_WINDOW, QUIESCE_WINDOW);
}

}  // namespace

int SetUpEvalTestPosition(const std::string& line, int mirror, Table* pos) {
  *pos = BlankTable();
  pos->side = mirror ? 1 : 0;
  const bool fits = ReadPlacement(line, line.size(), pos, mirror != 0).fits;
  const KingCount kings = CountKings(*pos);
  pos->pawn_key = CalcPawnKey(*pos);
  return fits && kings.white == 1 && kings.black == 1;
}

int TestEvaluatePosition(SearchState& search, const std::string& line, int static_mode) {
  Table position, mirror;
  const int fits = SetUpEvalTestPosition(line, 0, &position);
  SetUpEvalTestPosition(line, 1, &mirror);
  // A board without its kings, with men beyond the edge, or where White to move could take the
  // Black king has no value to compare: it is reported and counted apart.
  const char* fault = PositionFault(position);
  if (!fault && !fits) fault = "men beyond the board's edge";
  if (fault) {
    PrintAndLog("Position: " + line + "\n");
    PrintAndLog(std::string("Not a position (") + fault + "): not scored\n");
    return EVAL_POSITION_REFUSED;
  }
  const int value = Score(search, &position, static_mode);
  const int mirror_value = Score(search, &mirror, static_mode);
  if (value == mirror_value) return 1;
  PrintAndLog("Position: " + line + "\n");
  position.Print();
  PrintAndLog("Evaluate: " + std::to_string(value) + "\n");
  mirror.Print();
  PrintAndLog("Evaluate: " + std::to_string(mirror_value) + "\n");
  return 0;
}

void TestEvaluate(SearchState& search, const std::string& file, int static_mode) {
  PrintAndLog("Testing Evaluate function: " + file + "\n");
  std::FILE* in = OpenTestFile(file);
  if (!in) {
    PrintAndLog("Sory! I cannot find or access to test!" + file + "\n");
    return;
  }
  int positions = 0, failed = 0, refused = 0;
  bool all_passed = true;
  std::string line;
  for (;;) {
    const bool last = ReadTestLine(in, line);
    if (line.size() >= MIN_POSITION_LINE) {
      // After a position line that ended the file, the next read returns an empty last line.
      ++positions;
      const int result = TestEvaluatePosition(search, line, static_mode);
      if (result == EVAL_POSITION_REFUSED) {
        ++refused;
      } else if (result == 0) {
        all_passed = false;
        ++failed;
        PrintAndLog("ERROR!\n");
      }
    } else if (last) {
      break;
    }
  }
  std::fclose(in);
  if (all_passed) {
    PrintAndLog("Ok!\n");
  } else {
    PrintAndLog("Fail!\n");
    PrintAndLog("Erros: " + std::to_string(failed) + "/" + std::to_string(positions) + "\n");
  }
  if (refused > 0) PrintAndLog("Not scored: " + std::to_string(refused) + "/" + std::to_string(positions) + "\n");
}

}  // namespace brivane
