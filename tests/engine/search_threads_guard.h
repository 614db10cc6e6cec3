// Searches with a given number of helper threads while it lives.
#pragma once

#include "engine/search_threads.h"

namespace qv::test {

class SearchThreads {
 public:
  explicit SearchThreads(int count) { StartSearchThreads(count); }
  ~SearchThreads() { StopSearchThreads(); }
  SearchThreads(const SearchThreads&) = delete;
  SearchThreads& operator=(const SearchThreads&) = delete;
};

}  // namespace qv::test
