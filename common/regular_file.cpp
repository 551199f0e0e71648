#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brivane {

namespace {

// errno for a path that exists and is no regular file.
int RefusalOf(mode_t kind) { return S_ISDIR(kind) ? EISDIR : NOT_REGULAR_FILE; }

}  // namespace

int OpenRegularFd(const char* path, int flags, mode_t mode) {
  // A look first, so that a device is not even opened; the open then checks again what it got, since
  // the path may have changed in between.
  struct stat st;
  if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = RefusalOf(st.st_mode);
    return -1;
  }
  const bool truncate = (flags & O_TRUNC) != 0;
  // O_NONBLOCK: opening a FIFO never waits for its other end (for writing it fails at once instead).
  const int fd = open(path, (flags & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == ENXIO) errno = NOT_REGULAR_FILE;  // a FIFO without a reader, a socket
    return -1;
  }
  int err = 0;
  if (fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    err = RefusalOf(st.st_mode);
  } else if (truncate && ftruncate(fd, 0) != 0) {
    err = errno;
  } else {
    const int status = fcntl(fd, F_GETFL);
    if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) err = errno;
  }
  if (err == 0) return fd;
  close(fd);
  errno = err;
  return -1;
}

std::FILE* OpenRegularFile(const char* path, const char* mode) {
  int flags;
  switch (mode[0]) {
    case 'r':
      flags = O_RDONLY;
      break;
    case 'w':
      flags = O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = O_WRONLY | O_CREAT | O_APPEND;
      break;
    default:
      errno = EINVAL;
      return nullptr;
  }
  const int fd = OpenRegularFd(path, flags);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, mode);
  if (!f) {
    const int err = errno;
    close(fd);
    errno = err;
  }
  return f;
}

bool FollowLinks(const std::string& path, std::string* target) {
  constexpr int kMaxLinks = 40;  // as many as the kernel follows in one path
  std::string at = path;
  for (int links = 0;; ++links) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) return false;
      break;  // a dangling link names the file it would create
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (links == kMaxLinks) {
      errno = ELOOP;
      return false;
    }
    // st_size is the target's length on most file systems and 0 on some: grow until it fits.
    std::string link(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 256, '\0');
    ssize_t n;
    while ((n = readlink(at.c_str(), &link[0], link.size())) >= 0 && static_cast<std::size_t>(n) == link.size()) {
      if (link.size() > (1u << 20)) {
        errno = ENAMETOOLONG;
        return false;
      }
      link.resize(2 * link.size());
    }
    if (n < 0) return false;
    if (n == 0) {  // no system makes one, and it names no file
      errno = ENOENT;
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    const std::size_t slash = at.rfind('/');
    at = link[0] == '/' || slash == std::string::npos ? link : at.substr(0, slash + 1) + link;
  }
  *target = at;
  return true;
}

int GetTextByte(std::FILE* file) {
  const int c = std::fgetc(file);
  if (c != '\r') return c;
  const int next = std::fgetc(file);
  if (next == '\n') return next;
  if (next != EOF) std::ungetc(next, file);
  return c;
}

std::string FileErrorText(int err) { return err == NOT_REGULAR_FILE ? "Not a regular file" : std::strerror(err); }

}  // namespace brivane
