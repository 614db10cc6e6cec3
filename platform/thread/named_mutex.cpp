#include "platform/thread/named_mutex.h"

#include <map>
#include <string>

namespace qv {
namespace {

// The locks by name, each kept while any NamedMutex holds it.
std::shared_ptr<std::recursive_timed_mutex> SharedLock(std::string_view name) {
  static std::mutex registryLock;
  static std::map<std::string, std::weak_ptr<std::recursive_timed_mutex>, std::less<>> registry;
  std::lock_guard guard(registryLock);
  auto& entry = registry[std::string(name)];
  auto lock = entry.lock();
  if (!lock) {
    lock = std::make_shared<std::recursive_timed_mutex>();
    entry = lock;
  }
  return lock;
}

}  // namespace

NamedMutex::NamedMutex(std::string_view name) : m_pLock(SharedLock(name)) {}

}  // namespace qv
