// "epdtest" / "test": for every position of an EPD file, a fresh search by iterative deepening for the
// given time, the chosen move compared with the "bm" solutions, a verdict and a speed; a summary at
// the end. The search state, the transposition table and the history tables are the engine's own, so
// a run leaves them as its last position left them.
#include "diagnostics/epd_suite.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "board/bitboards.h"
#include "board/fen.h"
#include "board/keys.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "board/placement.h"
#include "board/position_check.h"
#include "common/output.h"
#include "common/ticks.h"
#include "diagnostics/line_reader.h"
#include "search/deepening.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/search.h"

namespace brivane {

namespace {

constexpr std::size_t MIN_POSITION_LINE = 8;  // shorter lines hold no position
constexpr int MAX_EPD_DEPTH = 100;
constexpr int MAX_MEN_PER_SIDE = 16;
constexpr int MAX_PAWNS_PER_SIDE = 8;

bool KeptInSolution(char c) {
  return std::strchr("=abcdefghkqrnKQRBN12345678", c) != nullptr && c != '\0';
}

// A piece letter names the moving man: upper case either colour, lower case only Black. Pawns are
// never named by a letter; kinds gives the men the letter may name.
bool LetterNames(char letter, int man, int kinds) {
  const bool black_only = std::islower(static_cast<unsigned char>(letter)) != 0;
  const int kind = KindOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) & kinds;
  return kind != 0 && KindBit(man) == kind && (!black_only || (man & BLACK_BIT));
}

bool NamesMan(char letter, int man) {
  return LetterNames(letter, man, KNIGHT_KIND | BISHOP_KIND | ROOK_KIND | QUEEN_KIND | KING_KIND);
}

// Same rule for the promotion piece.
bool PromotionFits(char letter, int posInfo) {
  return LetterNames(letter, posInfo, KNIGHT_KIND | BISHOP_KIND | ROOK_KIND | QUEEN_KIND);
}

bool IsSquareName(const char* two, int square) {
  const char* name = square_names[square];
  return two[0] == name[0] && two[1] == name[1];
}

// The square named by the first square name after the side letter, before "bm "; 0 when none.
int FindEnPassantName(const std::string& line, std::size_t from) {
  for (std::size_t i = from; i + 1 < line.size(); ++i) {
    if (line.compare(i, 3, "bm ") == 0) return NO_SQUARE;
    const char name[3] = {line[i], line[i + 1], '\0'};
    int square = SquareFromName(name);
    if (square != NO_SQUARE) return square;
  }
  return NO_SQUARE;
}

std::string SpeedText(int64_t speed) { return std::to_string(speed) + " KNodes/sec"; }

struct RunTotals {
  int positions = 0;
  int failed = 0;
  int timed = 0;  // positions with a speed: refused positions have none
  int64_t highest = 0, lowest = 0, sum = 0;  // speeds in nodes per millisecond
  int last_side = -1;  // side to move of the last position read
  char verdicts[EPD_MAX_POSITIONS + 1] = {};  // 1..positions: 1 solved, 0 failed
};

void AddSpeed(RunTotals* totals, int64_t speed) {
  if (++totals->timed == 1) {
    totals->highest = totals->lowest = totals->sum = speed;
    return;
  }
  if (speed > totals->highest) totals->highest = speed;
  if (speed < totals->lowest) totals->lowest = speed;
  totals->sum += speed;
}

void RecordVerdict(RunTotals* totals, bool solved) {
  totals->verdicts[totals->positions] = solved ? 1 : 0;
  if (!solved) ++totals->failed;
}

void TestPosition(SearchState& search, const std::string& line, RunTotals* totals) {
  const int n = ++totals->positions;
  Table pos;
  MoveList epd_list;  // the root list of the position
  ClearHistory(search.history);
  const char* problem = SetUpEpdPosition(line, &pos);

  PrintAndLog("\n" + std::to_string(n) + " " + line + "\n");
  pos.Print();
  totals->last_side = pos.side;

  if (problem) {
    // The searches trust one king per side and a king that cannot be taken; such a position is
    // reported and counted as failed instead.
    PrintAndLog(std::string("Illegal position (") + problem + "): not searched\n");
    PrintAndLog("move: none Error Speed: 0 KNodes/sec\n");
    RecordVerdict(totals, false);
    return;
  }

  EpdSolutions solutions;
  ReadSolutionWords(line, &solutions);

  pos.GenLegalMoves(pos.side, &epd_list);
  if (epd_list.count >= 2) ClearHash();  // a position that is not searched leaves the table alone
  epd_list.Print();

  BeginSearch(search);
  PrintAndLog("Start...\n");

  // A full window at every depth; the thinking lines give the time in milliseconds.
  DeepeningOptions options;
  options.max_depth = MAX_EPD_DEPTH;
  options.on_iteration = [&search](IterationOutcome, int score) {
    PrintAndLog(ThinkingLineText(search, score, SearchElapsedMs(search)) + "\n");
    return true;
  };
  const DeepeningResult searched = Deepen(search, &pos, &epd_list, options);

  bool solved = false;
  std::string text = "move: ";
  if (epd_list.count == 0) {
    text += pos.InCheck(pos.side) ? "none (checkmate) " : "none (stalemate) ";
  } else {
    const Move& chosen = searched.best;
    text += MoveText(chosen.posFrom, chosen.posTo, chosen.posInfo);
    solved = IsSolution(pos, chosen, solutions) != 0;
  }
  text += solved ? "Ok " : "Error ";
  RecordVerdict(totals, solved);

  uint32_t elapsed = SearchElapsedMs(search);
  if (elapsed == 0) elapsed = 1;
  const int64_t speed = static_cast<int64_t>(search.TotalNodes / elapsed);
  PrintAndLog(text + "Speed: " + SpeedText(speed) + "\n");
  AddSpeed(totals, speed);
}

void PrintSummary(const RunTotals& totals) {
  // Without a position that was set up the speeds have no value; they show 0.
  const int64_t average = totals.timed > 0 ? totals.sum / totals.timed : 0;
  std::string text;
  text += "Total: " + std::to_string(totals.positions) + "\n";
  text += "Solutions: " + std::to_string(totals.positions - totals.failed) + "\n";
  text += "Errors: " + std::to_string(totals.failed) + "\n";
  text += "MaxSpeed: " + SpeedText(totals.highest) + "\n";
  text += "MinSpeed: " + SpeedText(totals.lowest) + "\n";
  text += "Speed: " + SpeedText(average) + "\n";
  PrintAndLog(text);

  std::string solved = "Solitions\n", failed = "NoSolitions\n";
  for (int i = 1; i <= totals.positions; ++i) (totals.verdicts[i] ? solved : failed) += std::to_string(i) + " ";
  PrintAndLog(solved + "\n\n");
  PrintAndLog(failed + "\n");
}

}  // namespace

