// The program's windows against hostile and odd inputs: files whose reads fail, the end of
// the run whatever ends it, and the open requests of other launches.
#include <wx/apptrait.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "board/game/game_globals.h"
#include "res/ui/commands.h"
#include "platform/wx/instance_channel.h"
#include "tests/shell/window_fixture.h"

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// A modal dialog's own loop, as the toolkit runs it, for a while: events are dispatched, the
// application's steps are not.
void RunModalLoopFor(int ms) {
  std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
  wxTimer stop;
  stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop->Exit(); });
  stop.StartOnce(ms);
  loop->Run();
}

// The Save As dialog: while it is up, what happens does; then it is cancelled.
class SaveAsAnswer final : public wxExpectModalBase<wxFileDialog, SaveAsAnswer> {
 public:
  explicit SaveAsAnswer(std::function<void()> whileOpen) : m_whileOpen(std::move(whileOpen)) {}

 protected:
  int OnInvoked(wxFileDialog*) const override {
    m_whileOpen();
    return wxID_CANCEL;
  }

 private:
  std::function<void()> m_whileOpen;
};

class ModalRequestTest : public WindowTest {
 protected:
  ModalRequestTest()
      : folder(std::filesystem::temp_directory_path() /
               ("qv_modal_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder);
  }
  ~ModalRequestTest() override { std::filesystem::remove_all(folder); }

  // Game B, saved at level 3; then game A at level 1, modified, on the human's turn.
  void StartWithGameAAndFileB() {
    StartShown();
    Doc().m_Game.m_nPlayerType[Red] = HumanPlayer;
    Doc().m_Game.m_nPlayerType[Green] = ComputerPlayer;
    Doc().m_Game.NewGame();
    ASSERT_TRUE(PumpUntil([this] { return Doc().m_Game.m_nSide == Red && !theInputBlocked; }));
    Doc().m_Game.m_nLevel = 3;
    ASSERT_TRUE(Doc().DoSaveGame(B(), false));
    Doc().m_Game.m_nLevel = 1;
    Doc().SetModifiedFlag(true);
  }

  std::string B() const { return (folder / "b.vqorvath").string(); }

  std::filesystem::path folder;
};

// Seen: with Save As open on a modified game A, a request for game B asked "Save changes to
// A?" over the file dialog, and after No, Save As wrote B's game under A's new name. Now
// nothing happens while the dialog is up; B comes after it, with the question of its own.
TEST_F(ModalRequestTest, ASecondLaunchsFileWaitsUntilSaveAsHasClosed) {
  StartWithGameAAndFileB();
  std::unique_ptr<OpenRequest> request;
  int levelWhileOpen = -1;
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_FILE_SAVE_AS), SaveAsAnswer([&] {
                  request = std::make_unique<OpenRequest>(DefaultChannelDirectory(), B());
                  RunModalLoopFor(6 * QorvathApplication::OpenRequestPollMs);
                  levelWhileOpen = Doc().m_Game.m_nLevel;
                }));
  EXPECT_EQ(levelWhileOpen, 1) << "replaced while the dialog was up";
  bool opened = false;
  wxTEST_DIALOG(opened = PumpUntil([this] { return Doc().GetPathName() == B(); }),
                wxExpectModal<wxMessageDialog>(wxNO).Describe("save changes to A"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(Doc().m_Game.m_nLevel, 3);
  EXPECT_EQ(request->Await(1s), (OpenAnswer{true, {}}));
}

TEST_F(ModalRequestTest, AFileDroppedDuringADialogWaitsUntilItHasClosed) {
  StartWithGameAAndFileB();
  int levelWhileOpen = -1;
  wxTEST_DIALOG(Frame().Dispatcher().Execute(ID_FILE_SAVE_AS), SaveAsAnswer([&] {
                  wxArrayString files;
                  files.Add(wxString::FromUTF8(B()));
                  static_cast<wxFileDropTarget*>(Frame().GetDropTarget())->OnDropFiles(0, 0, files);
                  RunModalLoopFor(3 * QorvathApplication::OpenRequestPollMs);
                  levelWhileOpen = Doc().m_Game.m_nLevel;
                }));
  EXPECT_EQ(levelWhileOpen, 1);
  bool opened = false;
  wxTEST_DIALOG(opened = PumpUntil([this] { return Doc().GetPathName() == B(); }),
                wxExpectModal<wxMessageDialog>(wxNO).Describe("save changes to A"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(Doc().m_Game.m_nLevel, 3);
}

}  // namespace
}  // namespace qv::test
