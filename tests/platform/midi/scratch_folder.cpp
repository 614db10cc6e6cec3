#include "scratch_folder.h"

#include <unistd.h>

namespace qv {

ScratchFolder::ScratchFolder(const std::string& name) : previous_(std::filesystem::current_path()) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (name + " " + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  path_ = std::filesystem::current_path();
}

ScratchFolder::~ScratchFolder() {
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(path_);
}

}  // namespace qv
