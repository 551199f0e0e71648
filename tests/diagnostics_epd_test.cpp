// The EPD test runner in-process: solution words, matching, position set-up and whole runs over small
// files (output captured from standard output).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/bitboards.h"
#include "board/game_history.h"
#include "board/move_generation.h"
#include "board/notation.h"
#include "common/output.h"
#include "diagnostics/epd_suite.h"
#include "search/evaluate.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "support/engine_process.h"
#include "support/legal_moves.h"
#include "support/text_lines.h"

namespace brivane {
namespace {

using brivane_test::FindMove;
using brivane_test::SplitLines;

void InitTablesOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  InitHash(16);
  ClearHash();
}

// Runs EpdTest with standard output sent to a file and returns what it printed.
std::string RunEpdTest(int seconds, const std::string& file) {
  brivane_test::TempDir dir;
  const std::string out = dir.file("out.txt");
  std::fflush(stdout);
  const int saved = dup(1);
  const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(fd, 1);
  close(fd);
  SearchState search;
  EpdTest(search, seconds, file);
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  return dir.Read("out.txt");
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : SplitLines(text)) {
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  }
  return found;
}

// The text from "Total: " to the end.
std::string Summary(const std::string& text) {
  std::size_t at = text.find("Total: ");
  return at == std::string::npos ? "" : text.substr(at);
}

class EpdTestRun : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTablesOnce();
    saved_log_on_ = output.log_on;
    output.log_on = 0;
  }
  void TearDown() override { output.log_on = saved_log_on_; }

  std::string Run(int seconds, const std::string& content) {
    dir_.Write("suite.epd", content);
    return RunEpdTest(seconds, dir_.file("suite.epd"));
  }

  brivane_test::TempDir dir_;
  int saved_log_on_ = 1;
};

Move FindLegalMove(const Table& pos, const char* word) {
  const Move m = FindMove(pos, word);
  if (m.posFrom == NO_SQUARE) ADD_FAILURE() << "no legal move " << word;
  return m;
}

bool HasLegalMove(const Table& pos, const char* word) { return FindMove(pos, word).posFrom != NO_SQUARE; }

