/*
 * Answers the network code's platform probe by turning the loopback self-test into a major
 * version, 5 for a pass and 4 for a failure.
 */
#include "platform/net/directx_platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/net/self_test.h"

namespace qv {

namespace {

class LinuxDirectXPlatform final : public NoOldLibrariesPlatform {
 public:
  bool GetVersionEx(OsVersionInfo& info) override {
    info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    info.dwMajorVersion = RunLoopbackSelfTest() ? 5 : 4;
    return true;
  }

  void OutputDebugString(std::string_view text) override {
    const char* setting = std::getenv("QV_NET_DEBUG");
    // An empty value counts as off, just as an unset one does.
    if (!setting || !*setting || std::strcmp(setting, "0") == 0) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
};

}  // namespace

std::unique_ptr<DirectXPlatform> MakeLinuxDirectXPlatform() {
  return std::make_unique<LinuxDirectXPlatform>();
}

}  // namespace qv