std::string StoreSolutionWord(const std::string& part) {
  std::string stored;
  for (char c : part) {
    if (!KeptInSolution(c)) continue;
    stored += c;
    if (c == '=') stored += c;
  }
  if (stored.size() > static_cast<std::size_t>(EPD_MAX_WORD_LENGTH)) stored.resize(EPD_MAX_WORD_LENGTH);
  return stored;
}

void ReadSolutionWords(const std::string& line, EpdSolutions* solutions) {
  solutions->count = 0;
  std::size_t at = line.find("bm ");
  if (at == std::string::npos) return;
  at += 3;
  for (;;) {
    std::size_t blank = line.find(' ', at);
    std::size_t end = blank == std::string::npos ? line.size() : blank;
    if (solutions->count == EPD_MAX_WORDS) return;
    std::string stored = StoreSolutionWord(line.substr(at, end - at));
    std::memcpy(solutions->words[solutions->count], stored.c_str(), stored.size() + 1);
    ++solutions->count;
    if (blank == std::string::npos) return;
    at = blank + 1;
  }
}

const char* SetUpEpdPosition(const std::string& line, Table* pos) {
  *pos = BlankTable();
  const std::size_t blank = line.find(' ');
  const std::size_t placement_end = blank == std::string::npos ? line.size() : blank;

  ReadPlacement(line, placement_end, pos);
  int men[2] = {0, 0}, pawns[2] = {0, 0};
  for (int square = A8; square <= H1; ++square) {
    const int code = pos->Array[square];
    if (!IsMan(code)) continue;
    const int colour = w_figure(code) ? 0 : 1;
    ++men[colour];
    if (KindBit(code) == PAWN_KIND) ++pawns[colour];
  }

  // Only a 'w' right after the placement is White: any other letter, or none, is Black.
  const char side_letter = blank != std::string::npos && blank + 1 < line.size() ? line[blank + 1] : '\0';
  pos->side = SideOfLetter(side_letter) == 0 ? 0 : 1;
  // A square name that stands for no pawn that has just double-stepped (an operation naming some
  // other square) gives no en passant right.
  pos->ep_flag = 0;
  if (blank != std::string::npos) {
    const int pawn_square =
        JustDoubleSteppedPawn(*pos, FindEnPassantName(line, blank + 1), EnPassantName::kPassedOrPawnSquare);
    if (pawn_square != NO_SQUARE) {
      pos->ep_flag = 1;
      pos->ep_square = pawn_square;
    }
  }
  pos->castle_rights = 0;
  pos->last_capture = 0;
  SetKeysInFull(pos);

  if (const char* fault = PositionFault(*pos)) return fault;
  if (men[0] > MAX_MEN_PER_SIDE || men[1] > MAX_MEN_PER_SIDE) return "more than 16 men of a colour";
  if (pawns[0] > MAX_PAWNS_PER_SIDE || pawns[1] > MAX_PAWNS_PER_SIDE) return "more than 8 pawns of a colour";
  return nullptr;
}

