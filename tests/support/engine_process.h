// Runs the real engine binary as a child process in a fresh working directory and talks to it through
// pipes, as a GUI does. For end-to-end protocol tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace brivane_test {

// A fresh empty directory under the system's temporary directory, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;  // "" when missing
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

class EngineProcess {
 public:
  // Starts BRIVANE_BINARY (or binary) with dir as working directory.
  explicit EngineProcess(const std::string& dir, const std::string& binary = "");
  ~EngineProcess();  // closes stdin, waits briefly, then kills
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  void Send(const std::string& text);  // written as is; add "\n" yourself
  void CloseInput();

  // Next complete output line (without "\n"); false on timeout or end of output.
  bool ReadLine(std::string& line, int timeout_ms = 10000);
  // Reads lines until one contains needle; returns it ("" on timeout). Lines read are kept in lines().
  std::string WaitFor(const std::string& needle, int timeout_ms = 10000);
  // Everything until the process exits (after input closed) or timeout.
  std::string ReadAll(int timeout_ms = 10000);
  // Waits for exit; returns the exit status, or -1 on timeout.
  int Wait(int timeout_ms = 10000);

  const std::vector<std::string>& lines() const { return lines_; }
  pid_t pid() const { return pid_; }

 private:
  bool Fill(int timeout_ms);
  pid_t pid_ = -1;
  int in_fd_ = -1;
  int out_fd_ = -1;
  std::string pending_;
  std::vector<std::string> lines_;
  bool exited_ = false;
};

// Convenience: runs the engine in dir with the given input, closes input, returns all its output.
std::string RunEngine(const std::string& dir, const std::string& input, int timeout_ms = 20000);

}  // namespace brivane_test
