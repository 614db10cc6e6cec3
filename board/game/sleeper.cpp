#include "board/game/sleeper.h"

#include <chrono>
#include <thread>

namespace qv {

void ThreadSleeper::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace qv
