// GetTextByte, the byte reader under the book, the book builder and the test-file commands: CR LF
// reads as LF, every other byte (a lone CR too) as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/regular_file.h"

namespace brivane_test {
namespace {

std::string ReadAllBytes(const std::string& content) {
  std::FILE* f = std::tmpfile();
  std::fwrite(content.data(), 1, content.size(), f);
  std::rewind(f);
  std::string out;
  for (int c; (c = brivane::GetTextByte(f)) != EOF;) out += static_cast<char>(c);
  std::fclose(f);
  return out;
}

TEST(TextFile, CrLfReadsAsLf) {
  const struct {
    std::string content, read;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r\r\n", "a\rb\r\n"},  // a lone CR stays, and only the CR right before the LF goes
      {"a\r", "a\r"},              // a CR at the end of the file
      {"\r\xFF\r", "\r\xFF\r"},    // the byte after a lone CR is read next, 0xFF included
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAllBytes(c.content), c.read) << c.content;
}

}  // namespace
}  // namespace brivane_test
