#include "platform/config/config_file.h"

#include <cstdlib>
#include <limits>
#include <system_error>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include "platform/wx/wx_text.h"

namespace qv {

namespace {

wxString KeyPath(std::string_view section, std::string_view name) {
  return "/" + ToWx(section) + "/" + ToWx(name);
}

}  // namespace

std::filesystem::path SettingsFilePath() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome && *configHome) return std::filesystem::path(configHome) / CompanyKey;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".config" / CompanyKey;
}

// Read from a stream, the file needs no application object; an unreadable file reads as empty.
ConfigFile::ConfigFile(const std::filesystem::path& file) : m_file(file) {
  const wxLogNull quiet;  // a settings file is never worth an error box
  std::error_code ignored;
  if (std::filesystem::is_regular_file(file, ignored)) {
    wxFileInputStream in(ToWx(file.string()));
    if (in.IsOk()) m_config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
  }
  if (!m_config) {
    wxStringInputStream empty(wxEmptyString);
    m_config = std::make_unique<wxFileConfig>(empty, wxConvUTF8);
  }
}

ConfigFile::~ConfigFile() = default;

std::int32_t ConfigFile::GetInt(std::string_view section, std::string_view name,
                                std::int32_t fallback) {
  long value = 0;
  if (!m_config->Read(KeyPath(section, name), &value)) return fallback;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return std::int32_t(value);
}

void ConfigFile::WriteInt(std::string_view section, std::string_view name, std::int32_t value) {
  m_config->Write(KeyPath(section, name), long(value));
  Save();
}

std::string ConfigFile::GetString(std::string_view section, std::string_view name,
                                  std::string_view fallback) {
  wxString value;
  if (!m_config->Read(KeyPath(section, name), &value)) return std::string(fallback);
  return value.ToStdString(wxConvUTF8);
}

void ConfigFile::WriteString(std::string_view section, std::string_view name,
                             std::string_view value) {
  m_config->Write(KeyPath(section, name), ToWx(value));
  Save();
}

// A settings file that cannot be written leaves the settings of this run in memory only.
void ConfigFile::Save() {
  const wxLogNull quiet;
  std::error_code ignored;
  std::filesystem::create_directories(m_file.parent_path(), ignored);
  std::filesystem::path partial = m_file;
  partial += ".new";
  {
    wxFileOutputStream out(ToWx(partial.string()));
    if (!out.IsOk() || !m_config->Save(out, wxConvUTF8) || !out.Close()) {
      std::filesystem::remove(partial, ignored);
      return;
    }
  }
  std::filesystem::rename(partial, m_file, ignored);
}

}  // namespace qv
