/*
 * Holds the list in memory and moves it to and from the settings store through the path text
 * encoding. Load replaces whatever was held, while Add changes only the memory, so a new entry
 * reaches the store at the next Save.
 */
#include "shell/core/recent_files.h"

#include <algorithm>

#include "platform/config/settings_store.h"
#include "shell/core/path_text.h"

namespace qv {

namespace {

constexpr std::string_view Section = "Recent File List";

std::string EntryName(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

void RecentFileList::Load(SettingsStore& profile) {
  m_files.clear();
  for (int i = 0; i < RecentFileCount; ++i) {
    std::string path = PathFromStoredText(profile.GetString(Section, EntryName(i), {}));
    // Empty entries are skipped and the rest close up: with only File1 and File3 set, they become
    // entries 0 and 1, and the next Save writes them as File1 and File2.
    if (!path.empty()) m_files.push_back(std::move(path));
  }
}

// Entries past the list's end are emptied, so a shorter list does not leave old names behind.
void RecentFileList::Save(SettingsStore& profile) const {
  for (int i = 0; i < RecentFileCount; ++i) {
    const std::size_t index = std::size_t(i);
    profile.WriteString(Section, EntryName(i),
                        index < m_files.size() ? StoredPathText(m_files[index]) : "");
  }
}

void RecentFileList::Add(std::string_view path) {
  if (path.empty()) return;
  const auto found = std::find(m_files.begin(), m_files.end(), path);
  if (found != m_files.end()) m_files.erase(found);
  m_files.insert(m_files.begin(), std::string(path));
  if (m_files.size() > std::size_t(RecentFileCount)) m_files.resize(RecentFileCount);
}

}  // namespace qv
