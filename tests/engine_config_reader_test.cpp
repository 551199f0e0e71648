// brivane.ini's reader and its rules, in-process in a scratch directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/output.h"
#include "engine/config.h"
#include "support/engine_process.h"

namespace brivane_test {
namespace {

using namespace brivane;

// Runs the reader on text in a scratch directory; returns whether a key was recognised.
class ConfigReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(old_cwd_, sizeof old_cwd_), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    SetDefaultSettings();
  }
  void TearDown() override { ASSERT_EQ(chdir(old_cwd_), 0); }
  bool Read(const std::string& text) {
    dir_.Write("brivane.ini", text);
    return ReadConfigFile();
  }
  TempDir dir_;
  char old_cwd_[4096];
};

TEST_F(ConfigReader, KeysAndSwitchValues) {
  struct Case {
    const char* text;
    bool known;
    int hash, resign, cache, check, strong, log, info, new_log;
    const char* path;
  } cases[] = {
      // text                                      known hash res cache chk strong log info new
      {"", false, 16, 0, 32, 0, 0, 1, 0, 0, ""},
      {"foo bar 12", false, 16, 0, 32, 0, 0, 1, 0, 0, ""},
      {"HASH: 64 Resign: ON", true, 64, 1, 32, 0, 0, 1, 0, 0, ""},
      {"hash: 8\nhash: 32", true, 32, 0, 32, 0, 0, 1, 0, 0, ""},  // the last value wins
      {"resign: on resign: maybe", true, 16, 0, 32, 0, 0, 1, 0, 0, ""},
      {"check: on check: off", true, 16, 0, 32, 1, 0, 1, 0, 0, ""},  // only "on" changes it
      {"check: off", true, 16, 0, 32, 0, 0, 1, 0, 0, ""},
      {"log: on log: off", true, 16, 0, 32, 0, 0, 0, 0, 0, ""},
      {"strong: 5000", true, 16, 0, 32, 0, 1000, 1, 0, 0, ""},
      {"strong: -3", true, 16, 0, 32, 0, 0, 1, 0, 0, ""},
      {"strong: 250", true, 16, 0, 32, 0, 250, 1, 0, 0, ""},
      {"tbcachesize: 4 ADD_INFO_IN_LOG: On New_Log_After_Start: oN", true, 16, 0, 4, 0, 0, 1, 1, 1, ""},
      {"\t tbpath: /usr/share/gaviotatb/gtb4 \r\n", true, 16, 0, 32, 0, 0, 1, 0, 0, "/usr/share/gaviotatb/gtb4"},
      // Values that are no number leave the setting and are read as the next word, so that reading goes on.
      {"hash: big resign: on", true, 16, 1, 32, 0, 0, 1, 0, 0, ""},
      {"hash: resign: on", true, 16, 1, 32, 0, 0, 1, 0, 0, ""},
      {"hash: 64MB log: off", true, 64, 0, 32, 0, 0, 0, 0, 0, ""},
      {"hash: 99999999999", true, 2147483647, 0, 32, 0, 0, 1, 0, 0, ""},
      // A key as the last word keeps its setting.
      {"resign: on hash:", true, 16, 1, 32, 0, 0, 1, 0, 0, ""},
      {"log:   \n", true, 16, 0, 32, 0, 0, 1, 0, 0, ""},
      {"hash:64", false, 16, 0, 32, 0, 0, 1, 0, 0, ""},  // a key is a whole word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDefaultSettings();
    EXPECT_EQ(Read(c.text), c.known);
    EXPECT_EQ(settings.hash_mb, c.hash);
    EXPECT_EQ(settings.resign_on, c.resign);
    EXPECT_EQ(settings.tb_cache_mb, c.cache);
    EXPECT_EQ(settings.check_commands, c.check);
    EXPECT_EQ(settings.strong_value, c.strong);
    EXPECT_EQ(output.log_on, c.log);
    EXPECT_EQ(output.add_info_in_log, c.info);
    EXPECT_EQ(settings.new_log_after_start, c.new_log);
    EXPECT_STREQ(settings.tb_path, c.path);
  }
}

TEST_F(ConfigReader, OverlongWordsAreCut) {
  // A key word longer than 51 characters is no key, even when it starts with one.
  EXPECT_FALSE(Read("resign:" + std::string(60, 'x') + " on"));
  // A switch value is cut to 51 characters, so a long word is never "on".
  EXPECT_TRUE(Read("resign: on" + std::string(100, 'n')));
  EXPECT_EQ(settings.resign_on, 0);
  // The tablebase path keeps its first 199 characters.
  const std::string path(500, 'p');
  EXPECT_TRUE(Read("TbPath: " + path + " resign: on"));
  EXPECT_EQ(std::string(settings.tb_path), path.substr(0, 199));
  EXPECT_EQ(settings.resign_on, 1);
}

TEST_F(ConfigReader, MissingFileIsNotCreatedByTheReader) {
  EXPECT_FALSE(ReadConfigFile());
  EXPECT_FALSE(dir_.Exists("brivane.ini"));
}

}  // namespace
}  // namespace brivane_test