TEST(EpdSolutionWords, StoredForm) {
  const struct {
    const char* written;
    const char* stored;
  } cases[] = {
      {"exd8=Q+", "ed8==Q"}, {"e8=Q", "e8==Q"}, {"Nbxd7", "Nbd7"},  {"exd5", "ed5"},   {"O-O", ""},
      {"O-O-O", ""},         {"0-0", ""},       {"Nf3;", "Nf3"},    {"Qxh7+!?", "Qh7"}, {"e8Q", "e8Q"},
      {"R1e2", "R1e2"},      {"\"WAC.001\";", "1"}, {"id", "d"}, {"e9", "e"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StoreSolutionWord(c.written), c.stored) << c.written;

  const std::string stored = StoreSolutionWord(std::string(80, 'a'));
  EXPECT_EQ(stored, std::string(EPD_MAX_WORD_LENGTH, 'a'));
}

std::vector<std::string> Words(const std::string& line) {
  EpdSolutions s;
  ReadSolutionWords(line, &s);
  return std::vector<std::string>(s.words, s.words + s.count);
}

TEST(EpdSolutionWords, SplitAfterFirstBestMove) {
  using V = std::vector<std::string>;
  // Every operation after the best move gives words as well, and empty parts count.
  EXPECT_EQ(Words("k7/8/8/8/8/8/8/K7 w - - bm Qxa8 d6 dxe6; id \"WAC.7\";"), (V{"Qa8", "d6", "de6", "d", "7"}));
  EXPECT_EQ(Words("k7/8/8/8/8/8/8/K7 w - - bm  e4 "), (V{"", "e4", ""}));
  EXPECT_EQ(Words("k7/8/8/8/8/8/8/K7 w - - am e4; bm Nf3; c0 \"bm d4\";"), (V{"Nf3", "c", "b", "d4"}));
  EXPECT_TRUE(Words("k7/8/8/8/8/8/8/K7 w - - id \"x\";").empty());
  EXPECT_TRUE(Words("k7/8/8/8/8/8/8/K7 w - - bm").empty());  // "bm" without its blank starts nothing

  // Words past the fiftieth are ignored; a long word is cut, never written past its slot.
  std::string many = "k7/8/8/8/8/8/8/K7 w - - bm";
  for (int i = 0; i < 70; ++i) many += " e" + std::to_string(1 + i % 8);
  many += " " + std::string(300, 'h');
  V words = Words(many);
  ASSERT_EQ(words.size(), static_cast<std::size_t>(EPD_MAX_WORDS));
  EXPECT_EQ(words.front(), "e1");
  EXPECT_EQ(words.back(), "e2");
}

TEST_F(EpdTestRun, SolutionMatching) {
  const struct {
    const char* epd;     // position
    const char* move;    // the chosen move
    const char* word;    // as written in the file
    bool solved;
  } cases[] = {
      // Promotions need "="; without it, or as castling, nothing matches.
      {"7k/4P3/8/8/8/8/8/4K3 w - -", "e7e8q", "e8=Q", true},
      {"7k/4P3/8/8/8/8/8/4K3 w - -", "e7e8n", "e8=Q", false},
      {"7k/4P3/8/8/8/8/8/4K3 w - -", "e7e8n", "e8=N+", true},
      {"7k/4P3/8/8/8/8/8/4K3 w - -", "e7e8q", "e8Q", false},
      {"7k/4P3/8/8/8/8/8/4K3 w - -", "e7e8q", "e8=q", false},
      {"4r3/3P2k1/8/8/8/8/8/4K3 w - -", "d7e8q", "dxe8=Q+", true},
      {"4r3/3P2k1/8/8/8/8/8/4K3 w - -", "d7e8q", "fxe8=Q+", false},
      {"4k3/8/8/8/8/8/4p3/1K6 b - -", "e2e1q", "e1=Q", true},
      {"4k3/8/8/8/8/8/4p3/1K6 b - -", "e2e1q", "e1=q", true},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1d1", "O-O-O", false},  // castling rights are never read
      {"r3k2r/8/8/8/8/8/8/R3K2R w - -", "e1f1", "O-O", false},
      // Upper-case piece letters name either colour, lower-case only Black.
      {"4k3/8/8/8/8/8/8/Q3K3 w - -", "a1d1", "Qd1", true},
      {"4k3/8/8/8/8/8/8/Q3K3 w - -", "a1d1", "qd1", false},
      {"4k3/8/8/8/8/8/4K3/q7 b - -", "a1d1", "Qd1", true},
      {"4k3/8/8/8/8/8/4K3/q7 b - -", "a1d1", "qd1", true},
      {"4k3/8/8/8/8/8/4K3/q7 b - -", "a1d1", "Rd1", false},
      // Disambiguation by file or rank of the from-square.
      {"1n2k3/8/5n2/8/8/8/8/4K3 b - -", "b8d7", "Nbd7", true},
      {"1n2k3/8/5n2/8/8/8/8/4K3 b - -", "f6d7", "Nbd7", false},
      {"1n2k3/8/5n2/8/8/8/8/4K3 b - -", "f6d7", "Nd7", true},
      {"4k3/4r3/8/8/8/8/8/2K1R3 w - -", "e1e2", "R1e2", true},
      {"3k4/8/8/8/8/8/8/K3R2R w - -", "e1f1", "R1f1", true},
      {"3k4/8/8/8/8/8/8/K3R2R w - -", "h1f1", "Rhf1", true},
      {"3k4/8/8/8/8/8/8/K3R2R w - -", "h1f1", "Ref1", false},
      {"3k4/8/8/8/8/8/8/K3R2R w - -", "e1f1", "Rhf1", false},
      // Pawn captures and pawn moves.
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w - -", "e4d5", "exd5", true},
      {"4k3/8/8/3p4/2P1P3/8/8/4K3 w - -", "c4d5", "exd5", false},
      {"4k3/8/8/3p4/4N3/8/8/4K3 w - -", "e4d6", "ed6", false},  // a knight from the e-file is no pawn
      {"4k3/8/8/8/8/3p4/4P3/4K3 w - -", "e2e4", "e4", true},
      {"4k3/8/8/8/8/3p4/4P3/4K3 w - -", "e2d3", "d3", true},  // any pawn move to the square
      {"4k3/8/8/8/8/8/8/4K1N1 w - -", "g1e2", "e2", false},
      {"4k3/8/8/8/8/8/8/4K1N1 w - -", "g1f3", "Nf3;", true},
      {"4k3/8/8/8/8/8/8/4K1N1 w - -", "g1f3", "Ng1f3", false},  // long algebraic is not read
  };
  for (const auto& c : cases) {
    Table pos;
    ASSERT_EQ(SetUpEpdPosition(c.epd, &pos), nullptr) << c.epd;
    const Move m = FindLegalMove(pos, c.move);
    EXPECT_EQ(SolutionMatches(pos, m, StoreSolutionWord(c.word).c_str()), c.solved ? 1 : 0)
        << c.epd << " " << c.move << " " << c.word;
  }
}

TEST_F(EpdTestRun, PlacementSideAndEnPassant) {
  Table pos;
  ASSERT_EQ(SetUpEpdPosition("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", &pos), nullptr);
  EXPECT_EQ(pos.side, 0);
  EXPECT_EQ(pos.Kol_figur, 32);
  EXPECT_EQ(pos.castle_rights, 0);  // castling is never read
  EXPECT_EQ(pos.xywK, E1);
  EXPECT_EQ(pos.xybK, E8);
  EXPECT_EQ(pos.Array[D5], B_PAWN);
  EXPECT_EQ(pos.BPawns & square_mask[D5], square_mask[D5]);
  EXPECT_EQ(pos.ep_flag, 1);
  EXPECT_EQ(pos.ep_square, D5);  // the pawn's square, not the square it passed
  EXPECT_TRUE(HasLegalMove(pos, "e5d6"));

  // Black to move against a White pawn that passed e3.
  ASSERT_EQ(SetUpEpdPosition("4k3/8/8/8/3pP3/8/8/4K3 b - e3 bm Kd7;", &pos), nullptr);
  EXPECT_EQ(pos.side, 1);
  EXPECT_EQ(pos.ep_square, E4);
  EXPECT_TRUE(HasLegalMove(pos, "d4e3"));

  // The first square name of any operation before "bm " is taken: here an avoid-move.
  ASSERT_EQ(SetUpEpdPosition("4k3/8/8/8/3pP3/8/8/4K3 b - - am e4; bm Kd7;", &pos), nullptr);
  EXPECT_EQ(pos.ep_flag, 1);
  EXPECT_EQ(pos.ep_square, E4);
  EXPECT_TRUE(HasLegalMove(pos, "d4e3"));

  // Names after "bm " are not read, and a square that holds no pawn that just advanced gives no right.
  ASSERT_EQ(SetUpEpdPosition("4k3/8/8/8/3pP3/8/8/4K3 b - - bm e3", &pos), nullptr);
  EXPECT_EQ(pos.ep_flag, 0);
  ASSERT_EQ(SetUpEpdPosition("4k3/8/8/8/3pN3/8/8/4K3 b - - am e4; bm Kd7;", &pos), nullptr);
  EXPECT_EQ(pos.ep_flag, 0);
  EXPECT_FALSE(HasLegalMove(pos, "d4e3"));
  // Nor does one whose start square still holds a pawn: it cannot have just double-stepped.
  ASSERT_EQ(SetUpEpdPosition("4k3/4p3/8/4pP2/8/8/8/4K3 w - e6 bm Kd2;", &pos), nullptr);
  EXPECT_EQ(pos.ep_flag, 0);
  EXPECT_FALSE(HasLegalMove(pos, "f5e6"));
  ASSERT_EQ(SetUpEpdPosition("4k3/8/8/8/3pP3/8/4P3/4K3 b - e3 bm Kd7;", &pos), nullptr);
  EXPECT_EQ(pos.ep_flag, 0);
  EXPECT_FALSE(HasLegalMove(pos, "d4e3"));

  // Only 'w' is White; an upper-case W or a missing side field is Black.
  ASSERT_EQ(SetUpEpdPosition("4k3/8/8/8/8/8/8/4K3 W - - bm Kd7;", &pos), nullptr);
  EXPECT_EQ(pos.side, 1);
  ASSERT_EQ(SetUpEpdPosition("4k3/8/8/8/8/8/8/4K3", &pos), nullptr);
  EXPECT_EQ(pos.side, 1);
}

TEST_F(EpdTestRun, OverfullPlacementStaysOnTheBoard) {
  // A ninth file, a tenth square and a ninth rank are ignored; unknown characters take no square.
  Table pos;
  ASSERT_EQ(SetUpEpdPosition("k7QQ/8/8/4x9Q2/8/8/8/K7/RRRRRRRR/PPPP w - - bm Kb2;", &pos), nullptr);
  EXPECT_EQ(pos.Kol_figur, 3);
  EXPECT_EQ(pos.Array[E5], W_QUEEN);
  EXPECT_EQ(pos.WQuins, square_mask[E5]);
  EXPECT_EQ(pos.WRook, 0u);
  EXPECT_EQ(pos.WPawns, 0u);
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    const bool on_board = cell >= A8 && cell <= H1 && cell % 10 >= 1 && cell % 10 <= 8;
    if (!on_board) {
      EXPECT_EQ(pos.Array[cell], OFF_BOARD) << cell;
    }
  }
}

