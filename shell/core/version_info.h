// The version record of a program file, as the about box reads it; this program's own record
// is compiled into its executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/wx/version_record.h"

namespace qv {

class CVersionInfo {
 public:
  // Reads the module's record afresh; true when one with the right signature was found.
  bool GetFileVersionInfo(const std::filesystem::path& module);
  // "%d.%d.%d.%d" of the file version, "not found" without a record.
  std::string FileVersionText() const;

 private:
  std::optional<VersionRecord> m_FixedInfo;
};

// The about box's line: the program's name with the version text right after its "v", then,
// on a line of its own, the maker's notice.
std::string AboutVersionLine(std::string_view versionText);

}  // namespace qv
