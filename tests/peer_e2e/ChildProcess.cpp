/*
 * Starts a program with fork and exec, sends its output to a log file and reads that file back to
 * follow its progress. The process id and exit code together hold the state: a code of 0 or more
 * means the child has been reaped, so its id must not be signalled or waited for again.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace vandrel::test {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, std::string logPath) : log_(std::move(logPath)) {
  // These pointers borrow the strings in argv, and execvp needs the null at the end to find where
  // the list stops.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int pid = fork();
  if (pid == 0) {
    const int fd = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      // Both streams share one open file and so one write position, which keeps them from
      // overwriting each other.
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
    execvp(args[0], args.data());
    // Reached when execvp fails; _exit ends the copy without running the parent's exit handlers or
    // flushing its buffers twice.
    _exit(127);
  }
  pid_ = pid;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && exitCode_ < 0) {
    kill(pid_, SIGTERM);
    if (Wait(2.0) < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
}

void ChildProcess::Kill() {
  if (pid_ <= 0 || exitCode_ >= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Follows the shell's convention, 128 + 9 = 137, so a later Wait returns at once.
  exitCode_ = 128 + SIGKILL;
}

int ChildProcess::Wait(double seconds) {
  if (pid_ <= 0) return -1;
  if (exitCode_ >= 0) return exitCode_;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    const int got = waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitCode_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

std::vector<std::string> ChildProcess::Lines() const {
  std::vector<std::string> out;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string ChildProcess::Report(std::size_t lines) const {
  const std::vector<std::string> all = Lines();
  std::string out = log_ + ":\n";
  // With 100 lines and a limit of 60 this starts at 40; the size test keeps the unsigned
  // subtraction from wrapping on a short log.
  for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) out += all[i] + "\n";
  return out;
}

std::string ChildProcess::WaitForLine(const std::string& prefix, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    // Each pass rereads the log from its start, so a line printed before the call counts too.
    for (const std::string& line : Lines())
      if (line.rfind(prefix, 0) == 0) return line;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "";
}

}  // namespace vandrel::test
