// The platform probe over a scripted machine: every road of the old systems with its codes and
// its one diagnostic line, nothing left loaded or alive after it, and this machine's answer.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "network/directx_probe.h"
#include "platform/net/directx_platform.h"

namespace qv::test {
namespace {

// What the scripted machine lacks, by name of the step that fails.
struct Machine {
  bool version = true;
  std::uint32_t platform = VER_PLATFORM_WIN32_WINDOWS;
  std::uint32_t major = 4;
  std::uint32_t build = 950;
  std::set<std::string> missing{};
};

class ScriptedPlatform final : public DirectXPlatform {
 public:
  explicit ScriptedPlatform(Machine machine) : m_machine(std::move(machine)) {}

  bool GetVersionEx(OsVersionInfo& info) override {
    info = {m_machine.major, 0, 0x04000000 | m_machine.build, m_machine.platform};
    return m_machine.version;
  }
  Handle LoadLibrary(std::string_view file) override {
    if (Lacks(std::string(file))) return 0;
    loaded.insert(std::string(file));
    ++libraryLoads;
    return Make(std::string(file));
  }
  bool GetProcAddress(Handle, std::string_view name) override { return !Lacks(std::string(name)); }
  void FreeLibrary(Handle library) override { loaded.erase(names.at(library)); }
  Handle DirectDrawCreate(Handle) override { return Lacks("create") ? 0 : Alive("ddraw"); }
  Handle QueryInterface(Handle, DxInterface wanted) override {
    const char* name = wanted == DxInterface::DirectDraw2 ? "ddraw2" : "surface3";
    return Lacks(name) ? 0 : Alive(name);
  }
  void Release(Handle object) override { alive.erase(names.at(object)); }
  bool SetCooperativeLevelNormal(Handle) override { return !Lacks("coop"); }
  Handle CreatePrimarySurface(Handle) override { return Lacks("surface") ? 0 : Alive("surface"); }
  void OutputDebugString(std::string_view text) override { output += text; }

  std::set<std::string> loaded, alive;
  int libraryLoads = 0;
  std::string output;

