#include "common/console_input.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/words.h"

namespace brivane {

namespace {

constexpr std::size_t BUFFER_SIZE = 1 << 16;
char buffer[BUFFER_SIZE];
std::size_t head = 0;  // first unread byte
std::size_t tail = 0;  // one past the last byte read
bool at_end = false;
volatile sig_atomic_t io_signalled = 1;  // start pessimistic: the first test looks for real

void OnSigio(int) { io_signalled = 1; }

// Reads more bytes into the buffer. With wait, blocks until something arrives or input ends; without,
// only takes what is already there. Returns true when bytes were added.
bool Fill(bool wait) {
  if (at_end) return false;
  if (head == tail) head = tail = 0;
  if (tail == BUFFER_SIZE) {  // compact; the unread part is always smaller than the buffer
    if (head == 0) return false;
    std::memmove(buffer, buffer + head, tail - head);
    tail -= head;
    head = 0;
  }
  if (!wait) {
    pollfd p{0, POLLIN, 0};
    int r;
    do r = poll(&p, 1, 0); while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) return false;
  }
  ssize_t n;
  do n = read(0, buffer + tail, BUFFER_SIZE - tail); while (n < 0 && errno == EINTR);
  if (n <= 0) {
    at_end = true;
    return false;
  }
  tail += static_cast<std::size_t>(n);
  return true;
}

// Also drops leading blanks (every reader skips them anyway), so that a flood of blanks cannot fill
// the buffer and hide the words behind it from the input test.
bool BufferHoldsWord() {
  while (head < tail && IsBlank(buffer[head])) ++head;
  return head < tail;
}

// Next byte, blocking; -1 at the end of input.
int Peek() {
  while (head == tail)
    if (!Fill(true)) return -1;
  return static_cast<unsigned char>(buffer[head]);
}

bool SkipBlanks() {
  for (;;) {
    int c = Peek();
    if (c < 0) return false;
    if (!IsBlank(static_cast<char>(c))) return true;
    ++head;
  }
}

}  // namespace

void InitConsoleInput() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnSigio;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGIO, &sa, nullptr);
  if (fcntl(0, F_SETOWN, getpid()) == 0) {
    int flags = fcntl(0, F_GETFL);
    if (flags >= 0) fcntl(0, F_SETFL, flags | O_ASYNC);
  }
}

bool ReadWord(std::string& word, std::size_t max_length) {
  word.clear();
  if (!SkipBlanks()) return false;
  for (;;) {
    int c = Peek();
    if (c < 0 || IsBlank(static_cast<char>(c))) break;
    if (word.size() < max_length) word.push_back(static_cast<char>(c));
    ++head;
  }
  return true;
}

bool ReadRestOfLine(std::string& line, std::size_t max_length) {
  line.clear();
  int c = Peek();
  while (c == ' ' || c == '\t') {
    ++head;
    c = Peek();
  }
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = Peek()) {
    if (line.size() < max_length && c != '\r') line.push_back(static_cast<char>(c));
    ++head;
  }
  if (c == '\n') ++head;
  return true;
}

bool ReadInt(int& value) {
  if (!SkipBlanks()) return false;
  struct Stdin {
    int Peek() { return brivane::Peek(); }
    void Advance() { ++head; }
  } in;
  if (ScanDecimal(in, value)) return true;
  // Not a number: drop the rest of this word (only this one) so that reading goes on.
  for (int c = Peek(); c >= 0 && !IsBlank(static_cast<char>(c)); c = Peek()) ++head;
  return false;
}

bool InputWaiting() {
  io_signalled = 0;
  if (BufferHoldsWord()) return true;
  while (Fill(false))
    if (BufferHoldsWord()) return true;
  return at_end;
}

bool InputMaybeWaiting() { return io_signalled || at_end || BufferHoldsWord(); }

void InjectInputForTest(const std::string& text) {
  if (head == tail) head = tail = 0;
  std::size_t n = text.size() < BUFFER_SIZE - tail ? text.size() : BUFFER_SIZE - tail;
  std::memcpy(buffer + tail, text.data(), n);
  tail += n;
}

}  // namespace brivane
