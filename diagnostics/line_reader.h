// The line reader shared by the test-file commands.
#pragma once

#include <cstdio>
#include <string>

namespace brivane {

constexpr std::size_t TEST_LINE_SIZE = 999;  // longer lines are cut to this many characters

// Opens a test file for reading; nullptr when it cannot be opened or is no regular file (a directory
// reads as nothing, a FIFO blocks, a device such as /dev/zero never ends).
std::FILE* OpenTestFile(const std::string& name);

// Reads one line of an open file into line (without its terminator). A line ends at a line feed, a
// byte 0xFF or the end of the file; returns true when it was ended by the end of the file or 0xFF.
bool ReadTestLine(std::FILE* file, std::string& line);

}  // namespace brivane
