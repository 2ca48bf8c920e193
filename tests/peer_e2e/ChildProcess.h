#pragma once

#include <string>
#include <vector>

namespace vandrel::test {

// A program the test starts, its output (both streams) kept in a file. Ended when the object goes.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, std::string logPath);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool started() const noexcept { return pid_ > 0; }
  // Ends the program at once, as a closed window or a killed process does.
  void Kill();
  // Waits (bounded) for the program to end; its exit code, or -1 when it did not end in time.
  int Wait(double seconds);
  // The lines printed so far.
  [[nodiscard]] std::vector<std::string> Lines() const;
  // Waits (bounded) for a line that begins with `prefix`; the line, or "" when none came.
  std::string WaitForLine(const std::string& prefix, double seconds);
  [[nodiscard]] const std::string& log() const noexcept { return log_; }
  // For a failure message: the log's path and its last lines.
  [[nodiscard]] std::string Report(std::size_t lines = 60) const;

 private:
  int pid_ = -1;
  int exitCode_ = -1;
  std::string log_;
};

}  // namespace vandrel::test
