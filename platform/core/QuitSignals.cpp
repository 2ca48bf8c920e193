#include "platform/core/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace vandrel {

namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free flag");
unsigned grace = 10;

// Async-signal-safe only: an atomic store and alarm().
extern "C" void OnQuitSignal(int signal) {
  int none = 0;
  if (received.compare_exchange_strong(none, signal) && grace > 0) (void)::alarm(grace);
}

}  // namespace

void QuitSignals::Install(unsigned graceSeconds) {
  grace = graceSeconds;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // The handler goes back to the default after one signal: a second one ends the program at once.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) (void)::sigaction(signal, &action, nullptr);
  // The grace time's alarm must end the program, whatever the parent left it at.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  (void)::sigaction(SIGALRM, &byDefault, nullptr);
}

int QuitSignals::Received() noexcept { return received.load(); }

void QuitSignals::EndAs(int signal) {
  (void)::alarm(0);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  (void)::sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  (void)::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  (void)::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace vandrel
