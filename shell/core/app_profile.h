// The registry profile the program's settings go through: the company's file, below the
// current profile name. The program's profile is in place at all times except while the sound
// settings read or write theirs under the product family's.
#pragma once

#include "platform/config/profile_settings.h"

namespace qv {

class AppProfile final : public ProfileSettings {
 public:
  explicit AppProfile(SettingsStore& store);

  // The profile name becomes string 535 ("Velmora1\Qorvath") or 537 ("Velmora1").
  void UseProgramProfile();
  void UseFamilyProfile();
};

// The product family's settings as one store: each call switches the profile to the
// family's and back, so the program's profile is in place between calls.
class FamilyProfileView final : public SettingsStore {
 public:
  explicit FamilyProfileView(AppProfile& profile) : m_profile(profile) {}
  std::int32_t GetInt(std::string_view section, std::string_view name,
                      std::int32_t fallback) override;
  void WriteInt(std::string_view section, std::string_view name, std::int32_t value) override;
  std::string GetString(std::string_view section, std::string_view name,
                        std::string_view fallback) override;
  void WriteString(std::string_view section, std::string_view name,
                   std::string_view value) override;

 private:
  AppProfile& m_profile;
};

}  // namespace qv
