/*
 * TempDir creates a unique directory with mkdtemp and deletes it with rm -rf when destroyed.
 * EngineProcess forks the engine so that its stdin is one pipe and its stdout and stderr share
 * another. Fill buffers raw output in pending_, and ReadLine cuts it into lines; WaitFor and
 * ReadAll are built on ReadLine. Every line handed out is also kept in lines_. The destructor
 * closes input first, waits up to three seconds for the engine to exit, and only then kills it.
 */
#include "support/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef BRIVANE_BINARY
#define BRIVANE_BINARY "brivane"
#endif

namespace brivane_test {

namespace {

// A steady clock keeps deadlines from jumping if the wall clock changes.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // mkdtemp replaces the trailing XXXXXX in place, so it needs this writable copy. An unset or
  // empty TMPDIR falls back to /tmp.
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/brivane-test-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::string cmd = "rm -rf '" + path_ + "'";
  if (std::system(cmd.c_str()) != 0) {
  }
}

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream f(file(name), std::ios::binary);
  f << content;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream f(file(name), std::ios::binary);
  if (!f) return "";
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool TempDir::Exists(const std::string& name) const { return access(file(name).c_str(), F_OK) == 0; }

EngineProcess::EngineProcess(const std::string& dir, const std::string& binary) {
  std::string bin = binary.empty() ? BRIVANE_BINARY : binary;
  int in_pipe[2], out_pipe[2];
  // Close-on-exec, so that a second engine started by the same test does not hold this one's stdin open.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The originals are closed after dup2 so that only fds 0 to 2 stay open. If the child still
    // held in_pipe[1], its stdin would never reach end of file.
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(out_pipe[1], 2);  // as under xboard: stderr is the same pipe
    close(in_pipe[0]);
    close(in_pipe[1]);
    close(out_pipe[0]);
    close(out_pipe[1]);
    // Exit code 127 covers both a failed chdir and a failed exec; Wait reports it as the status.
    if (chdir(dir.c_str()) != 0) _exit(127);
    execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes the ends it does not use, so read on out_fd_ returns 0 once the child is
  // gone.
  close(in_pipe[0]);
  close(out_pipe[1]);
  in_fd_ = in_pipe[1];
  out_fd_ = out_pipe[0];
  // With SIGPIPE ignored, writing to an engine that has exited makes write fail in Send instead of
  // killing the test.
  signal(SIGPIPE, SIG_IGN);
}

EngineProcess::~EngineProcess() {
  CloseInput();
  // Wait returns -1 only on timeout; the killed child is then reaped.
  if (Wait(3000) < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_fd_ >= 0) close(out_fd_);
}

void EngineProcess::Send(const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0 && in_fd_ >= 0) {
    ssize_t n = write(in_fd_, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void EngineProcess::CloseInput() {
  if (in_fd_ >= 0) {
    close(in_fd_);
    in_fd_ = -1;
  }
}

// Each call does one poll and at most one read of up to 64 KiB. At end of output or on a read
// error it closes out_fd_, so later calls return false at once.
bool EngineProcess::Fill(int timeout_ms) {
  if (out_fd_ < 0) return false;
  pollfd p{out_fd_, POLLIN, 0};
  int r = poll(&p, 1, timeout_ms);
  if (r <= 0) return false;
  char buf[65536];
  ssize_t n = read(out_fd_, buf, sizeof buf);
  if (n <= 0) {
    close(out_fd_);
    out_fd_ = -1;
    return false;
  }
  pending_.append(buf, static_cast<std::size_t>(n));
  return true;
}

// One deadline covers every read. A complete line already in pending_ is returned even when the
// timeout is 0.
bool EngineProcess::ReadLine(std::string& line, int timeout_ms) {
  int64_t deadline = NowMs() + timeout_ms;
  for (;;) {
    std::size_t nl = pending_.find('\n');
    if (nl != std::string::npos) {
      line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      lines_.push_back(line);
      return true;
    }
    int64_t left = deadline - NowMs();
    if (left <= 0 || !Fill(static_cast<int>(left))) {
      // An unterminated tail is returned only at end of output; after a timeout it stays in
      // pending_.
      if (out_fd_ < 0 && !pending_.empty()) {  // last line without a line end
        line = pending_;
        pending_.clear();
        lines_.push_back(line);
        return true;
      }
      return false;
    }
  }
}

std::string EngineProcess::WaitFor(const std::string& needle, int timeout_ms) {
  int64_t deadline = NowMs() + timeout_ms;
  std::string line;
  for (;;) {
    int64_t left = deadline - NowMs();
    if (left <= 0 || !ReadLine(line, static_cast<int>(left))) return "";
    if (line.find(needle) != std::string::npos) return line;
  }
}

std::string EngineProcess::ReadAll(int timeout_ms) {
  int64_t deadline = NowMs() + timeout_ms;
  std::string out;
  std::string line;
  for (;;) {
    int64_t left = deadline - NowMs();
    if (left <= 0 || !ReadLine(line, static_cast<int>(left))) break;
    out += line;
    out += '\n';
  }
  return out;
}

int EngineProcess::Wait(int timeout_ms) {
  if (exited_ || pid_ <= 0) return 0;
  int64_t deadline = NowMs() + timeout_ms;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      // A signal death maps to 128 plus its number, so SIGKILL gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (NowMs() >= deadline) return -1;
    usleep(2000);
  }
}

std::string RunEngine(const std::string& dir, const std::string& input, int timeout_ms) {
  EngineProcess engine(dir);
  engine.Send(input);
  // Closing input lets the engine reach end of input and exit, so ReadAll can end at end of output
  // rather than on the timeout.
  engine.CloseInput();
  return engine.ReadAll(timeout_ms);
}

}  // namespace brivane_test