TEST_F(EpdTestRun, PositionsTheSearchCannotTake) {
  const struct {
    const char* epd;
    const char* problem;
  } cases[] = {
      {"8/8/8/8/8/8/8/4K3 w - -", "no black king"},
      {"4k3/8/8/8/8/8/8/8 w - -", "no white king"},
      {"4k3/8/8/8/8/8/8/3KK3 w - -", "more than one king of a colour"},
      {"4k2P/8/8/8/8/8/8/4K3 w - -", "pawn on the first or last rank"},
      {"4k3/8/8/8/8/8/8/p3K3 w - -", "pawn on the first or last rank"},
      {"4k3/4Q3/8/8/8/8/8/4K3 w - -", "the side not to move is in check"},
      {"4k3/PPPPPPPP/P7/8/8/8/8/4K3 b - -", "more than 8 pawns of a colour"},
      {"4k3/8/8/8/8/8/8/4K3 w - - bm Ke2;", nullptr},
      {"4k3/8/8/8/8/QQQQQQQQ/QQQQQQQQ/4K3 b - -", "more than 16 men of a colour"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", nullptr},
  };
  for (const auto& c : cases) {
    Table pos;
    const char* problem = SetUpEpdPosition(c.epd, &pos);
    EXPECT_STREQ(problem, c.problem) << c.epd;
  }
}

TEST_F(EpdTestRun, MissingFile) {
  const std::string missing = dir_.file("no-such.epd");
  EXPECT_EQ(RunEpdTest(3, missing), "EPD-Test: " + missing + "\nTime:3\n\nCan't find test " + missing + "\n");
  // A directory opens but reads as nothing: reported the same way, no summary of zero positions.
  const std::string directory = dir_.path();
  EXPECT_EQ(RunEpdTest(3, directory), "EPD-Test: " + directory + "\nTime:3\n\nCan't find test " + directory + "\n");
}

TEST_F(EpdTestRun, FileWithoutPositions) {
  EXPECT_EQ(Run(1, "short\n\nbm e4\n"),
            "EPD-Test: " + dir_.file("suite.epd") +
                "\nTime:1\n\nTotal: 0\nSolutions: 0\nErrors: 0\nMaxSpeed: 0 KNodes/sec\n"
                "MinSpeed: 0 KNodes/sec\nSpeed: 0 KNodes/sec\nSolitions\n\n\nNoSolitions\n\n");
}

// Kg1 is White's only legal move (the rook holds the second rank), so these runs need no search and
// are exact whatever the time.
const char* const kOnlyKg1 = "7k/8/8/8/8/8/r7/7K w - - bm Kg1;";

TEST_F(EpdTestRun, SingleLegalMoveIsChosenWithoutSearch) {
  const std::string out = Run(10, std::string(kOnlyKg1) + "\n");
  EXPECT_NE(out.find("\n\n1 " + std::string(kOnlyKg1) + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("All 1 moves\nStart...\nmove: h1g1 Ok Speed: 0 KNodes/sec\n"), std::string::npos) << out;
  EXPECT_EQ(Summary(out),
            "Total: 1\nSolutions: 1\nErrors: 0\nMaxSpeed: 0 KNodes/sec\nMinSpeed: 0 KNodes/sec\n"
            "Speed: 0 KNodes/sec\nSolitions\n1 \n\nNoSolitions\n\n");
}

TEST_F(EpdTestRun, SummaryListsByFileOrder) {
  const std::string out = Run(5,
                              std::string(kOnlyKg1) + "\n" +
                                  "7k/8/8/8/8/8/r7/7K w - - bm Kh2 Kg2;\n"   // wrong
                                  "short\n" +                                 // skipped, not counted
                                  "7k/8/8/8/8/8/r7/7K w - - id \"no bm\";\n" +  // no solution: failed
                                  "7k/8/8/8/8/8/r7/7K w - - bm Kxa2 Kg1\n");   // second word solves
  const std::vector<std::string> verdicts = LinesStartingWith(out, "move: ");
  EXPECT_EQ(verdicts, (std::vector<std::string>{"move: h1g1 Ok Speed: 0 KNodes/sec", "move: h1g1 Error Speed: 0 KNodes/sec",
                                                "move: h1g1 Error Speed: 0 KNodes/sec", "move: h1g1 Ok Speed: 0 KNodes/sec"}));
  EXPECT_EQ(Summary(out),
            "Total: 4\nSolutions: 2\nErrors: 2\nMaxSpeed: 0 KNodes/sec\nMinSpeed: 0 KNodes/sec\n"
            "Speed: 0 KNodes/sec\nSolitions\n1 4 \n\nNoSolitions\n2 3 \n");
}

TEST_F(EpdTestRun, ZeroSecondsFinishesNoIteration) {
  // With no time no iteration ends: the move is the generator's first, here of the king or rook.
  const std::string line = "4k3/8/8/8/8/8/8/R3K3 w - - bm Ra8+;";
  Table pos;
  ASSERT_EQ(SetUpEpdPosition(line, &pos), nullptr);
  MoveList list;
  pos.GenLegalMoves(pos.side, &list);
  ASSERT_GE(list.count, 2);
  const std::string first = MoveText(list.moves[1].posFrom, list.moves[1].posTo, list.moves[1].posInfo);

  // A negative time is no time at all (not a budget that wraps round to weeks).
  for (int seconds : {0, -5}) {
    const std::string out = Run(seconds, line + "\n");
    EXPECT_NE(out.find("Time:" + std::to_string(seconds) + "\n"), std::string::npos);
    const std::size_t start = out.find("Start...\n");
    ASSERT_NE(start, std::string::npos);
    const std::string after = out.substr(start + 9);
    EXPECT_EQ(after.compare(0, 6 + first.size(), "move: " + first), 0) << after;  // no iteration line between
    EXPECT_NE(Summary(out).find("Total: 1\n"), std::string::npos);
  }
}

TEST_F(EpdTestRun, PositionsWithoutAMoveOrUnfitForSearch) {
  const std::string out = Run(1,
                              "R5k1/5ppp/8/8/8/8/8/6K1 b - - bm Kh8;\n"   // mated
                              "7k/5Q2/6K1/8/8/8/8/8 b - - bm Kh8;\n"      // stalemate
                              "8/8/8/8/8/8/8/4K3 w - - bm Kd1;\n"         // no black king
                              + std::string(kOnlyKg1) + "\n");
  EXPECT_EQ(LinesStartingWith(out, "move: "),
            (std::vector<std::string>{"move: none (checkmate) Error Speed: 0 KNodes/sec",
                                      "move: none (stalemate) Error Speed: 0 KNodes/sec",
                                      "move: none Error Speed: 0 KNodes/sec", "move: h1g1 Ok Speed: 0 KNodes/sec"}));
  EXPECT_EQ(LinesStartingWith(out, "Illegal position"),
            (std::vector<std::string>{"Illegal position (no black king): not searched"}));
  EXPECT_NE(Summary(out).find("Solitions\n4 \n\nNoSolitions\n1 2 3 \n"), std::string::npos) << Summary(out);
}

TEST_F(EpdTestRun, OverlongLinesAndTheFFByte) {
  // A line longer than the buffer is cut, so its late "bm" is lost; a byte 0xFF ends the file, also
  // inside a line, whose first part still counts when it is long enough.
  std::string padded = std::string(kOnlyKg1).substr(0, 25) + std::string(1200, ' ') + "bm Kg1;";
  const std::string out = Run(1, padded + "\n" + kOnlyKg1 + "\n" + kOnlyKg1 + "\xff" + kOnlyKg1 + "\n");
  EXPECT_EQ(LinesStartingWith(out, "move: ").size(), 3u);
  EXPECT_NE(Summary(out).find("Total: 3\nSolutions: 2\nErrors: 1\n"), std::string::npos) << Summary(out);
  EXPECT_NE(Summary(out).find("Solitions\n2 3 \n\nNoSolitions\n1 \n"), std::string::npos);
}

TEST_F(EpdTestRun, RunStopsAfterTheLastPositionItCanRecord) {
  std::string content;
  for (int i = 0; i < EPD_MAX_POSITIONS + 2; ++i) content += std::string(kOnlyKg1) + "\n";
  const std::string out = Run(1, content);
  EXPECT_NE(out.find("Only the first 9999 positions are tested\n"), std::string::npos);
  EXPECT_EQ(Summary(out).rfind("Total: 9999\nSolutions: 9999\nErrors: 0\n", 0), 0u) << Summary(out).substr(0, 80);
}

}  // namespace
}  // namespace brivane