 private:
  bool Lacks(const std::string& what) const { return m_machine.missing.count(what) != 0; }
  Handle Make(const std::string& name) {
    names[++m_next] = name;
    return m_next;
  }
  Handle Alive(const std::string& name) {
    alive.insert(name);
    return Make(name);
  }
  Machine m_machine;
  std::map<Handle, std::string> names;
  Handle m_next = 0;
};

struct ProbeCase {
  const char* name;
  Machine machine;
  std::uint32_t version;
  std::uint32_t platform;
  const char* output;
};

Machine Nt(std::uint32_t major, std::set<std::string> missing = {}) {
  return {true, VER_PLATFORM_WIN32_NT, major, 1381, std::move(missing)};
}
Machine Win95(std::set<std::string> missing = {}, std::uint32_t build = 950) {
  return {true, VER_PLATFORM_WIN32_WINDOWS, 4, build, std::move(missing)};
}

const ProbeCase ProbeCases[] = {
    {"NoVersion", {false}, DirectXNone, PlatformUnknown, ""},
    {"Nt3", Nt(3), DirectXNone, PlatformUnknown, ""},
    {"Nt5", Nt(5, {"DINPUT.DLL", "DDRAW.DLL"}), DirectX5FromSystem, PlatformNT, ""},
    {"Nt4WithInput", Nt(4), DirectX3, PlatformNT, ""},
    {"Nt4NoInputLibrary", Nt(4, {"DINPUT.DLL"}), DirectX2, PlatformNT,
     "Couldn't LoadLibrary DInput\r\n"},
    {"Nt4NoInputEntry", Nt(4, {"DirectInputCreateA"}), DirectX2, PlatformNT,
     "Couldn't GetProcAddress DInputCreate\r\n"},
    {"Build1354", Win95({"DDRAW.DLL"}, 1354), DirectX5FromSystem, Platform95, ""},
    {"Build1353Full", Win95({}, 1353), DirectX5, Platform95, ""},
    {"NoDrawLibrary", Win95({"DDRAW.DLL"}), DirectXNone, PlatformUnknown, ""},
    {"NoDrawEntry", Win95({"DirectDrawCreate"}), DirectXNone, PlatformUnknown, ""},
    {"NoDrawObject", Win95({"create"}), DirectXNone, PlatformUnknown, "Couldn't create DDraw\r\n"},
    {"NoDraw2", Win95({"ddraw2"}), DirectX1, Platform95, "Couldn't QI DDraw2\r\n"},
    {"NoInputLibrary", Win95({"DINPUT.DLL"}), DirectX2, Platform95,
     "Couldn't LoadLibrary DInput\r\n"},
    {"NoInputEntry", Win95({"DirectInputCreateA"}), DirectX2, Platform95,
     "Couldn't GetProcAddress DInputCreate\r\n"},
    {"NoCooperation", Win95({"coop"}), DirectXNone, Platform95, "Couldn't Set coop level\r\n"},
    {"NoSurface", Win95({"surface"}), DirectXNone, Platform95, "Couldn't CreateSurface\r\n"},
    {"NoSurface3", Win95({"surface3"}), DirectX3, Platform95, ""},
};

class ProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTest, GivesTheCodesAndLeavesNothingLoaded) {
  const ProbeCase& c = GetParam();
  ScriptedPlatform platform(c.machine);
  std::uint32_t version = 0xDEAD, code = 0xDEAD;
  DetectDirectXVersion(platform, &version, &code);
  EXPECT_EQ(version, c.version);
  EXPECT_EQ(code, c.platform);
  EXPECT_EQ(platform.output, c.output);
  EXPECT_TRUE(platform.loaded.empty());
  EXPECT_TRUE(platform.alive.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, ProbeTest, ::testing::ValuesIn(ProbeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProbeRuleTest, OnlyVersionFiveAndLaterAllowANetworkSession) {
  EXPECT_TRUE(AllowsNetworkSession(DirectX5));
  EXPECT_TRUE(AllowsNetworkSession(DirectX5FromSystem));
  EXPECT_FALSE(AllowsNetworkSession(DirectX3));
  EXPECT_FALSE(AllowsNetworkSession(0x4FF));
}

TEST(ProbeRuleTest, ANewSystemLoadsNoLibrary) {
  ScriptedPlatform platform(Nt(5));
  std::uint32_t version = 0, code = 0;
  DetectDirectXVersion(platform, &version, &code);
  EXPECT_EQ(platform.libraryLoads, 0);
}

// This machine passes the session layer's loopback self-test.
TEST(LinuxProbeTest, ThisMachinePlaysOverTheNetworkAndSaysNothing) {
  unsetenv("QV_NET_DEBUG");
  const auto platform = MakeLinuxDirectXPlatform();
  std::uint32_t version = 0, code = 0;
  ::testing::internal::CaptureStderr();
  DetectDirectXVersion(*platform, &version, &code);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(version, DirectX5FromSystem);
  EXPECT_EQ(code, PlatformNT);
}

TEST(LinuxProbeTest, TheDiagnosticGoesToStandardErrorOnlyWhenAsked) {
  const auto platform = MakeLinuxDirectXPlatform();
  setenv("QV_NET_DEBUG", "1", 1);
  ::testing::internal::CaptureStderr();
  platform->OutputDebugString("Couldn't LoadLibrary DInput\r\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Couldn't LoadLibrary DInput\r\n");
  setenv("QV_NET_DEBUG", "0", 1);
  ::testing::internal::CaptureStderr();
  platform->OutputDebugString("Couldn't LoadLibrary DInput\r\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  unsetenv("QV_NET_DEBUG");
}

}  // namespace
}  // namespace qv::test
