#include "platform/files/dos_path.h"

#include <algorithm>
#include <cctype>

#include "platform/files/drives.h"

namespace qv {

namespace {

char Folded(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

std::optional<std::string> ToNativePath(std::string_view dosPath) {
  if (!HasDriveLetter(dosPath)) {
    std::string path(dosPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
  }
  const auto drive = FindDrive(dosPath[0]);
  if (!drive) return std::nullopt;
  std::string rest(dosPath.substr(2));
  std::replace(rest.begin(), rest.end(), '\\', '/');
  if (rest.empty() || rest[0] != '/') rest.insert(rest.begin(), '/');
  std::string root = drive->root;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root == "/" ? rest : root + rest;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Folded(x) == Folded(y); });
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // Iterative matching with one remembered star: linear for the short patterns used here.
  std::size_t p = 0, n = 0, star = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starName = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace qv
