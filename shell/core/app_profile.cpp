/*
 * Switches the shared settings profile between the program's name and the product family's, and
 * lets a FamilyProfileView call read or write under the family's name. Each view method hands its
 * call to UnderFamilyProfile, which changes the name, runs the call on the same AppProfile and
 * changes the name back.
 */
#include "shell/core/app_profile.h"

#include "res/ui/strings.h"

namespace qv {

AppProfile::AppProfile(SettingsStore& store)
    : ProfileSettings(store, LoadAppString(IdsProgramProfile)) {}

void AppProfile::UseProgramProfile() { SetProfileName(LoadAppString(IdsProgramProfile)); }

void AppProfile::UseFamilyProfile() { SetProfileName(LoadAppString(IdsFamilyProfile)); }

namespace {

// Runs one settings call under the family's profile.
template <typename Call>
auto UnderFamilyProfile(AppProfile& profile, Call call) {
  profile.UseFamilyProfile();
  // The destructor runs after the return value is built, and also when the call throws, so the
  // program's name comes back on either way out. It sets that name outright, not the one found on
  // entry, so a call begun under the family's name would end under the program's.
  struct Restore {
    AppProfile& profile;
    ~Restore() { profile.UseProgramProfile(); }
  } restore{profile};
  return call(profile);
}

}  // namespace

std::int32_t FamilyProfileView::GetInt(std::string_view section, std::string_view name,
                                       std::int32_t fallback) {
  return UnderFamilyProfile(m_profile,
                            [&](AppProfile& p) { return p.GetInt(section, name, fallback); });
}

void FamilyProfileView::WriteInt(std::string_view section, std::string_view name,
                                 std::int32_t value) {
  UnderFamilyProfile(m_profile, [&](AppProfile& p) { p.WriteInt(section, name, value); });
}

std::string FamilyProfileView::GetString(std::string_view section, std::string_view name,
                                         std::string_view fallback) {
  return UnderFamilyProfile(m_profile,
                            [&](AppProfile& p) { return p.GetString(section, name, fallback); });
}

void FamilyProfileView::WriteString(std::string_view section, std::string_view name,
                                    std::string_view value) {
  UnderFamilyProfile(m_profile, [&](AppProfile& p) { p.WriteString(section, name, value); });
}

}  // namespace qv