int SolutionMatches(const Table& pos, const Move& m, const char* word) {
  if (!OnBoard(m.posFrom) || !OnBoard(m.posTo)) return 0;
  const int man = pos.Array[m.posFrom];
  const bool pawn = man == W_PAWN || man == B_PAWN;
  const char file_letter = static_cast<char>('a' + file_of[m.posFrom] - 1);
  const char rank_digit = static_cast<char>('8' - rank_of[m.posFrom]);
  switch (std::strlen(word)) {
    case 6:  // exd8=Q: file, target, "==", piece
      return PromotionFits(word[5], m.posInfo) && IsSquareName(word + 1, m.posTo) && pawn &&
             word[0] == file_letter;
    case 5:  // e8=Q
      return PromotionFits(word[4], m.posInfo) && IsSquareName(word, m.posTo) && pawn;
    case 4:  // Nbd7, R1e2
      return IsSquareName(word + 2, m.posTo) && NamesMan(word[0], man) &&
             (word[1] == file_letter || word[1] == rank_digit);
    case 3:  // Nf3, or exd5 stored as ed5
      return IsSquareName(word + 1, m.posTo) && (NamesMan(word[0], man) || (word[0] == file_letter && pawn));
    case 2:  // e4
      return IsSquareName(word, m.posTo) && pawn;
    default:
      return 0;
  }
}

int IsSolution(const Table& pos, const Move& m, const EpdSolutions& solutions) {
  for (int i = 0; i < solutions.count; ++i) {
    if (SolutionMatches(pos, m, solutions.words[i])) return 1;
  }
  return 0;
}

int EpdTest(SearchState& search, int seconds, const std::string& file) {
  PrintAndLog("EPD-Test: " + file + "\n");
  PrintAndLog("Time:" + std::to_string(seconds) + "\n\n");

  // A negative time searches nothing; a huge one is held at the largest budget the clock can measure.
  int64_t budget = seconds > 0 ? static_cast<int64_t>(seconds) * 1000 : 0;
  if (budget > static_cast<int64_t>(UINT32_MAX)) budget = UINT32_MAX;
  search.time_for_analyze = static_cast<uint32_t>(budget);

  std::FILE* f = OpenTestFile(file);
  if (!f) {
    PrintAndLog("Can't find test " + file + "\n");
    return -1;
  }

  RunTotals totals;
  for (;;) {
    std::string line;
    const bool last = ReadTestLine(f, line);
    if (line.size() >= MIN_POSITION_LINE) {
      if (totals.positions == EPD_MAX_POSITIONS) {
        PrintAndLog("Only the first " + std::to_string(EPD_MAX_POSITIONS) + " positions are tested\n");
        break;
      }
      TestPosition(search, line, &totals);
    }
    if (last) break;
  }
  std::fclose(f);
  PrintSummary(totals);
  return totals.last_side;
}

}  // namespace brivane
