// A fresh folder that is the current directory while a test runs, removed after it.
#pragma once

#include <filesystem>
#include <string>

namespace qv {

class ScratchFolder {
 public:
  // Named after the test and the process, so tests running at once keep apart.
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // As the current directory names it.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace qv
