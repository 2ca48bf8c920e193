#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace vandrel::test {

int RunAsUserWhoCannotRead(const std::string& unreadable, const std::function<int()>& body) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Every folder from the test's temporary folder down to the file's is opened to everyone.
  const fs::path tmp = fs::temp_directory_path(ec);
  for (fs::path dir = fs::path(unreadable).parent_path(); !dir.empty() && dir != tmp && dir != dir.root_path();
       dir = dir.parent_path())
    ::chmod(dir.c_str(), 0777);
  // The other files beside it stay readable and writable for the child.
  for (const auto& entry : fs::directory_iterator(fs::path(unreadable).parent_path(), ec))
    if (entry.is_regular_file(ec)) ::chmod(entry.path().c_str(), 0666);
  ::chmod(unreadable.c_str(), 0);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(90);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(unreadable.c_str(), 0644);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace vandrel::test
