// "createbook": PGN text to book lines, in-process.
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/move_generation.h"
#include "board/notation.h"
#include "board/table.h"
#include "book/create_book.h"
#include "book_support.h"
#include "support/file_size_limit.h"

namespace brivane_test {
namespace {

class CreateBookTest : public BookDirTest {
 protected:
  // Runs createbook on the given PGN text; returns what it printed.
  std::string Create(const std::string& pgn, const std::string& name = "games.pgn") {
    dir_.Write(name, pgn);
    ::testing::internal::CaptureStdout();
    brivane::CreateBook(name);
    return ::testing::internal::GetCapturedStdout();
  }
  std::string White() const { return dir_.Read("bwhite"); }
  std::string Black() const { return dir_.Read("bblack"); }
};

struct PgnCase {
  const char* name;
  std::string pgn;
  const char* white;  // what bwhite holds afterwards (it starts missing)
  const char* black;
};

TEST_F(CreateBookTest, GamesGoToTheBooksTheirResultSelects) {
  const PgnCase cases[] = {
      {"white win", "[Event \"a\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n", "\ne2e4e7e5g1f3b8c6\n", "\n"},
      {"black win", "[Result \"0-1\"]\n1. d4 d5 0-1\n", "\n", "\nd2d4d7d5\n"},
      {"draw", "[Result \"1/2-1/2\"]\n1. c4 1/2-1/2\n", "\nc2c4\n", "\nc2c4\n"},
      {"no result tag at all", "1. e4 e5 *\n\n1. d4 d5 *\n", "e2e4e7e5\nd2d4d7d5\n", "e2e4e7e5\nd2d4d7d5\n"},
      {"a game without result tag takes the one before",
       "[Result \"0-1\"]\n1. e4 e5 0-1\n[Event \"b\"]\n1. d4 *\n", "\n", "\ne2e4e7e5\nd2d4\n"},
      {"result tags of several games",
       "[Result \"1-0\"]\n1. e4 1-0\n\n[Result \"0-1\"]\n1. d4 0-1\n\n[Result \"1/2-1/2\"]\n1. c4 1/2-1/2\n",
       "\ne2e4\nc2c4\n", "\nd2d4\nc2c4\n"},
      {"a result inside another value is no result",
       "[Result \"0-1\"]\n[Event \"match 1-0\"]\n[Round \"x 1/2-1/2\"]\n1. e4 0-1\n", "\n", "\ne2e4\n"},
      {"a stray d switches to a draw for this game and the next",
       "[Result \"1-0\"]\n1. e4 d e5 1-0\n[Event \"b\"]\n1. d4 *\n", "\ne2e4e7e5\nd2d4\n", "e7e5\nd2d4\n"},
      {"CR LF line ends", "[Result \"1-0\"]\r\n\r\n1. e4 e5\r\n2. Nf3 1-0\r\n", "\ne2e4e7e5g1f3\n", "\n"},
      {"no games at all", "", "\n", "\n"},
  };
  for (const PgnCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    dir.Write("g.pgn", c.pgn);
    ::testing::internal::CaptureStdout();
    brivane::CreateBook("g.pgn");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Creating BOOK!\nDone\n");
    EXPECT_EQ(dir.Read("bwhite"), c.white);
    EXPECT_EQ(dir.Read("bblack"), c.black);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
}

TEST_F(CreateBookTest, MoveWordsAndWhereARecordingEnds) {
  // No tags, so every game goes to both books; the lines show what was resolved.
  const struct {
    const char* name;
    const char* moves;
    const char* line;
  } cases[] = {
      {"captures, castling", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxa6 bxa6 5. O-O",
       "e2e4e7e5g1f3b8c6f1b5a7a6b5a6b7a6e1g1"},
      {"long castling and disambiguation by file and rank",
       "1. d4 d5 2. Nc3 Nc6 3. Bf4 Bf5 4. Qd3 Qd7 5. O-O-O O-O-O 6. Nb5 Nb4 7. Na3 a6 8. Nb1 Nc6 9. Nd2 Na7 "
       "10. Ndf3 N7c6 11. Nh3 Nb8 12. Nhg5 Nf6 13. Nh3",
       "d2d4d7d5b1c3b8c6c1f4c8f5d1d3d8d7e1c1e8c8c3b5c6b4b5a3a7a6a3b1b4c6b1d2c6a7d2f3a7c6g1h3c6b8h3g5g8f6g5h3"},
      {"a mating move with # ends the recording", "1. e4 e5 2. Qh5+ Nc6 3. Bc4 Nf6 4. Qxf7#",
       "e2e4e7e5d1h5b8c6f1c4g8f6"},
      {"castling written with zeros", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. 0-0 Nf6", "e2e4e7e5g1f3b8c6f1c4f8c5"},
      {"promotion written with =Q",
       "1. g4 h5 2. gxh5 Rh6 3. a3 Rg6 4. h6 Nf6 5. h7 Ne4 6. h8=Q Nf2",
       "g2g4h7h5g4h5h8h6a2a3h6g6h5h6g8f6h6h7f6e4"},
      {"promotion written as the bare square", "1. g4 h5 2. gxh5 Rh6 3. a3 Rg6 4. h6 Nf6 5. h7 Ne4 6. h8 Nf2",
       "g2g4h7h5g4h5h8h6a2a3h6g6h5h6g8f6h6h7f6e4h7h8e4f2"},
      {"a comment ends the recording at its first short word", "1. e4 {best is d4} e5 2. Nf3", "e2e4"},
      {"an illegal move ends the recording", "1. e4 e5 2. Ke3 Nc6", "e2e4e7e5"},
      {"a five-letter word is passed over and the board falls out of step",
       "1. e4 e5 2. Qh5 Nc6 3. Qh5xf7 Nf3 4. Qf7", "e2e4e7e5d1h5b8c6g1f3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    dir.Write("g.pgn", std::string(c.moves) + " *\n");
    ::testing::internal::CaptureStdout();
    brivane::CreateBook("g.pgn");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(dir.Read("bwhite"), std::string(c.line) + "\n");
    EXPECT_EQ(dir.Read("bblack"), std::string(c.line) + "\n");
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
}

TEST_F(CreateBookTest, MoveNumbersJoinedToTheirMovesStartNoGame) {
  Create("1.e4 e5 2.Nf3 Nc6\n\n1. d4 d5\n");
  EXPECT_EQ(White(), "\nd2d4d7d5\n");
}

TEST_F(CreateBookTest, AFortyMoveGameGivesTwentyFiveMoves) {
  std::string pgn, expected;
  const char* shuffle[4][2] = {{"Nf3", "g1f3"}, {"Nf6", "g8f6"}, {"Ng1", "f3g1"}, {"Ng8", "f6g8"}};
  for (int move = 1; move <= 40; ++move) {
    pgn += std::to_string(move) + ". " + shuffle[(2 * move - 2) % 4][0] + " " + shuffle[(2 * move - 1) % 4][0] + " ";
  }
  for (int ply = 0; ply < 25; ++ply) expected += shuffle[ply % 4][1];
  Create("[Result \"1-0\"]\n" + pgn + "1-0\n[Result \"1-0\"]\n1. e4 1-0\n");
  EXPECT_EQ(White(), "\n" + expected + "\ne2e4\n");
  ASSERT_EQ(expected.size(), 100u);
}

TEST_F(CreateBookTest, IntermediateFileHoldsOneLinePerGame) {
  Create("[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4+ exd5\n\n[Result \"0-1\"]\n1. d4 0-1\n");
  EXPECT_EQ(dir_.Read("brivane.tmp"), " w   1. e4 ed5  \nb  1. d4 0-1 ");
  // CR LF line ends give the same text; a lone CR is kept.
  Create("[Event \"x\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4+ exd5\r\n\r\n[Result \"0-1\"]\r\n1. d4\r0-1\r\n");
  EXPECT_EQ(dir_.Read("brivane.tmp"), " w   1. e4 ed5  \nb  1. d4\r0-1 ");
}

TEST_F(CreateBookTest, AppendsToExistingBooks) {
  dir_.Write("bwhite", "d2d4\n");
  Create("[Result \"1-0\"]\n1. e4 1-0\n");
  EXPECT_EQ(White(), "d2d4\n\ne2e4\n");
  EXPECT_EQ(Black(), "\n");
}

TEST_F(CreateBookTest, MissingPgnTouchesNothing) {
  dir_.Write("brivane.tmp", "old");
  ::testing::internal::CaptureStdout();
  brivane::CreateBook("nothere.pgn");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Creating BOOK!\nCan't find PGN: nothere.pgn\n");
  EXPECT_EQ(dir_.Read("brivane.tmp"), "old");
  EXPECT_FALSE(dir_.Exists("bwhite"));
  EXPECT_FALSE(dir_.Exists("bblack"));
}

// Files that hold no readable games: the books, brivane.tmp and the rest stay as they were, and the
// run does not end with "Done".
TEST_F(CreateBookTest, AFileThatIsNoPgnTextChangesNothing) {
  struct Case {
    const char* name;
    const char* file;
    int kind;  // 0 missing, 1 a directory, 2 a file with the given bytes
    std::string bytes;
    const char* message;
  } cases[] = {
      {"missing", "nothere.pgn", 0, "", "Can't find PGN: nothere.pgn"},
      {"a directory", "games", 1, "", "Can't find PGN: games"},
      {"a binary file", "a.out", 2, std::string("\x7f" "ELF\x02\x01\x01\0\0\0 1. e4 e5 *\n", 22),
       "Not a PGN text file: a.out"},
      {"UTF-16 text", "u16.pgn", 2, std::string("1\0.\0 \0e\0" "4\0 \0*\0", 14), "Not a PGN text file: u16.pgn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    dir.Write("bwhite", "d2d4\n");
    dir.Write("bblack", "e2e4\n");
    dir.Write("brivane.tmp", "old");
    if (c.kind == 1) {
      ASSERT_EQ(mkdir(c.file, 0755), 0);
    }
    if (c.kind == 2) dir.Write(c.file, c.bytes);
    ::testing::internal::CaptureStdout();
    brivane::CreateBook(c.file);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("Creating BOOK!\n") + c.message + "\n");
    EXPECT_EQ(dir.Read("bwhite"), "d2d4\n");
    EXPECT_EQ(dir.Read("bblack"), "e2e4\n");
    EXPECT_EQ(dir.Read("brivane.tmp"), "old");
    EXPECT_FALSE(dir.Exists("bwhite.new"));
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
}

// A write that fails anywhere leaves the old books whole and is reported, and what stood in the way is
// left. A full disk is a size limit below the file to be written; a device (/dev/full, which takes
// every write) is no regular file and is refused before anything is written.
TEST_F(CreateBookTest, AWriteThatFailsLeavesTheBooksAsTheyWere) {
  struct Case {
    const char* name;
    const char* path;
    enum { kDirectory, kDeviceLink, kFullDisk } kind;  // kFullDisk: path grows past the limit
    const char* message;
  } cases[] = {
      {"bwhite.new cannot be created", "bwhite.new", Case::kDirectory, "Can't write book: bwhite.new: Is a directory"},
      {"bblack.new cannot be created", "bblack.new", Case::kDirectory, "Can't write book: bblack.new: Is a directory"},
      {"bwhite.new is a device", "bwhite.new", Case::kDeviceLink, "Can't write book: bwhite.new: Not a regular file"},
      {"bblack.new is a device", "bblack.new", Case::kDeviceLink, "Can't write book: bblack.new: Not a regular file"},
      {"brivane.tmp is a device", "brivane.tmp", Case::kDeviceLink, "Can't write TMP: brivane.tmp"},
      {"the disk is full under bwhite.new", "bwhite.new", Case::kFullDisk, "Can't write book: bwhite.new: File too large"},
      {"the disk is full under bblack.new", "bblack.new", Case::kFullDisk, "Can't write book: bblack.new: File too large"},
      {"the disk is full under brivane.tmp", "brivane.tmp", Case::kFullDisk, "Can't write TMP: brivane.tmp"},
      {"the old book is a directory", "bwhite", Case::kDirectory, "Can't read book: bwhite: Is a directory"},
      {"the old book is a device", "bwhite", Case::kDeviceLink, "Can't read book: bwhite: Not a regular file"},
  };
  constexpr rlim_t kLimit = 4096;
  std::string big_book;  // old lines the new book cannot hold under the limit
  while (big_book.size() <= 2 * kLimit) big_book += "g1f3g8f6\n";
  std::string big_pgn;  // games whose brivane.tmp cannot be written under the limit
  while (big_pgn.size() <= 2 * kLimit) big_pgn += "[Result \"1/2-1/2\"]\n1. c4 c5 1/2-1/2\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    const bool full = c.kind == Case::kFullDisk;
    const std::string white = full && std::string(c.path) == "bwhite.new" ? big_book : "d2d4\n";
    const std::string black = full && std::string(c.path) == "bblack.new" ? big_book : "e2e4\n";
    if (std::string(c.path) != "bwhite") dir.Write("bwhite", white);
    dir.Write("bblack", black);
    if (c.kind == Case::kDeviceLink) {
      ASSERT_EQ(symlink("/dev/full", c.path), 0);
    } else if (c.kind == Case::kDirectory) {
      ASSERT_EQ(mkdir(c.path, 0755), 0);
    }
    dir.Write("g.pgn", full && std::string(c.path) == "brivane.tmp" ? big_pgn : "[Result \"1/2-1/2\"]\n1. c4 c5 1/2-1/2\n");
    ::testing::internal::CaptureStdout();
    {
      std::unique_ptr<FileSizeLimit> limit;
      if (full) limit = std::make_unique<FileSizeLimit>(kLimit);
      brivane::CreateBook("g.pgn");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("Creating BOOK!\n") + c.message + "\n");
    if (std::string(c.path) != "bwhite") {
      EXPECT_EQ(dir.Read("bwhite"), white);
    }
    EXPECT_EQ(dir.Read("bblack"), black);
    // What this run made is gone; what was there before (a directory or a link in the way) is left.
    for (const char* made : {"bwhite.new", "bblack.new", "brivane.tmp"}) {
      struct stat st;
      if (made == std::string(c.path) && !full) {
        ASSERT_EQ(lstat(made, &st), 0) << made;
        EXPECT_EQ(S_ISDIR(st.st_mode), c.kind == Case::kDirectory) << made;
      } else if (made != std::string("brivane.tmp") || made == std::string(c.path)) {  // a whole one stays
        EXPECT_NE(lstat(made, &st), 0) << made;
      }
    }
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
}

// An old book whose last line was cut short (by a failure of some older run) is not glued to, and
// the rebuilt book keeps the old one's permissions.
TEST_F(CreateBookTest, ACutLastLineIsEndedAndPermissionsStay) {
  dir_.Write("bwhite", "d2d4e7e5g1");
  dir_.Write("bblack", "e2e4\n");
  ASSERT_EQ(chmod("bwhite", 0600), 0);
  Create("1. e4 e5 *\n");
  EXPECT_EQ(White(), "d2d4e7e5g1\ne2e4e7e5\n");
  EXPECT_EQ(Black(), "e2e4\ne2e4e7e5\n");
  struct stat st;
  ASSERT_EQ(stat("bwhite", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(dir_.Exists("bwhite.new"));
  EXPECT_FALSE(dir_.Exists("bblack.new"));
}

TEST_F(CreateBookTest, ByteFFEndsThePgnOutsideATagOnly) {
  Create("[Result \"1-0\"]\n1. e4 e5 \xff 2. Nf3 *\n[Result \"0-1\"]\n1. d4 0-1\n");
  EXPECT_EQ(White(), "\ne2e4e7e5\n");
  EXPECT_EQ(Black(), "\n");
  std::remove("bwhite");
  std::remove("bblack");
  Create("[Event \"ab\xff\n1. e4 e5 *\n");  // inside a tag it ends just the tag
  EXPECT_EQ(White(), "e2e4e7e5\n");
  EXPECT_EQ(Black(), "e2e4e7e5\n");
}

TEST_F(CreateBookTest, OverLongTagsAndWordsAreHandledSafely) {
  const std::string long_value(5000, '1');
  std::string pgn;
  pgn += "[Event \"" + long_value + "\"]\n[Result \"1-0\"]\n1. e4 1-0\n";  // a long tag, then a real one
  pgn += "[Result \"" + std::string(120, 'a') + "1-0\"]\n";               // cut text never matches
  pgn += "[Site " + long_value + "]\n[Annotator " + long_value + "\n";    // no quotes, no closing ]
  pgn += "]\n1. d4 " + std::string(300, 'e') + " d5 " + std::string(100000, 'N') + "4. c4 *\n";
  Create(pgn);
  // Words past 199 characters are passed over without a move, like any word longer than four.
  EXPECT_EQ(White(), "\ne2e4\nd2d4d7d5c2c4\n");
  EXPECT_EQ(Black(), "\n");
}

TEST_F(CreateBookTest, BinaryGarbageNeverBreaksTheRun) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string pgn = "1. e4 ";
    const int length = 2000 + static_cast<int>(rng() % 20000);
    for (int i = 0; i < length; ++i) {
      // Mostly PGN-ish characters so the replay meets many odd words; some raw bytes, rarely 0xFF.
      // No NUL: a file holding one is no text and never reaches the replay (see the refused files).
      static const char alphabet[] = "NBRQKabcdefgh12345678 .\n[]\"-/Ox+#=O{}";
      const unsigned pick = rng() % 1000;
      if (pick < 900) {
        pgn += alphabet[rng() % (sizeof alphabet - 1)];
      } else {
        pgn += static_cast<char>(pick < 999 ? 1 + rng() % 254 : 0xFF);
      }
    }
    std::remove("bwhite");
    std::remove("bblack");
    EXPECT_EQ(Create(pgn).substr(0, 15), "Creating BOOK!\n");
    // Whatever was recorded is made of whole moves in coordinates.
    for (const std::string& book : {White(), Black()}) {
      ASSERT_FALSE(book.empty());
      EXPECT_EQ(book.back(), '\n');
      std::size_t start = 0;
      while (start < book.size()) {
        const std::size_t end = book.find('\n', start);
        const std::string line = book.substr(start, end - start);
        EXPECT_EQ(line.size() % 4, 0u) << line;
        EXPECT_LE(line.size(), 100u) << line;
        for (std::size_t k = 0; k < line.size(); ++k) {
          const char ch = line[k];
          EXPECT_TRUE(k % 2 == 0 ? (ch >= 'a' && ch <= 'h') : (ch >= '1' && ch <= '8')) << line;
        }
        start = end + 1;
      }
    }
  }
}

}  // namespace
}  // namespace brivane_test
