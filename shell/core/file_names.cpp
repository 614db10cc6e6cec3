/*
 * Trims and completes names as plain text; the file system is asked only about the prompt's
 * folder.
 */
#include "shell/core/file_names.h"

#include <filesystem>
#include <system_error>

namespace qv {

std::string StripExtension(std::string_view name, std::string_view extension) {
  if (name.ends_with(extension)) name.remove_suffix(extension.size());
  return std::string(name);
}

std::string EnsureExtension(std::string_view name, std::string_view extension) {
  std::string result(name);
  // With the extension ".abc", "a.abc" stays as it is, but ".abc" alone becomes ".abc.abc".
  if (name.size() <= extension.size() || !name.ends_with(extension)) result.append(extension);
  return result;
}

std::string GameFolder(const std::vector<std::string>& recentFiles, const std::string& home) {
  for (const std::string& file : recentFiles) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    // With the error_code overload, a folder that cannot be queried counts as missing instead of
    // throwing.
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder.string();
  }
  return home;
}

}  // namespace qv
