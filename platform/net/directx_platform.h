// What the network code's platform probe asks of the machine: its system version, and the
// graphics and input libraries of the old platform with the objects they make. Objects and
// libraries are handles, 0 for none.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace qv {

struct OsVersionInfo {
  std::uint32_t dwMajorVersion = 0;
  std::uint32_t dwMinorVersion = 0;
  std::uint32_t dwBuildNumber = 0;
  std::uint32_t dwPlatformId = 0;
};

constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;

enum class DxInterface { DirectDraw2, DirectDrawSurface3 };

class DirectXPlatform {
 public:
  using Handle = std::uintptr_t;
  virtual ~DirectXPlatform() = default;

  virtual bool GetVersionEx(OsVersionInfo& info) = 0;
  virtual Handle LoadLibrary(std::string_view file) = 0;
  virtual bool GetProcAddress(Handle library, std::string_view name) = 0;
  virtual void FreeLibrary(Handle library) = 0;
  // The library's "DirectDrawCreate" for the default display driver.
  virtual Handle DirectDrawCreate(Handle library) = 0;
  virtual Handle QueryInterface(Handle object, DxInterface wanted) = 0;
  virtual void Release(Handle object) = 0;
  virtual bool SetCooperativeLevelNormal(Handle directDraw) = 0;
  virtual Handle CreatePrimarySurface(Handle directDraw) = 0;
  virtual void OutputDebugString(std::string_view text) = 0;
};

// A machine without the old platform's libraries: none loads, so nothing is made.
class NoOldLibrariesPlatform : public DirectXPlatform {
 public:
  Handle LoadLibrary(std::string_view) override { return 0; }
  bool GetProcAddress(Handle, std::string_view) override { return false; }
  void FreeLibrary(Handle) override {}
  Handle DirectDrawCreate(Handle) override { return 0; }
  Handle QueryInterface(Handle, DxInterface) override { return 0; }
  void Release(Handle) override {}
  bool SetCooperativeLevelNormal(Handle) override { return false; }
  Handle CreatePrimarySurface(Handle) override { return 0; }
};

// This machine: a current system when the session layer's loopback self-test passes, else one
// too old for network play; it has none of the old libraries. The probe's lines go to standard
// error when the environment's QV_NET_DEBUG is set to anything but 0.
std::unique_ptr<DirectXPlatform> MakeLinuxDirectXPlatform();

}  // namespace qv
