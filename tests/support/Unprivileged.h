#pragma once

#include <functional>
#include <string>

namespace vandrel::test {

// Runs `body` in a child process as a user that cannot read `unreadable` (mode 0 and, when the
// tests run as root, the child drops to the unprivileged user "nobody"). Returns the child's exit status, or 128 +
// the signal that ended it (an abort is 134). The folders around the file and the other files beside
// it are opened to everyone, so that only the file itself is shut.
int RunAsUserWhoCannotRead(const std::string& unreadable, const std::function<int()>& body);

}  // namespace vandrel::test
