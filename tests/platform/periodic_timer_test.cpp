#include "platform/thread/periodic_timer.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/thread/named_mutex.h"
#include "platform/thread/tick_count.h"
#include "tests/wait_for.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(PeriodicTimer, TicksEveryPeriodUntilKilled) {
  std::atomic<int> ticks{0};
  auto timer = StartPeriodicTimer(10, 1, [&] { ++ticks; });
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(test::WaitFor([&] { return ticks >= 3; }));
  timer->Kill();
  const int atKill = ticks;
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(ticks, atKill);
}

TEST(PeriodicTimer, KillFromElsewhereWaitsForTheCallbackInProgress) {
  std::atomic<bool> inside{false};
  std::atomic<bool> finished{false};
  auto timer = StartPeriodicTimer(1, 1, [&] {
    if (finished) return;
    inside = true;
    std::this_thread::sleep_for(100ms);
    finished = true;
  });
  ASSERT_TRUE(test::WaitFor([&] { return inside.load(); }));
  timer->Kill();
  EXPECT_TRUE(finished);
}

TEST(PeriodicTimer, KilledAndDestroyedFromItsOwnCallbackReturnsAtOnce) {
  std::unique_ptr<PeriodicTimer> timer;
  std::promise<void> started;
  const std::shared_future<void> go = started.get_future().share();
  std::promise<std::chrono::steady_clock::duration> killed;
  std::atomic<int> ticks{0};
  timer = StartPeriodicTimer(5, 1, [&] {
    go.wait();
    if (ticks++) return;
    const auto before = std::chrono::steady_clock::now();
    timer->Kill();
    timer.reset();
    killed.set_value(std::chrono::steady_clock::now() - before);
  });
  ASSERT_NE(timer, nullptr);
  started.set_value();
  auto future = killed.get_future();
  ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
  EXPECT_LT(future.get(), 50ms);
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(ticks, 1);
}

TEST(NamedMutex, OneNameIsOneRecursiveLock) {
  NamedMutex first("qv-test-lock");
  NamedMutex second("qv-test-lock");
  NamedMutex other("qv-test-other");
  NamedMutexLock held(first);
  // The same thread takes it again under either object.
  NamedMutexLock again(second, 0ms);
  EXPECT_TRUE(again.Owned());
  std::thread([&] {
    NamedMutexLock busy(second, 20ms);
    EXPECT_FALSE(busy.Owned());
    NamedMutexLock free(other, 0ms);
    EXPECT_TRUE(free.Owned());
  }).join();
  again.Unlock();
  held.Unlock();
  std::thread([&] {
    NamedMutexLock now(second, 0ms);
    EXPECT_TRUE(now.Owned());
  }).join();
}

TEST(NamedMutex, TimedWaitGivesUpAfterItsTime) {
  NamedMutex mutex("qv-test-timed");
  NamedMutexLock held(mutex);
  std::thread([&] {
    const auto before = std::chrono::steady_clock::now();
    NamedMutexLock waited(mutex, 60ms);
    EXPECT_FALSE(waited.Owned());
    EXPECT_GE(std::chrono::steady_clock::now() - before, 60ms);
  }).join();
}

TEST(TickCount, CountsMillisecondsAndSleeps) {
  const std::uint32_t before = GetTickCount();
  Sleep(30);
  const std::uint32_t elapsed = GetTickCount() - before;
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 1000u);
}

}  // namespace
}  // namespace qv
