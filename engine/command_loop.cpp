#include "engine/command_loop.h"

#include <climits>
#include <cstdint>
#include <memory>

#include "board/bitboards.h"
#include "board/fen.h"
#include "board/game_history.h"
#include "board/notation.h"
#include "board/position_check.h"
#include "book/book.h"
#include "book/create_book.h"
#include "common/console_input.h"
#include "common/output.h"
#include "common/words.h"
#include "diagnostics/epd_suite.h"
#include "diagnostics/eval_symmetry.h"
#include "diagnostics/perft.h"
#include "engine/config.h"
#include "engine/engine_move.h"
#include "engine/game.h"
#include "engine/game_record.h"
#include "engine/user_move.h"
#include "search/hash_table.h"
#include "search/move_ordering.h"
#include "search/search.h"

namespace brivane {

namespace {

// The engine's search state, one for the process: every search the protocol starts (the engine's
// moves, "analyze", "epdtest", "qevaltest") runs on it, so the history tables and the last line carry
// from one to the next; "new" clears the history.
SearchState engine_search;

int Clamp(int64_t v, int64_t lo, int64_t hi) { return static_cast<int>(v < lo ? lo : v > hi ? hi : v); }

void GenerateGameMoves() {
  game.position.GenLegalMoves(game.position.side, &game.legal_moves);
}

// --- handlers, one per command word ---

void Ignore() {}

// "accepted FEATURE", "rejected FEATURE": the GUI's answer to a feature line. The feature's name is
// read with it, so that "accepted setboard" is not taken for a set-up.
void FeatureAnswer() {
  std::string feature;
  ReadWord(feature, MAX_ARG_WORD);
}

// A game begins at game.position: no earlier position counts for the claims, no move is hinted, and
// the record the book is keyed on starts empty.
void BeginGame(int out_of_book) {
  game.history.ClearGameHistory();
  game.history.PushGameHistory(game.position, game.position.side);
  game.record.game_moves[0] = '\0';
  game.record.game_plies = 0;
  game.record.game_move_number = 1;
  game.record.hint_ready = 0;
  game.record.out_of_book = out_of_book;
  game.record.clock_before_last_move = -1;
}

}  // namespace

// "new" restores the game and clock state of start-up; the increment, the fixed time per move, the
// opponent's clock, the clock estimates and the last side searched for stay.
void NewGame() {
  ClearHash();
  game.position.SetStartPosition();
  game.record.fifty_count = START_RECORD.fifty_count;
  game.record.force_mode = START_RECORD.force_mode;
  game.record.st_mode = START_RECORD.st_mode;
  game.record.make_moves_game = START_RECORD.make_moves_game;
  game.record.all_moves_game = START_RECORD.all_moves_game;
  game.record.Time = START_RECORD.Time;
  game.record.max_depth = START_RECORD.max_depth;
  BeginGame(0);
  ClearHistory(engine_search.history);
}

namespace {

// A set-up position starts a game of its own, and the book, whose lines run from the start position,
// stays off.
void StartFromSetUp() { BeginGame(1); }

void EpdTestCommand() {
  std::string file;
  if (!ReadWord(file, MAX_FILE_NAME)) return;
  int seconds = 0;
  ReadInt(seconds);
  const int last_side = EpdTest(engine_search, seconds, file);
  if (last_side >= 0) game.record.root_side = last_side;
}

void PerftTestCommand() {
  std::string file;
  if (ReadWord(file, MAX_FILE_NAME)) PerftTest(file);
}

void EvalTestCommand() {
  std::string file;
  if (ReadWord(file, MAX_FILE_NAME)) TestEvaluate(engine_search, file, 1);
}

void QEvalTestCommand() {
  std::string file;
  if (ReadWord(file, MAX_FILE_NAME)) TestEvaluate(engine_search, file, 0);
}

void Protover() {
  std::string version;  // ignored
  ReadWord(version, MAX_ARG_WORD);
  PrintAndLog(std::string("feature myname=\"Brivane ") + VERSION + "\"\n");
  PrintAndLog("feature setboard=1\n");
  PrintAndLog("feature done=1\n");
}

void SetDepth() { ReadInt(game.record.max_depth); }

void SetMoveTime() {
  int seconds = 0;
  if (!ReadInt(seconds)) return;
  game.record.st_mode = 1;
  game.record.st_time = Clamp(static_cast<int64_t>(seconds) * 100, INT_MIN, INT_MAX);
  LogOnly("ST MODE " + std::to_string(seconds) + "\n");
}

// A hint from a search some moves ago may name a man that has since moved or been taken. Its
// promotion piece decides nothing: the promotions of one pawn move are legal together or not at all.
bool HintIsLegalNow() {
  return game.legal_moves.Find(game.record.hint_move.posFrom, game.record.hint_move.posTo) != 0;
}

void Hint() {
  if (game.record.hint_ready == 1 && HintIsLegalNow()) {
    PrintAndLog("Hint: ");
    PrintMove(game.record.hint_move);
    PrintAndLog("\n");
  }
  // Off the book (also after a set-up, whose moves the book lines do not start from) no line of the
  // other colour's book describes the game.
  if (game.record.out_of_book == 0) BookHint(game.record.root_side, game.record.game_moves, game.record.game_plies);
}

void PrintTable() { game.position.Print(); }

void Force() { game.record.force_mode = 1; }

void PerftGame() { PerftCommand(&game.position); }

// One search of the game position with the book off, no fixed time per move and a clock so long that
// only input or the depth limit ends it. It is no move of the game: the whole game is copied before
// and put back after, so its position, record, history, clocks, book state and hint stay as they were;
// and it claims nothing.
void Analyze() {
  const auto saved = std::make_unique<Game>(game);  // the history is too big for the stack
  game.record.out_of_book = 1;
  game.record.Time = 999999999;
  game.record.st_mode = 0;
  game.analysing = true;
  game.position.Mashine_chod(engine_search);
  game = *saved;
}

void SetTime() {
  int centiseconds = game.record.Time;
  if (!ReadInt(centiseconds)) return;
  game.record.Time = centiseconds;
  game.record.clock_given_since_move = true;
  if (game.record.st_mode == 1) game.record.st_time = centiseconds;
  LogOnly("<<<<<<<  time " + std::to_string(centiseconds) + "\n");
  LogOnly("<<<<<<<  UKRALI VREMJA: " +
          std::to_string(game.record.time_left_expected - static_cast<int64_t>(centiseconds) * 10) + "\n");
}

void SetOpponentTime() {
  if (!ReadInt(game.record.opp_time)) return;
  LogOnly("<<<<<<<  otim " + std::to_string(game.record.opp_time) + "\n");
}

// "result 1-0 {White mates}": the result word, then words up to one that ends with "}".
void Result() {
  std::string word;
  if (!ReadWord(word)) return;
  while (ReadWord(word))
    if (!word.empty() && word.back() == '}') break;
}

void CreateBookCommand() {
  std::string file;
  if (ReadWord(file, MAX_FILE_NAME)) CreateBook(file);
}

// "level MPS BASE INC": the base time is not used (the clock comes with "time").
void Level() {
  int moves = game.record.all_moves_game;
  if (ReadInt(moves)) game.record.all_moves_game = moves > 200 ? 200 : moves < 0 ? 0 : moves;
  std::string base;
  ReadWord(base, MAX_ARG_WORD);
  ReadInt(game.record.time_plus);
}

void AllMoves() {
  GenerateGameMoves();
  game.legal_moves.Print();
}

void Strong() {
  int value = settings.strong_value;
  if (ReadInt(value)) SetStrongValue(value);
}

void Go() {
  game.record.force_mode = 0;
  // Mashine_chod is false after a resignation: no move, no flip.
  if (ClaimDraws(game.position, GO_FIFTY_MOVES_CLAIM) == Verdict::kPlayOn && game.position.Mashine_chod(engine_search))
    game.position.side ^= 1;
}

// Before the first move of a game the side to move belongs to its first position, so the history
// entry of that position is taken again with it.
void SetSideToMove(int side) {
  game.position.side = side;
  if (game.history.game_ply == 0) {
    game.history.ClearGameHistory();
    game.history.PushGameHistory(game.position, side);
  }
}

void White() { SetSideToMove(0); }
void Black() { SetSideToMove(1); }

// "setboard FEN": the rest of the line. A text that is no FEN leaves an empty board, which every
// word that needs a position refuses, until the next "new", "edit" or "setboard".
void SetBoard() {
  std::string fen;
  ReadRestOfLine(fen);
  FenPosition read;
  const char* fault = ReadFen(fen, &read);
  if (fault) {
    LogOnly(std::string("setboard: ") + fault + "\n");
    game.position = BlankTable();
    game.record.fifty_count = 0;
  } else {
    game.position = read.position;
    game.record.fifty_count = read.half_moves;
  }
  // The kings are counted before anything looks at one: the history's en-passant test makes the
  // capture and asks whether it leaves the mover in check. A refused position plays no capture.
  const bool unfit = PositionFault(game.position) != nullptr;
  if (unfit) game.position.ep_flag = 0;
  StartFromSetUp();
  if (unfit) PrintAndLog("tellusererror Illegal position\n");
}

struct Command {
  const char* word;
  void (*run)();
  bool needs_sound_position;  // generates moves or searches: refused while the position is unfit
};

// Command words in the order they are tested. Each reads its own arguments right after the word.
//   xboard post done myname hard easy   ignored, no argument
//   accepted F  rejected F              the GUI's answer to feature F, ignored
//   new                 new game: start position, clock and game record reset, history seeded
//   epdtest|test FILE N EPD suite, N seconds per position
//   perfttest FILE      perft counts of a file;  evaltest/qevaltest FILE  symmetry test
//   edit ...            the edit sub-protocol, up to "end" or "."
//   protover V          the two feature lines
//   sd N  st N  time N  otim N  level MPS BASE INC   depth limit and clock
//   hint  table  all_moves  perft  analyze          answers about the game position
//   force  go  white  black                         who moves
//   result R ... }      swallowed
//   createbook FILE     adds a PGN file to the book files
//   strong N            kept, no effect
// Then a four- or five-character word is tried as a move; one of move shape that is no legal move
// is an illegal move, anything else is unknown.
constexpr bool kSound = true;
const Command commands[] = {
    {"xboard", Ignore, false},      {"accepted", FeatureAnswer, false}, {"rejected", FeatureAnswer, false},   {"post", Ignore, false},
    {"done", Ignore, false},        {"myname", Ignore, false},     {"new", NewGame, false},
    {"epdtest", EpdTestCommand, false}, {"test", EpdTestCommand, false},
    {"perfttest", PerftTestCommand, false}, {"evaltest", EvalTestCommand, false},
    {"qevaltest", QEvalTestCommand, false}, {"edit", EditPosition, false}, {"setboard", SetBoard, false},
    {"hard", Ignore, false},
    {"protover", Protover, false},  {"sd", SetDepth, false},       {"easy", Ignore, false},
    {"st", SetMoveTime, false},     {"hint", Hint, kSound},        {"table", PrintTable, false},
    {"force", Force, false},        {"perft", PerftGame, kSound},  {"analyze", Analyze, kSound},
    {"time", SetTime, false},       {"otim", SetOpponentTime, false}, {"result", Result, false},
    {"createbook", CreateBookCommand, false}, {"level", Level, false}, {"all_moves", AllMoves, kSound},
    {"strong", Strong, false},      {"go", Go, kSound},            {"white", White, false},
    {"black", Black, false},
};

void RefuseUnfitPosition(const std::string& word) { PrintAndLog("Error (illegal position): " + word + "\n"); }

// fault: why the game position is unfit for the generators and the search, or nullptr.
void Dispatch(const std::string& word, const char* fault) {
  for (const Command& c : commands) {
    if (EqualNoCase(word, c.word)) {
      if (c.needs_sound_position && fault)
        RefuseUnfitPosition(word);
      else
        c.run();
      return;
    }
  }
  if (fault && IsMoveShape(word)) {
    RefuseUnfitPosition(word);
    return;
  }
  if ((word.size() == 4 || word.size() == 5) && ApplyUserMove(word, engine_search)) return;
  if (IsMoveShape(word)) {
    // A GUI waits for ever for the answer to a move it believes legal; this line tells it.
    PrintAndLog("Illegal move: " + word + "\n");
    return;
  }
  if (EqualNoCase(word, "quit")) return;
  const std::string line = "Error (unknown command): " + word + "\n";
  if (settings.check_commands == 1) PrintAndLog(line);
  LogOnly(line);
}

// --- edit helpers ---

// Piece letter to code; upper case takes the placing colour, lower case is always Black. 0: no piece.
int PieceCode(char letter, bool placing_white) {
  const int code = PieceCodeOfLetter(letter);
  return code && (code & WHITE_BIT) && !placing_white ? OtherColour(code) : code;
}

}  // namespace

void EditPosition() {
  game.record.fifty_count = 0;
  bool placing_white = true;
  // Without "#" the position keeps the game's castling rights that the board still backs; after it
  // every right whose king and rook stand at home, as the protocol has it.
  int allowed_rights = game.position.castle_rights;
  std::string sub = "*";
  while (!EqualNoCase(sub, "end") && !EqualNoCase(sub, ".")) {
    if (!ReadWord(sub, MAX_EDIT_WORD)) break;  // input ended: the loop then ends too
    if (EqualNoCase(sub, "clear") || EqualNoCase(sub, "#")) {
      game.position.Clear();
      allowed_rights = WHITE_OO | WHITE_OOO | BLACK_OO | BLACK_OOO;
      continue;
    }
    if (EqualNoCase(sub, "c")) {
      placing_white = false;
      continue;
    }
    if (sub.size() != 3) continue;  // a piece word is a letter and a square name
    const int square = SquareFromName(sub.c_str() + 1);
    if (square == NO_SQUARE) continue;  // names no board square: nothing to change
    if (sub[0] == '0') {
      game.position.RemoveMan(square);
      continue;
    }
    const int code = PieceCode(sub[0], placing_white);
    if (code) game.position.PutMan(square, code);
  }
  SettleEditedPosition(game.position, allowed_rights);
  StartFromSetUp();
}

void InitEngineSearch() { InitSearch(engine_search); }

void CommandLoop() {
  std::string word = "*";
  for (;;) {
    if (EqualNoCase(word, "quit")) break;
    if (!ReadWord(word)) break;  // end of input ends the run as "quit" does
    LogOnly("<<<<<<<<<<<<<< Stroka: " + word + "\n");
    // An unfit position (from "edit") gets no move list: the generators trust its kings.
    const char* fault = PositionFault(game.position);
    if (fault)
      game.legal_moves.count = 0;
    else
      GenerateGameMoves();
    Dispatch(word, fault);
  }
}

}  // namespace brivane
