#pragma once

namespace vandrel {

// SIGTERM, SIGINT and SIGHUP end the program the way a quit does: the handler only notes the
// signal, the world's next frame asks to quit, and the main loop ends the scene and flushes the
// saves. Bounded: a second signal of the same kind ends the program at once, and so does the
// alarm set at the first one when the quit takes longer than the grace time.
struct QuitSignals {
  static void Install(unsigned graceSeconds = 10);
  // The first quit signal that came, or 0.
  [[nodiscard]] static int Received() noexcept;
  // Once the quit is done: ends the program as that signal would have, so its parent sees it.
  [[noreturn]] static void EndAs(int signal);
};

}  // namespace vandrel
