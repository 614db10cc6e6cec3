// The program's windows against hostile and odd inputs: files whose reads fail, the end of
// the run whatever ends it, and the open requests of other launches.
#include <wx/msgdlg.h>

#include "tests/shell/window_fixture.h"

namespace qv::test {
namespace {

TEST_F(WindowTest, AStartWithAFileWhoseReadsFailEndsAfterTheMessage) {
  bool started = true;
  wxTEST_DIALOG(started = Start({"/proc/self/mem"}),
                wxExpectModal<wxMessageDialog>(wxOK).Describe("unexpected file format"));
  EXPECT_FALSE(started);
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(theApp.m_pDoc, nullptr);
}

// The loop can end with the window still up (an exception, the session's end): the window
// goes before the document its views point into.
TEST_F(WindowTest, TheRunEndsWithTheWindowsBeforeTheDocument) {
  StartShown();
  wxTheApp->OnExit();
  EXPECT_EQ(theApp.m_pMainWnd, nullptr);
  EXPECT_EQ(theApp.m_pDoc, nullptr);
}

}  // namespace
}  // namespace qv::test
