#include "platform/files/file_finder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/files/dos_path.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// By name without regard to case; names that differ only in case by their bytes.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto folded = [](const std::string& s) {
    std::string lower(s);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
  };
  const std::string x = folded(a), y = folded(b);
  return x != y ? x < y : a < b;
}

// The names of a folder's entries in the stable order; empty when it cannot be read.
std::vector<std::string> SortedEntries(const fs::path& folder, bool wantFolders) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError);
    if (typeError || isFolder != wantFolders) continue;
    if (!wantFolders && !it->is_regular_file(typeError)) continue;
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

// The folder as it lies on disk: each name taken as it is when it exists, else the first
// entry that differs from it only in case.
std::optional<fs::path> ResolveFolder(const std::string& native) {
  std::error_code error;
  if (native.empty()) return fs::path(".");
  if (fs::is_directory(native, error)) return fs::path(native);
  fs::path resolved;
  for (const fs::path& part : fs::path(native)) {
    const fs::path exact = resolved / part;
    if (part == "/" || part == "." || part == ".." || fs::is_directory(exact, error)) {
      resolved = exact;
      continue;
    }
    const std::string wanted = part.string();
    const auto names = SortedEntries(resolved.empty() ? fs::path(".") : resolved, true);
    const auto match = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
      return EqualIgnoringCase(wanted, name);
    });
    if (match == names.end()) return std::nullopt;
    resolved /= *match;
  }
  return resolved;
}

// The folder found in the program's form: a drive's root becomes its letter again, so that
// the name opens as it was found.
std::string DosFolderOf(const fs::path& found, std::string_view dosFolder) {
  std::string native = found.string();
  std::string prefix;
  if (dosFolder.size() >= 2 && dosFolder[1] == ':') {
    const auto root = ToNativePath(dosFolder.substr(0, 2));
    if (!root || native.compare(0, root->size(), *root) != 0) return std::string(dosFolder);
    prefix = std::string(dosFolder.substr(0, 2)) + '\\';
    native.erase(0, root->size());
  }
  std::replace(native.begin(), native.end(), '/', '\\');
  return prefix + native;
}

}  // namespace

std::vector<std::string> FindFiles(std::string_view dosPattern) {
  const auto cut = dosPattern.find_last_of("\\/");
  const std::string_view dosFolder =
      cut == std::string_view::npos ? std::string_view() : dosPattern.substr(0, cut);
  const std::string_view namePattern =
      cut == std::string_view::npos ? dosPattern : dosPattern.substr(cut + 1);
  // "E:" alone is the drive's root; a folder ending at the root keeps its backslash.
  const auto nativeFolder =
      ToNativePath(cut == 2 && dosPattern[1] == ':' ? dosPattern.substr(0, 3) : dosFolder);
  std::vector<std::string> found;
  const auto folder = nativeFolder ? ResolveFolder(*nativeFolder) : std::nullopt;
  if (!folder) return found;
  // A folder found under another spelling is listed as it lies on disk.
  const std::string listedFolder =
      *folder == fs::path(*nativeFolder) ? std::string(dosFolder) : DosFolderOf(*folder, dosFolder);
  for (const std::string& name : SortedEntries(*folder, false)) {
    if (!MatchesWildcard(namePattern, name)) continue;
    std::string path(listedFolder);
    if (cut != std::string_view::npos) path += '\\';
    found.push_back(path + name);
  }
  return found;
}

}  // namespace qv
