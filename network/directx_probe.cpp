#include "network/directx_probe.h"

#include "platform/net/directx_platform.h"

namespace qv {

namespace {

// Newer systems of the 95 family carry version 5 or later.
constexpr std::uint32_t FirstBuildWithDirectX5 = 1354;

// Version 3 needs the input library's entry point; it is freed at once. False after the
// diagnostic line when it is missing.
bool HasDirectInput(DirectXPlatform& platform) {
  const auto library = platform.LoadLibrary("DINPUT.DLL");
  if (!library) {
    platform.OutputDebugString("Couldn't LoadLibrary DInput\r\n");
    return false;
  }
  const bool found = platform.GetProcAddress(library, "DirectInputCreateA");
  platform.FreeLibrary(library);
  if (!found) platform.OutputDebugString("Couldn't GetProcAddress DInputCreate\r\n");
  return found;
}

void ProbeNt(DirectXPlatform& platform, const OsVersionInfo& info, std::uint32_t* version,
             std::uint32_t* platformCode) {
  *platformCode = PlatformNT;
  if (info.dwMajorVersion < 4) {
    *version = DirectXNone;
    *platformCode = PlatformUnknown;
  } else if (info.dwMajorVersion > 4) {
    *version = DirectX5FromSystem;
  } else {
    *version = DirectX2;
    if (HasDirectInput(platform)) *version = DirectX3;
  }
}

// From the surface on: version 5 when the primary surface offers the third surface interface.
void ProbeSurface(DirectXPlatform& platform, DirectXPlatform::Handle directDraw,
                  std::uint32_t* version) {
  if (!platform.SetCooperativeLevelNormal(directDraw)) {
    *version = DirectXNone;
    platform.OutputDebugString("Couldn't Set coop level\r\n");
    return;
  }
  const auto surface = platform.CreatePrimarySurface(directDraw);
  if (!surface) {
    *version = DirectXNone;
    platform.OutputDebugString("Couldn't CreateSurface\r\n");
    return;
  }
  if (const auto surface3 = platform.QueryInterface(surface, DxInterface::DirectDrawSurface3)) {
    *version = DirectX5;
    platform.Release(surface3);
  }
  platform.Release(surface);
}

// Steps after the graphics object exists; it and the library are released by the caller.
void ProbeDirectDraw(DirectXPlatform& platform, DirectXPlatform::Handle directDraw,
                     std::uint32_t* version) {
  *version = DirectX1;
  const auto directDraw2 = platform.QueryInterface(directDraw, DxInterface::DirectDraw2);
  if (!directDraw2) {
    platform.OutputDebugString("Couldn't QI DDraw2\r\n");
    return;
  }
  platform.Release(directDraw2);
  *version = DirectX2;
  if (!HasDirectInput(platform)) return;
  *version = DirectX3;
  ProbeSurface(platform, directDraw, version);
}

void Probe95(DirectXPlatform& platform, const OsVersionInfo& info, std::uint32_t* version,
             std::uint32_t* platformCode) {
  *platformCode = Platform95;
  if ((info.dwBuildNumber & 0xFFFF) >= FirstBuildWithDirectX5) {
    *version = DirectX5FromSystem;
    return;
  }
  const auto library = platform.LoadLibrary("DDRAW.DLL");
  if (!library || !platform.GetProcAddress(library, "DirectDrawCreate")) {
    *version = DirectXNone;
    *platformCode = PlatformUnknown;
    if (library) platform.FreeLibrary(library);
    return;
  }
  const auto directDraw = platform.DirectDrawCreate(library);
  if (!directDraw) {
    *version = DirectXNone;
    *platformCode = PlatformUnknown;
    platform.FreeLibrary(library);
    platform.OutputDebugString("Couldn't create DDraw\r\n");
    return;
  }
  ProbeDirectDraw(platform, directDraw, version);
  platform.Release(directDraw);
  platform.FreeLibrary(library);
}

}  // namespace

void DetectDirectXVersion(DirectXPlatform& platform, std::uint32_t* version,
                          std::uint32_t* platformCode) {
  *version = DirectXNone;
  *platformCode = PlatformUnknown;
  OsVersionInfo info;
  if (!platform.GetVersionEx(info)) return;
  if (info.dwPlatformId == VER_PLATFORM_WIN32_NT)
    ProbeNt(platform, info, version, platformCode);
  else
    Probe95(platform, info, version, platformCode);
}

}  // namespace qv
