/*
 * Formats the version read from a program file and puts it into the about box's text.
 * GetFileVersionInfo has to run before FileVersionText can give a version.
 */
#include "shell/core/version_info.h"

#include <cstdio>

#include "res/ui/strings.h"

namespace qv {

namespace {

// Kept in the executable although nothing refers to it: it is read back from the file.
[[gnu::used, gnu::section(".qv_version")]] const VersionRecord theVersionRecord = {
    VersionSignature,
    {1, 0, 0, 8},
    {1, 0, 0, 8},
    0x0809,
    1200,
    "Corvane Software Limited",
    "Velmora Qorvath",
    "Velmora",
    "Copyright (C) Corvane Software Limited",
};

}  // namespace

bool CVersionInfo::GetFileVersionInfo(const std::filesystem::path& module) {
  // A failed read also drops the record of an earlier call, so FileVersionText does not report a
  // stale version.
  m_FixedInfo = ReadVersionRecord(module);
  return m_FixedInfo.has_value();
}

std::string CVersionInfo::FileVersionText() const {
  if (!m_FixedInfo) return "not found";
  const auto& version = m_FixedInfo->fileVersion;
  char text[32];
  std::snprintf(text, sizeof(text), "%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
  return text;
}

std::string AboutVersionLine(std::string_view versionText) {
  std::string line(LoadAppString(IdsAboutVersion));
  // Only the first "%s" is replaced, and a string without one is returned unchanged.
  if (const auto at = line.find("%s"); at != std::string::npos) line.replace(at, 2, versionText);
  return line;
}

}  // namespace qv
