// Opening the files the engine reads and writes, and reading their text. Only a regular file is used (or, where the engine
// creates one, no file yet): a FIFO without a writer blocks the open, /dev/zero and its like never
// end, and a directory reads as nothing. Anything else is refused as a missing file would be, and
// never blocks. Part of the leaf layer: includes nothing of the project.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace brivane {

// errno of a refused path that names something other than a regular file or a directory (a FIFO, a
// device, a socket); a directory gives EISDIR. Above every errno the system defines.
constexpr int NOT_REGULAR_FILE = 4096;

// open(2) of path (links followed) when it names a regular file, or, with O_CREAT, nothing yet. The
// descriptor is blocking and close-on-exec; O_TRUNC empties the file only once it is known to be
// regular. -1 with errno set otherwise.
int OpenRegularFd(const char* path, int flags, mode_t mode = 0666);

// The same as a stdio stream; mode is "r", "w" or "a" with an optional "b", as for fopen.
std::FILE* OpenRegularFile(const char* path, const char* mode);

// The path of the file that path names once its symbolic links are followed: path itself when it is
// no link (or names nothing yet), else the target of the last link of the chain, a relative target
// taken from the directory of the link that holds it. False with errno set when a link cannot be read
// or the chain is longer than the system follows (ELOOP).
bool FollowLinks(const std::string& path, std::string* target);

// The next byte of a text file, EOF at its end. A carriage return right before a line feed is dropped,
// so that a file with CR LF line ends reads as one with LF ends; any other carriage return is kept.
int GetTextByte(std::FILE* file);

// The reason to print for an errno of these opens: the system's text, or "Not a regular file".
std::string FileErrorText(int err);

}  // namespace brivane
