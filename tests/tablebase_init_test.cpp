// Finding the tables: directory lists, the compression scheme, and damaged files left out.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "common/output.h"
#include "search/tablebase_registry.h"
#include "support/engine_process.h"
#include "tablebase_support.h"

namespace brivane {
namespace {

using brivane_test::TbPosition;
using brivane_test::TempDir;

const std::string kRoot = "/usr/share/gaviotatb";
const std::string kGtb1 = kRoot + "/gtb1";
const std::string kGtb4 = kRoot + "/gtb4";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Value of a position through the search's probe, or 99999 when the tables give none.
int Probe(const char* placement, int side) {
  const Table t = TbPosition(placement, side);
  int value = 0;
  return TbProbePosition(&t, &value) ? value : 99999;
}

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

class TablebaseInit : public ::testing::Test {
 protected:
  void SetUp() override {
    output.log_on = 0;
    tb_men = 0;
  }
  void TearDown() override { tb_men = 0; }
  // TbInit with its console output caught.
  int Init(const std::string& dirs, std::string* output = nullptr) {
    ::testing::internal::CaptureStdout();
    const int men = TbInit(dirs.c_str());
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (output) *output = out;
    tb_men = men;
    return men;
  }
};

TEST_F(TablebaseInit, DirectoryLists) {
  const TempDir empty;
  TempDir other;
  other.Write("readme.txt", "no tables here\n");
  other.Write("kqk.gtb", "not a compressed table name\n");
  other.Write("kpqk.gtb.cp4", "");  // men out of the library's Q R B N P order
  other.Write("kqkk.gtb.cp4", "");  // three kings
  other.Write("kqqqqk.gtb.cp4", "");  // more men than any table
  ASSERT_EQ(mkdir(other.file("krk.gtb.cp4").c_str(), 0700), 0);  // a directory, not a file
  ASSERT_EQ(symlink("/nonexistent/kpk.gtb.cp4", other.file("kpk.gtb.cp4").c_str()), 0);  // dangling
  const struct {
    std::string dirs;
    int men;
  } cases[] = {
      {"", 0},
      {"/nonexistent", 0},
      {kGtb4, 3},
      {kGtb4 + "/", 3},
      {" /nonexistent , " + kGtb4 + " ", 3},  // comma list, blanks trimmed
      {"/nonexistent;" + kGtb4, 3},
      {";;" + kGtb4 + ";", 3},
      {kGtb1, 3},  // another compression scheme, picked from the files
      {kGtb1 + ";" + kGtb4, 3},
      {kRoot, 0},  // the tables are one level down
      {empty.path(), 0},
      {other.path(), 0},
      {empty.path() + "," + other.path(), 0},
      {std::string(5000, 'x'), 0},
      {std::string(300, ';') + " \t ,", 0},
      {std::string(3000, '/') + kGtb4.substr(1), 3},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(Init(c.dirs, &out), c.men) << "\"" << c.dirs << "\"";
    EXPECT_EQ(out, "") << "\"" << c.dirs << "\"";
    if (c.men > 0) {
      EXPECT_EQ(Probe("k7/7Q/1K6/8/8/8/8/8", 0), TB_WIN - 1) << c.dirs;
    }
  }
}

TEST_F(TablebaseInit, NoTablesMeansNoProbe) {
  ASSERT_EQ(Init(kGtb4), 3);
  ASSERT_EQ(Init("/nonexistent"), 0);
  tb_men = 3;  // even if the caller kept the old count, nothing answers
  EXPECT_EQ(Probe("k7/7Q/1K6/8/8/8/8/8", 0), 99999);
}

TEST_F(TablebaseInit, DamagedFilesAreLeftOutOthersWork) {
  TempDir dir;
  const std::string kqk = ReadFile(kGtb4 + "/kqk.gtb.cp4");
  ASSERT_GT(kqk.size(), 5000u);
  dir.Write("kqk.gtb.cp4", kqk.substr(0, 5000));  // loses the Black-to-move half
  dir.Write("kbk.gtb.cp4", "");                    // empty: crashes the library at its first probe
  dir.Write("knk.gtb.cp4", kqk.substr(0, 20));     // a few bytes of another table
  const std::string kpk = ReadFile(kGtb4 + "/kpk.gtb.cp4");
  dir.Write("kpk.gtb.cp4", kpk.substr(0, kpk.size() - 1));  // only its last byte missing
  dir.Write("krk.gtb.cp4", ReadFile(kGtb4 + "/krk.gtb.cp4"));

  std::string out;
  ASSERT_EQ(Init(dir.path(), &out), 3);
  EXPECT_EQ(Count(out, "\n"), 4) << out;
  EXPECT_EQ(Count(out, "*** "), 4) << out;
  for (const char* name : {"kqk", "kbk", "knk", "kpk"}) {
    EXPECT_NE(out.find(std::string(name) + ".gtb.cp4"), std::string::npos) << name << "\n" << out;
  }
  EXPECT_EQ(out.find("krk"), std::string::npos) << out;

  EXPECT_EQ(Probe("8/8/8/3k4/8/8/8/R3K3", 0), TB_WIN - 27);
  EXPECT_EQ(Probe("8/8/8/3k4/8/8/8/R3K3", 1), -(TB_WIN - 28));
  EXPECT_EQ(Probe("k7/7Q/1K6/8/8/8/8/8", 0), 99999);
  EXPECT_EQ(Probe("4k3/8/8/8/8/8/8/2B1K3", 0), 99999);
  EXPECT_EQ(Probe("4k3/8/8/8/8/8/8/1N2K3", 1), 99999);
  EXPECT_EQ(Probe("7k/8/7K/7P/8/8/8/8", 0), 99999);

  // Only damaged files: nothing found, the lines still printed.
  TempDir bad;
  bad.Write("kqk.gtb.cp4", "");
  bad.Write("krk.gtb.cp4", std::string(12000, 'x'));
  ASSERT_EQ(Init(bad.path(), &out), 0);
  EXPECT_EQ(Count(out, "*** "), 2) << out;
}

TEST_F(TablebaseInit, SoundCopyInALaterDirectoryStandsIn) {
  TempDir bad;
  bad.Write("kqk.gtb.cp4", "");
  std::string out;
  ASSERT_EQ(Init(bad.path() + ";" + kGtb4, &out), 3);
  EXPECT_EQ(Count(out, "*** "), 1) << out;
  EXPECT_EQ(Probe("k7/7Q/1K6/8/8/8/8/8", 1), -(TB_WIN - 2));
}

TEST_F(TablebaseInit, CacheSizes) {
  ASSERT_EQ(Init(kGtb4), 3);
  for (int bytes : {32 << 20, 1 << 20, 1000, 0, -5}) {
    TbSetCache(nullptr, bytes);
    EXPECT_EQ(Probe("8/8/8/3k4/8/8/8/R3K3", 1), -(TB_WIN - 28)) << bytes;
    EXPECT_EQ(Probe("4k3/8/4K3/4P3/8/8/8/8", 0), TB_WIN - 21) << bytes;
  }
}

}  // namespace
}  // namespace brivane
