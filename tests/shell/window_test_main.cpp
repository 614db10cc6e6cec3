// The window tests' program: each test runs in a process of its own with its own settings
// folder, on the display the test command provides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include "platform/wx/display_backend.h"
#include "tests/shell/window_fixture.h"
#include "tests/platform/net_test_support.h"

namespace {

// A failed toolkit check (and an unmet dialog expectation) fails the test instead of opening
// a box.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& message) {
  ADD_FAILURE_AT(file.utf8_string().c_str(), line)
      << func.utf8_string() << ": " << cond.utf8_string() << " " << message.utf8_string();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (as the build does) needs no display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  const auto home = std::filesystem::temp_directory_path() /
                    ("qv_window_tests_" + std::to_string(getpid()));
  std::filesystem::create_directories(home / "config");
  std::filesystem::create_directories(home / "runtime");
  std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
  // The toolkit's settings (what its file dialog remembers) are kept in a file in that folder
  // too, never in the user's settings.
  setenv("GSETTINGS_BACKEND", "keyfile", 1);
  // Network sessions are found at a port of this test's own (a second program it starts
  // inherits it), never at the one a running copy of the program uses.
  if (!std::getenv("QV_DISCOVERY_PORT"))
    setenv("QV_DISCOVERY_PORT", std::to_string(qv::test::FreeUdpPort()).c_str(), 1);
  // The program's sound goes to no device unless a test captures it.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  qv::PreferX11Backend();
  qv::test::KeepToolkitWarnings();
  if (!wxEntryStart(argc, argv)) return 2;
  wxSetAssertHandler(FailOnAssert);
  const int result = RUN_ALL_TESTS();
  // The windows go before the document they show, as when the program's loop ends.
  for (wxWindow* window : wxTopLevelWindows) window->Destroy();
  wxTheApp->ProcessIdle();  // deletes them
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::filesystem::remove_all(home);
  return result;
}
