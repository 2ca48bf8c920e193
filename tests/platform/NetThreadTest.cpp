/*
 * Checks that Thread joins its body before it goes away and can be reused after a join, and that
 * Lock protects a shared counter.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/net/Lock.h"
#include "platform/net/Thread.h"

namespace vandrel::net {
namespace {

TEST(Thread, DestructorWaitsForTheBody) {
  std::atomic<bool> done{false};
  {
    Thread thread;
    ASSERT_TRUE(thread.Start([&done] {
      std::this_thread::yield();
      done = true;
    }));
    EXPECT_TRUE(thread.IsJoinable());
    EXPECT_FALSE(thread.IsCurrent());
  }
  EXPECT_TRUE(done);
}

TEST(Thread, StartsOnceUntilJoined) {
  Thread thread;
  // An empty function is refused and leaves the thread free to start.
  EXPECT_FALSE(thread.Start({}));
  ASSERT_TRUE(thread.Start([] {}));
  EXPECT_FALSE(thread.Start([] {}));
  thread.Join();
  EXPECT_FALSE(thread.IsJoinable());
  thread.Join();  // harmless without a thread
  int runs = 0;
  ASSERT_TRUE(thread.Start([&runs] { ++runs; }));
  Thread moved = std::move(thread);
  EXPECT_FALSE(thread.IsJoinable());
  // The move took over the running body, so the join that makes reading runs valid belongs here.
  moved.Join();
  EXPECT_EQ(runs, 1);
}

TEST(Lock, GuardKeepsUpdatesWhole) {
  Lock lock;
  long counter = 0;
  constexpr int Rounds = 20000;
  auto add = [&] {
    for (int i = 0; i < Rounds; ++i) {
      Lock::Guard guard(lock);
      // A plain increment is a read and a write; without the guard the two threads could lose
      // counts.
      ++counter;
    }
  };
  {
    Thread a;
    Thread b;
    ASSERT_TRUE(a.Start(add));
    ASSERT_TRUE(b.Start(add));
  }
  EXPECT_EQ(counter, 2L * Rounds);
}

}  // namespace
}  // namespace vandrel::net
