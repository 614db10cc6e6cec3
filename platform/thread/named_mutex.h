// A named lock: every NamedMutex of one name in the process is the same recursive lock, which
// a thread may take again while it holds it and which can be waited for with a time limit.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string_view>

namespace qv {

class NamedMutex {
 public:
  explicit NamedMutex(std::string_view name);

  // Waits for the lock as long as it takes.
  void Lock() { m_pLock->lock(); }
  // Waits at most `timeout`; false when the lock was not had. The deadline is on the system
  // clock: a wait on the steady clock locks through a call the thread checker does not see, so
  // that every unlock after it would look like a fault.
  bool TryLockFor(std::chrono::milliseconds timeout) {
    return m_pLock->try_lock_until(std::chrono::system_clock::now() + timeout);
  }
  void Unlock() { m_pLock->unlock(); }

 private:
  std::shared_ptr<std::recursive_timed_mutex> m_pLock;
};

// Holds a NamedMutex for a scope, once had.
class NamedMutexLock {
 public:
  // Waits as long as it takes.
  explicit NamedMutexLock(NamedMutex& mutex) : m_Mutex(mutex), m_bOwned(true) { mutex.Lock(); }
  // Waits at most `timeout`; see Owned.
  NamedMutexLock(NamedMutex& mutex, std::chrono::milliseconds timeout)
      : m_Mutex(mutex), m_bOwned(mutex.TryLockFor(timeout)) {}
  ~NamedMutexLock() { Unlock(); }
  NamedMutexLock(const NamedMutexLock&) = delete;
  NamedMutexLock& operator=(const NamedMutexLock&) = delete;

  bool Owned() const { return m_bOwned; }
  // Lets the lock go before the scope ends.
  void Unlock() {
    if (m_bOwned) m_Mutex.Unlock();
    m_bOwned = false;
  }

 private:
  NamedMutex& m_Mutex;
  bool m_bOwned;
};

}  // namespace qv
