// The four most recently opened or saved game files, newest first, kept in the program's
// profile as "Recent File List" / "File1".."File4", each in a form that keeps every byte of
// its path. No menu shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class SettingsStore;

constexpr int RecentFileCount = 4;

class RecentFileList {
 public:
  void Load(SettingsStore& profile);
  void Save(SettingsStore& profile) const;
  // Puts the path first; an entry already holding it moves up, the oldest falls off.
  void Add(std::string_view path);
  const std::vector<std::string>& Files() const { return m_files; }

 private:
  std::vector<std::string> m_files;
};

}  // namespace qv
