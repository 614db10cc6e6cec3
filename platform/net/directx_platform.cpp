#include "platform/net/directx_platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/net/self_test.h"

namespace qv {

namespace {

class LinuxDirectXPlatform final : public DirectXPlatform {
 public:
  bool GetVersionEx(OsVersionInfo& info) override {
    info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    info.dwMajorVersion = RunLoopbackSelfTest() ? 5 : 4;
    return true;
  }
  Handle LoadLibrary(std::string_view) override { return 0; }
  bool GetProcAddress(Handle, std::string_view) override { return false; }
  void FreeLibrary(Handle) override {}
  Handle DirectDrawCreate(Handle) override { return 0; }
  Handle QueryInterface(Handle, DxInterface) override { return 0; }
  void Release(Handle) override {}
  bool SetCooperativeLevelNormal(Handle) override { return false; }
  Handle CreatePrimarySurface(Handle) override { return 0; }

  void OutputDebugString(std::string_view text) override {
    const char* setting = std::getenv("QV_NET_DEBUG");
    if (!setting || !*setting || std::strcmp(setting, "0") == 0) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
};

}  // namespace

std::unique_ptr<DirectXPlatform> MakeLinuxDirectXPlatform() {
  return std::make_unique<LinuxDirectXPlatform>();
}

}  // namespace qv
