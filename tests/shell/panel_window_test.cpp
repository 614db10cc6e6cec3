// The side panel, the saved-game file and the game dialogs as a user meets them: moves played
// with the mouse fill the list, a row chosen with the mouse moves the game there and none is
// taken while the computer thinks, a game saved, replaced and loaded back comes with its list,
// and the dialogs are answered by clicks on their buttons. The sound is heard in what reached
// SDL's disk audio device: a move's click, and music that plays, fades and changes. Set QV_SCREENSHOT_DIR to keep
// pictures of the window at the main steps.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/html/helpwnd.h>
#include <wx/textentry.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "board/game/game_globals.h"
#include "board/game/move_text.h"
#include "engine/host.h"
#include "engine/search.h"
#include "res/ui/commands.h"
#include "platform/wx/dialog_builder.h"
#include "platform/wx/dialog_placement.h"
#include "res/ui/dialogs.h"
#include "shell/windows/about_dlg.h"
#include "tests/sound/disk_capture.h"
#include "shell/windows/game_dialogs.h"
#include "shell/windows/move_list_box.h"
#include "platform/config/config_file.h"
#include "sound/sound_settings.h"
#include "sound/sound_settings_dlg.h"
#include "tests/sound/fake_sound_port.h"
#include "tests/sound/wave_builder.h"
#include "tests/board/controller_fakes.h"
#include "tests/board/controller_fixture.h"
#include "tests/shell/window_fixture.h"

namespace qv::test {
namespace {

using Clock = std::chrono::steady_clock;

// Notes the dialog that is shown modally, whatever kind of window the toolkit makes of it.
class ModalDialogs final : public wxModalDialogHook {
 public:
  ModalDialogs() { Register(); }
  ~ModalDialogs() override { Unregister(); }
  wxDialog* Current() const { return m_Open.empty() ? nullptr : m_Open.back(); }

 protected:
  int Enter(wxDialog* dialog) override {
    m_Open.push_back(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override { std::erase(m_Open, dialog); }

 private:
  std::vector<wxDialog*> m_Open;
};

class PanelWindowTest : public WindowTest {
 protected:
  PanelWindowTest() {
    m_Watch.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (m_OnWatch) m_OnWatch();
    });
  }
  ~PanelWindowTest() override {
    m_Watch.Stop();
    if (theApp.m_pDoc) Doc().m_Game.SetEngine(nullptr);
  }

  // Acts once on the modal dialog of that kind as soon as the display shows it with the
  // keyboard, and once more with stillOpen, when given, if the dialog is still open a couple of
  // seconds on. A dialog that does not get the keyboard, or that neither has closed, a few
  // seconds on is cancelled, and the test fails.
  template <typename Dialog>
  void WhenShown(std::function<void(Dialog&)> action,
                 std::function<void(Dialog&)> stillOpen = nullptr) {
    auto actedAt = std::make_shared<std::optional<Clock::time_point>>();
    auto nudged = std::make_shared<bool>(false);
    auto openedAt = std::make_shared<std::optional<Clock::time_point>>();
    auto seen = std::make_shared<int>(0);
    m_OnWatch = [=, this] {
      wxDialog* open = m_Modals.Current();
      auto* dialog = dynamic_cast<Dialog*>(open);
      if (open && !dialog && ++*seen > 100) {
        ADD_FAILURE() << "another dialog opened: " << open->GetTitle();
        open->EndModal(wxID_CANCEL);
      }
      if (!dialog) {
        if (*actedAt) m_Watch.Stop();
        return;
      }
      if (!*openedAt) *openedAt = Clock::now();
      if (!*actedAt && HasTheKeyboard(*dialog)) {
        *actedAt = Clock::now();
        action(*dialog);
      } else if (!*actedAt && Clock::now() - **openedAt > std::chrono::milliseconds(PatienceMs)) {
        ADD_FAILURE() << "the dialog never had the keyboard";
        dialog->EndModal(wxID_CANCEL);
      } else if (*actedAt && stillOpen && !*nudged &&
                 Clock::now() - **actedAt > std::chrono::seconds(2)) {
        *nudged = true;
        stillOpen(*dialog);
      } else if (*actedAt && Clock::now() - **actedAt > std::chrono::seconds(7)) {
        ADD_FAILURE() << "the dialog was not closed: " << dialog->GetClassInfo()->GetClassName();
        dialog->EndModal(wxID_CANCEL);
      }
    };
    m_Watch.Start(50);
  }

  // A real click in the middle of the window.
  void ClickOn(wxWindow& window) {
    const wxRect area = window.GetScreenRect();
    m_Input.MouseMove(area.GetPosition() + wxSize(area.width / 2, area.height / 2));
    m_Input.MouseClick();
  }

  wxWindow& ControlOf(wxWindow& dialog, int id) {
    wxWindow* control = dialog.FindWindow(ToolkitControlId(id));
    EXPECT_NE(control, nullptr) << id;
    return *control;
  }

  CQorvathStatsView& Panel() { return *Frame().SidePanel(); }
  const MoveListModel& Moves() { return Panel().MoveList()->Model(); }

  // The mouse on a row of the list, then a click; the caller lets the events run.
  void ClickRow(int row) {
    CMoveListBox& list = *Panel().MoveList();
    const wxRect place = list.RowRect(row);
    m_Input.MouseMove(list.ClientToScreen(place.GetPosition() + wxSize(place.width / 2, 7)));
    m_Input.MouseClick();
  }

  bool HumanToMove() { return Doc().m_Game.m_nSide == Red && !theInputBlocked; }

  void DragPiece(Move move) {
    CQorvathView& view = *Frame().BoardView();
    m_Input.MouseMove(CellOnScreen(view, MoveFrom(move)));
    Settle();
    m_Input.MouseDown();
    Settle();
    m_Input.MouseMove(CellOnScreen(view, MoveTo(move)));
    Settle();
    m_Input.MouseUp();
  }

  // A new game of a human Red against the computer, whose replies are the opening's, through
  // the dialog's OK button.
  void StartGameAgainstTheComputer() {
    Doc().m_Game.SetEngine(&m_Engine);
    Doc().m_Game.m_nPlayerType[Red] = HumanPlayer;
    Doc().m_Game.m_nPlayerType[Green] = ComputerPlayer;
    WhenShown<CNewGameDlg>([this](CNewGameDlg& dialog) { ClickOn(ControlOf(dialog, IdOk)); });
    Frame().Dispatcher().Execute(ID_FILE_NEW);
    ASSERT_TRUE(PumpUntil([this] { return !Doc().m_Game.m_bGameOver && HumanToMove(); }));
  }

  // The opening's first moves, Red's with the mouse and Green's by the computer.
  void PlayOpening(int moves) {
    for (int i = 1; i < moves; i += 2) m_Engine.answers.push_back(OpeningMoves[i]);
    for (int i = 0; i < moves; i += 2) {
      DragPiece(OpeningMoves[i]);
      const int rows = std::min(i + 2, moves) + 1;
      ASSERT_TRUE(PumpUntil([&] { return Moves().Count() == rows && HumanToMove(); })) << i;
    }
  }

  // The file dialog answered as a user does once it has the keyboard: the whole path typed
  // into the name or the location, then Enter.
  // The name typed as a user does. On a loaded machine the name entry's completion list can
  // come up late and take the Return for itself, as a user sees; the user presses it again.
  void TypeIntoFileDialog(const std::string& path) {
    WhenShown<wxFileDialog>(
        [this, path](wxFileDialog& dialog) {
          m_Input.Char(dialog.HasFlag(wxFD_SAVE) ? 'A' : 'L', wxMOD_CONTROL);
          m_Input.Text(path.c_str());
          m_Input.Char(WXK_RETURN);
        },
        [this](wxFileDialog&) { m_Input.Char(WXK_RETURN); });
  }

  // Closed from its title bar, the user's cancel that every dialog takes, the toolkit's own
  // file dialog too.
  void CancelDialog(wxDialog& dialog) {
    auto* files = dynamic_cast<wxFileDialog*>(&dialog);
    // The toolkit's own file dialog keeps its title as its message.
    EXPECT_TRUE(CloseFromOutside((files ? files->GetMessage() : dialog.GetTitle()).utf8_string()));
  }

  // A name the simulated keyboard can type: letters, digits, dots and slashes.
  std::string TempGamePath() const {
    return (std::filesystem::temp_directory_path() /
            ("qvpanel" + std::to_string(getpid()) + ".vqorvath"))
        .string();
  }

  FakeEngine m_Engine;
  ModalDialogs m_Modals;
  wxTimer m_Watch;
  std::function<void()> m_OnWatch;
};

TEST_F(PanelWindowTest, MovesFillTheListAndAChosenRowMovesTheGameThere) {
  StartShown();
  EXPECT_EQ(Moves().Count(), 1);
  EXPECT_EQ(Moves().Text(0), "Moves");
  StartGameAgainstTheComputer();
  PlayOpening(6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Moves().Text(i + 1), MoveText(OpeningMoves[i]));
  EXPECT_EQ(Moves().Selection(), 6);
  EXPECT_EQ(Panel().Cells().ShownSide(), Red);
  EXPECT_EQ(Panel().Cells().ShownPlayerType(), HumanPlayer);
  Screenshot("panel_six_moves");

  // Row 3 would leave the computer to move: the game goes one further, to the human's turn.
  const struct {
    int row, current;
  } choices[] = {{3, 4}, {0, 0}, {2, 2}, {6, 6}};
  for (const auto& choice : choices) {
    ClickRow(choice.row);
    ASSERT_TRUE(PumpUntil([&] { return theMoveHistory.Current() == choice.current; }))
        << choice.row;
    EXPECT_EQ(Moves().Selection(), choice.current);
    EXPECT_EQ(Moves().Count(), 7);  // choosing cuts nothing off
    EXPECT_EQ(Panel().Cells().ShownSide(), Red);
  }
  ClickRow(2);
  ASSERT_TRUE(PumpUntil([] { return theMoveHistory.Current() == 2; }));
  Screenshot("panel_row_two_chosen");
  // A move from there drops the rows after it.
  m_Engine.answers = {OpeningMoves[3]};
  DragPiece(OpeningMoves[2]);
  ASSERT_TRUE(PumpUntil([this] { return Moves().Count() == 5 && HumanToMove(); }));
  EXPECT_EQ(Moves().Selection(), 4);
}

// The search pumps the events, so the click reaches the list while the computer thinks.
TEST_F(PanelWindowTest, TheListTakesNoClickWhileTheComputerThinks) {
  StartShown();
  StartGameAgainstTheComputer();
  PlayOpening(2);
  m_Engine.answers = {OpeningMoves[3]};
  int selectionDuringSearch = -1, currentDuringSearch = -1;
  m_Engine.duringSearch = [&] {
    SetThinking(1);
    ClickRow(1);
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(500)) PumpMessages();
    selectionDuringSearch = Moves().Selection();
    currentDuringSearch = theMoveHistory.Current();
    SetThinking(0);
  };
  DragPiece(OpeningMoves[2]);
  ASSERT_TRUE(PumpUntil([this] { return Moves().Count() == 5 && HumanToMove(); }));
  EXPECT_EQ(selectionDuringSearch, 3);
  EXPECT_EQ(currentDuringSearch, 3);
  EXPECT_EQ(Moves().Selection(), 4);
  EXPECT_EQ(theMoveHistory.Current(), 4);
}

TEST_F(PanelWindowTest, AGameSavedReplacedAndLoadedBackComesWithItsList) {
  StartShown();
  StartGameAgainstTheComputer();
  PlayOpening(4);
  const std::string path = TempGamePath();
  TypeIntoFileDialog(path);
  Frame().Dispatcher().Execute(ID_FILE_SAVE);
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(Frame().GetTitle(), wxString(std::filesystem::path(path).filename().string()) +
                                    " - Velmora Qorvath");

  StartGameAgainstTheComputer();
  EXPECT_EQ(Moves().Count(), 1);
  EXPECT_EQ(Moves().Selection(), 0);
  EXPECT_TRUE(Doc().GetPathName().empty());
  EXPECT_EQ(Frame().GetTitle(), "Untitled - Velmora Qorvath");  // at once, not at the first move

  TypeIntoFileDialog(path);
  Frame().Dispatcher().Execute(ID_FILE_OPEN);
  ASSERT_TRUE(PumpUntil([this] { return HumanToMove() && !theNextTurnPending; }));
  ASSERT_EQ(Moves().Count(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Moves().Text(i + 1), MoveText(OpeningMoves[i]));
  EXPECT_EQ(Moves().Selection(), 4);
  EXPECT_EQ(Doc().GetPathName(), path);
  Screenshot("panel_loaded_game");

  ClickRow(1);  // Green, the computer, would be to move after it
  ASSERT_TRUE(PumpUntil([] { return theMoveHistory.Current() == 2; }));
  EXPECT_EQ(Moves().Selection(), 2);
  std::filesystem::remove(path);
}

// The computer, Red, mates the human: the panel shows Green, the mated side to move, and the
// human who plays it; the finished game saved and loaded back shows the same.
TEST_F(PanelWindowTest, AfterTheMateAndAfterLoadingItThePanelShowsTheMatedSide) {
  StartShown();
  CGameBoard& game = Doc().m_Game;
  game.SetEngine(&m_Engine);
  game.m_nPlayerType[Red] = ComputerPlayer;
  game.m_nPlayerType[Green] = HumanPlayer;
  game.ResetGame();
  const std::span<const Move> moves(MatingGame);
  for (const Move move : moves.first(moves.size() - 1)) {
    EngineMakeMove(&theGamePosition, move);
    theMoveHistory.AddMove(move);
  }
  const std::string beforeMate = TempGamePath(), finished = beforeMate + ".over.vqorvath";
  ASSERT_TRUE(Doc().DoSaveGame(beforeMate, false));

  // Opened as the Load command opens the chosen file.
  m_Engine.answers = {moves.back()};
  ASSERT_TRUE(Doc().OpenDocumentFile(beforeMate));
  wxTEST_DIALOG(ASSERT_TRUE(PumpUntil([&] { return game.m_bGameOver; })),
                wxExpectModal<wxMessageDialog>(wxOK).Describe("Game over.  Winner is Red"));
  EXPECT_EQ(Moves().Count(), int(moves.size()) + 1);
  EXPECT_EQ(Panel().Cells().ShownSide(), Green);
  EXPECT_EQ(Panel().Cells().ShownPlayerType(), HumanPlayer);
  Screenshot("panel_after_mate");

  ASSERT_TRUE(Doc().DoSaveGame(finished, true));
  ASSERT_TRUE(Doc().OpenDocumentFile(finished));
  ASSERT_TRUE(PumpUntil([] { return !theNextTurnPending; }));
  EXPECT_TRUE(game.m_bGameOver);
  EXPECT_EQ(Panel().Cells().ShownSide(), Green);
  EXPECT_EQ(Panel().Cells().ShownPlayerType(), HumanPlayer);
  Screenshot("panel_mate_loaded");
  std::filesystem::remove(beforeMate);
  std::filesystem::remove(finished);
}

// The size and place the toolkit's file dialogs remember for every program's file dialog, as
// the toolkit's settings file has them.
std::vector<std::string> RememberedFileDialogPlace() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::ifstream settings(std::filesystem::path(config ? config : "") / "glib-2.0/settings/keyfile");
  std::vector<std::string> remembered;
  for (std::string line; std::getline(settings, line);)
    if (line.starts_with("window-size=") || line.starts_with("window-position="))
      remembered.push_back(line);
  return remembered;
}

// At each window size the dialogs and the help open over the window as the X server places
// them, the file dialogs at a size that fits over it, first in the home folder, then where the
// last game was saved; what the file dialogs remember for every program stays as it was.
TEST_F(PanelWindowTest, DialogsOpenOverTheWindowAtEverySize) {
  StartShown();
  const std::vector<std::string> rememberedBefore = RememberedFileDialogPlace();
  const std::filesystem::path book = GiveThisProgramTheHelpBook();
  StartGameAgainstTheComputer();
  // Centred over the frame as far as the screen lets a window of its size be.
  const auto overTheFrame = [&](const wxRect& placed) {
    const wxRect frame = Frame().GetScreenRect(), screen = wxGetClientDisplayRect();
    const ScreenRect expected =
        CentreOverOwner({frame.x, frame.y, frame.width, frame.height}, placed.width,
                        placed.height, {screen.x, screen.y, screen.width, screen.height});
    return std::abs(placed.x - expected.x) <= 30 && std::abs(placed.y - expected.y) <= 30;
  };
  const auto fitsOverTheFrame = [&](const wxRect& placed) {
    const wxRect frame = Frame().GetScreenRect();
    return placed.width <= frame.width && placed.height <= frame.height;
  };
  const struct {
    int command;
    const char* name;
  } sizes[] = {{ID_SCREEN_SMALL, "640"}, {ID_SCREEN_MEDIUM, "800"}, {ID_SCREEN_LARGE, "1024"}};
  for (const auto& size : sizes) {
    ASSERT_TRUE(Frame().Dispatcher().Execute(size.command));
    ASSERT_TRUE(PumpUntil([this] { return Frame().GetPosition() == wxPoint(0, 0); }));
    Settle();
    const struct {
      int command;
      std::string shot;
    } dialogs[] = {{ID_FILE_NEW, "new_game"},
                   {ID_SOUND_SETTINGS, "sound_settings"},
                   {ID_FILE_SAVE_AS, "save_as"},
                   {ID_FILE_OPEN, "open"}};
    for (const auto& dialog : dialogs) {
      std::optional<wxRect> placed;
      std::string folder;
      int listRows = 0, rowsShown = 0;
      WhenShown<wxDialog>([&](wxDialog& shown) {
        auto* files = dynamic_cast<wxFileDialog*>(&shown);
        // The toolkit's own file dialog keeps its title as its message.
        const std::string title = (files ? files->GetMessage() : shown.GetTitle()).utf8_string();
        placed = ServerRectOf(title);  // shown for a moment already
        // The toolkit's own file dialog takes its place and size over the frame as it shows,
        // then lays itself out anew for the picture.
        if (files) {
          EXPECT_TRUE(PumpUntil([&] {
            placed = ServerRectOf(title);
            return placed && fitsOverTheFrame(*placed) && overTheFrame(*placed);
          })) << dialog.shot << " at " << size.name;
          Settle();
          folder = files->GetDirectory().utf8_string();
        }
        if (auto* music = qv::ControlOf<wxListBox>(shown, IDC_MUSIC_LIST)) {
          listRows = int(music->GetCount());
          rowsShown = music->GetCountPerPage();
          // What stood below the list still does, inside the dialog.
          const wxRect list = music->GetRect();
          EXPECT_GE(qv::ControlOf<wxSlider>(shown, IDC_MUSIC_VOLUME)->GetPosition().y, list.GetBottom());
          EXPECT_LE(qv::ControlOf<wxCheckBox>(shown, IDC_EFFECTS_ON)->GetRect().GetBottom(),
                    shown.GetClientSize().y);
        }
        if (placed)
          SaveScreenArea(dialog.shot + "_" + size.name, Frame().GetScreenRect().Union(*placed));
        CancelDialog(shown);
      });
      Frame().Dispatcher().Execute(dialog.command);
      ASSERT_TRUE(placed) << dialog.shot << " at " << size.name;
      EXPECT_TRUE(overTheFrame(*placed)) << dialog.shot << " at " << size.name << ": "
                                               << placed->x << "," << placed->y << " "
                                               << placed->width << "x" << placed->height;
      if (dialog.command == ID_FILE_SAVE_AS || dialog.command == ID_FILE_OPEN) {
        EXPECT_EQ(folder, wxGetHomeDir().utf8_string()) << dialog.shot;
        EXPECT_TRUE(fitsOverTheFrame(*placed)) << dialog.shot << " at " << size.name << ": "
                                               << placed->width << "x" << placed->height;
      }
      if (dialog.command == ID_SOUND_SETTINGS) {
        EXPECT_GE(listRows, 6) << "at " << size.name;
        EXPECT_GE(rowsShown, listRows) << "at " << size.name;
      }
    }
    Frame().Dispatcher().Execute(ID_ONLINE_HELP);
    wxFrame* help = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
      for (wxWindow* window : wxTopLevelWindows)
        if (window != &Frame() && window->IsShown()) help = dynamic_cast<wxFrame*>(window);
      return help != nullptr;
    }));
    Settle();
    // The window manager's frame of the help, once the help has taken its place.
    std::optional<wxRect> helpShown;
    EXPECT_TRUE(PumpUntil([&] {
      helpShown = ServerRectOf(help->GetTitle().utf8_string());
      return helpShown && overTheFrame(*helpShown);
    })) << "help at " << size.name << ": "
        << (helpShown ? std::to_string(helpShown->x) + "," + std::to_string(helpShown->y) : "");
    const wxRect helpRect = helpShown.value_or(help->GetScreenRect());
    // Every entry of the index shows whole beside the page.
    auto* index = dynamic_cast<wxListBox*>(help->FindWindow(wxID_HTML_INDEXLIST));
    ASSERT_TRUE(index);
    ASSERT_GT(index->GetCount(), 0u);
    for (unsigned entry = 0; entry < index->GetCount(); ++entry)
      EXPECT_LT(index->GetTextExtent(index->GetString(entry)).x, index->GetClientSize().x)
          << index->GetString(entry) << " at " << size.name;
    SaveScreenArea("help_" + std::string(size.name), Frame().GetScreenRect().Union(helpRect));
    help->Close();
    ASSERT_TRUE(PumpUntil([&] { return !help->IsShown(); }));
  }

  // The size fitted over this window is not every program's.
  EXPECT_EQ(RememberedFileDialogPlace(), rememberedBefore);

  const std::string path = TempGamePath();
  TypeIntoFileDialog(path);
  Frame().Dispatcher().Execute(ID_FILE_SAVE_AS);
  ASSERT_EQ(Doc().GetPathName(), path);
  std::string folder;
  WhenShown<wxFileDialog>([&](wxFileDialog& shown) {
    folder = shown.GetDirectory().utf8_string();
    CancelDialog(shown);
  });
  Frame().Dispatcher().Execute(ID_FILE_SAVE_AS);
  EXPECT_EQ(folder, std::filesystem::path(path).parent_path().string());
  std::filesystem::remove(path);
  std::filesystem::remove(book);
}

// Players and a level that no list holds.
TEST_F(PanelWindowTest, TheNewGameDialogOpensWithinItsRangesAndItsOkWritesTheChoices) {
  StartShown();
  CGameBoard& game = Doc().m_Game;
  game.SetEngine(&m_Engine);
  game.m_nPlayerType[Red] = 0;
  game.m_nPlayerType[Green] = 7;
  game.m_nLevel = 9;
  bool shownRedHuman = false, shownGreenComputer = false, shownLevelFive = false;
  WhenShown<CNewGameDlg>([&](CNewGameDlg& dialog) {
    shownRedHuman = static_cast<wxChoice&>(ControlOf(dialog, IDC_RED_PLAYER)).GetSelection() == 0;
    shownGreenComputer =
        static_cast<wxChoice&>(ControlOf(dialog, IDC_GREEN_PLAYER)).GetSelection() == 1;
    shownLevelFive = static_cast<wxRadioButton&>(ControlOf(dialog, IDC_LEVEL_5)).GetValue();
    ClickOn(ControlOf(dialog, IDC_LEVEL_1 + 2));
    ClickOn(ControlOf(dialog, IdOk));
  });
  Frame().Dispatcher().Execute(ID_FILE_NEW);
  EXPECT_TRUE(shownRedHuman);
  EXPECT_TRUE(shownGreenComputer);
  EXPECT_TRUE(shownLevelFive);
  EXPECT_EQ(game.m_nPlayerType[Red], HumanPlayer);
  EXPECT_EQ(game.m_nPlayerType[Green], ComputerPlayer);
  EXPECT_EQ(game.m_nLevel, 2);
  EXPECT_FALSE(game.m_bGameOver);
}

TEST_F(PanelWindowTest, TheGameSettingsOkRedrawsThePiecesInTheOtherSet) {
  StartShown();
  CGameBoard& game = Doc().m_Game;
  game.SetPieceSet(SymbolPieces, true);
  Settle();
  Screenshot("settings_before");
  const CDibImage& screen = game.GetScreen();
  const std::vector<std::uint8_t> before(screen.Bits().begin(), screen.Bits().end());
  WhenShown<CGameSettingsDlg>([&](CGameSettingsDlg& dialog) {
    ClickOn(ControlOf(dialog, IDC_CHARACTER_PIECES));
    ClickOn(ControlOf(dialog, IDC_SHOW_LEGAL_TARGETS));
    ClickOn(ControlOf(dialog, IdOk));
  });
  const bool wasShowing = game.GetShowLegalTargets();
  Frame().Dispatcher().Execute(ID_GAME_SETTINGS);
  EXPECT_EQ(game.m_nPieceSet, CharacterPieces);
  EXPECT_NE(game.GetShowLegalTargets(), wasShowing);
  EXPECT_FALSE(std::equal(before.begin(), before.end(), screen.Bits().begin(), screen.Bits().end()));
  Screenshot("settings_after");
}

// The keyboard's focus enters the piece-set group on the button that is checked.
TEST_F(PanelWindowTest, TheGameSettingsOpenWithTheFocusOnTheCheckedPieceSet) {
  StartShown();
  CGameBoard& game = Doc().m_Game;
  for (const int pieceSet : {SymbolPieces, CharacterPieces}) {
    game.SetPieceSet(pieceSet, true);
    int focused = 0;
    WhenShown<CGameSettingsDlg>([&](CGameSettingsDlg& dialog) {
      if (wxWindow* focus = wxWindow::FindFocus()) focused = focus->GetId();
      ClickOn(ControlOf(dialog, IdCancel));
    });
    Frame().Dispatcher().Execute(ID_GAME_SETTINGS);
    EXPECT_EQ(focused, pieceSet == SymbolPieces ? IDC_SYMBOL_PIECES : IDC_CHARACTER_PIECES)
        << pieceSet;
  }
}

// Drop-down lists to choose from: no text to type in them, so no text cursor either.
TEST_F(PanelWindowTest, TheNewGameDialogsListsTakeNoText) {
  StartShown();
  int lists = 0, textEntries = 0;
  WhenShown<CNewGameDlg>([&](CNewGameDlg& dialog) {
    for (const int id : {IDC_RED_PLAYER, IDC_GREEN_PLAYER}) {
      wxWindow& list = ControlOf(dialog, id);
      lists += dynamic_cast<wxChoice*>(&list) != nullptr;
      textEntries += dynamic_cast<wxTextEntry*>(&list) != nullptr;
    }
    ClickOn(ControlOf(dialog, IdCancel));
  });
  Frame().Dispatcher().Execute(ID_FILE_NEW);
  EXPECT_EQ(lists, 2);
  EXPECT_EQ(textEntries, 0);
}

TEST_F(PanelWindowTest, TheAboutBoxsButtonOpensTheMakersAddress) {
  StartShown();
  std::vector<std::string> opened;
  CAboutDlg::SetWebOpener([&](std::string_view address) { opened.emplace_back(address); });
  wxString caption;
  WhenShown<CAboutDlg>([&](CAboutDlg& dialog) {
    caption = ControlOf(dialog, IDC_WEB_LINK).GetLabel();
    ClickOn(ControlOf(dialog, IDC_WEB_LINK));
    ClickOn(ControlOf(dialog, IdOk));
  });
  Frame().Dispatcher().Execute(ID_APP_ABOUT);
  CAboutDlg::SetWebOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://corvane.example/"});
  EXPECT_EQ(caption, "https://corvane.example/");
}

// What the sound device played: the left channel of SDL's disk output (44100 Hz, 16-bit
// stereo), read while it is being written, in windows of 10 ms.
class Capture {
 public:
  static constexpr int Rate = 44100;
  static constexpr std::size_t Window = Rate / 100;

  // Sends the program's sound to a file of its own; before the sound starts.
  Capture() : m_path(std::filesystem::temp_directory_path() /
                     ("qv_capture_" + std::to_string(getpid()) + ".raw")) {
    test::UseDiskDriver(m_path);
  }
  ~Capture() { std::filesystem::remove(m_path); }

  std::vector<std::int16_t> Left() const {
    const auto samples = test::DiskSamples(m_path);
    std::vector<std::int16_t> left(samples.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = samples[2 * i];
    return left;
  }
  std::size_t Windows() const { return Left().size() / Window; }

  // The loudest sample, the level and the pitch (zero crossings counted as a frequency) of
  // window w of the samples.
  static int Peak(const std::vector<std::int16_t>& s, std::size_t w) {
    int peak = 0;
    for (std::size_t i = w * Window; i < (w + 1) * Window; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
  }
  static double Rms(const std::vector<std::int16_t>& s, std::size_t w) {
    double sum = 0;
    for (std::size_t i = w * Window; i < (w + 1) * Window; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / Window);
  }
  static double Pitch(const std::vector<std::int16_t>& s, std::size_t w) {
    int crossings = 0;
    for (std::size_t i = w * Window + 1; i < (w + 1) * Window; ++i)
      crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings * 100.0 / 2;
  }

 private:
  std::filesystem::path m_path;
};

void StoreSoundChoice(const char* name, int value) {
  ConfigFile().WriteInt("Velmora1/Sound Settings ", name, value);
}

TEST_F(PanelWindowTest, AMoveInARealGameClicksInTheDevicesOutput) {
  StoreSoundChoice("BGMTrack", 0);  // no music: the output holds only the clicks
  Capture capture;
  StartShown();
  ASSERT_TRUE(Doc().m_SoundSettings.IsStoneOn());
  StartGameAgainstTheComputer();
  Settle();
  const std::size_t before = capture.Windows();
  ASSERT_GT(before, 10u) << "the device is not being written";
  const auto quiet = capture.Left();
  for (std::size_t w = 0; w < before; ++w) ASSERT_EQ(Capture::Peak(quiet, w), 0) << w;

  PlayOpening(2);  // Red's drop with the mouse, then the computer's animated reply
  const std::size_t until = capture.Windows() + 40;
  ASSERT_TRUE(PumpUntil([&] { return capture.Windows() > until; }));
  const auto heard = capture.Left();
  // Each click is a loud onset that dies away within a fifth of a second.
  std::vector<std::size_t> onsets;
  for (std::size_t w = before; w < heard.size() / Capture::Window; ++w)
    if (Capture::Peak(heard, w) > 12000 && (w == 0 || Capture::Peak(heard, w - 1) < 3000))
      onsets.push_back(w);
  ASSERT_GE(onsets.size(), 1u);
  EXPECT_LE(onsets.size(), 2u);
  EXPECT_LT(Capture::Peak(heard, onsets.front() + 20), 3000);
}

// A program folder beside the opening book whose music files are steady tones; the program
// runs from there until the folder goes.
class ProgramFolder {
 public:
  ProgramFolder() : m_previous(std::filesystem::current_path()), m_top(m_Scratch.Path("program")) {
    std::filesystem::create_directories(m_top / "bin");
    std::filesystem::create_directories(m_top / "Sounds");
    std::filesystem::create_symlink(std::filesystem::current_path() / "qvbook.bok",
                                    m_top / "bin" / "qvbook.bok");
  }
  void AddTone(const char* name, double hertz, double seconds) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < int(22050 * seconds); ++i)
      samples.push_back(std::int16_t(12000 * std::sin(2 * M_PI * hertz * i / 22050)));
    const auto bytes = WaveImage(MakePcmFormat(1, 22050, 16), Pcm16(samples));
    std::ofstream(m_top / "Sounds" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ~ProgramFolder() { std::filesystem::current_path(m_previous); }
  void RunFromIt() const { std::filesystem::current_path(m_top / "bin"); }

 private:
  std::filesystem::path m_previous;
  ScratchFolder m_Scratch;
  std::filesystem::path m_top;
};

TEST_F(PanelWindowTest, TheChosenTrackPlaysFadesOutAndGivesWayToTheNext) {
  ProgramFolder folder;  // two tones, low and high
  folder.AddTone("BGM01 NAME=Low.wav", 441, 3);
  folder.AddTone("BGM02 NAME=High.wav", 1764, 3);
  folder.RunFromIt();
  StoreSoundChoice("BGMTrack", 1);
  Capture capture;
  StartShown();

  // Each window heard, as 'L' (the low tone), 'H' (the high one) or '?', with its level.
  std::vector<char> kinds;
  std::vector<double> levels;
  const auto listen = [&] {
    const auto s = capture.Left();
    kinds.clear();
    levels.clear();
    for (std::size_t w = 0; w < s.size() / Capture::Window; ++w) {
      const double level = Capture::Rms(s, w), pitch = Capture::Pitch(s, w);
      if (level < 50) continue;
      kinds.push_back(std::abs(pitch - 441) < 100    ? 'L'
                      : std::abs(pitch - 1764) < 200 ? 'H'
                                                     : '?');
      levels.push_back(level);
    }
  };
  const auto heardFor = [&](char kind) {
    listen();
    return std::count(kinds.begin(), kinds.end(), kind) > 30;
  };
  ASSERT_TRUE(PumpUntil([&] { return heardFor('L'); }));
  Doc().m_SoundSettings.SelectMusic(2);  // as the dialog's list does
  EXPECT_EQ(Doc().m_SoundSettings.GetMusicTrack(), 2);
  ASSERT_TRUE(PumpUntil([&] { return heardFor('H'); }));

  // Low, dying away, then high; the low tone never comes back.
  const auto firstHigh = std::find(kinds.begin(), kinds.end(), 'H') - kinds.begin();
  ASSERT_GT(firstHigh, 30);
  EXPECT_EQ(*std::find_if(kinds.begin(), kinds.end(), [](char k) { return k != '?'; }), 'L');
  EXPECT_EQ(std::count(kinds.begin() + firstHigh, kinds.end(), 'L'), 0);
  const double steady = levels[std::size_t(firstHigh) / 2];
  double quietestBeforeHigh = steady;
  for (auto w = std::max<std::ptrdiff_t>(0, firstHigh - 6); w < firstHigh; ++w)
    quietestBeforeHigh = std::min(quietestBeforeHigh, levels[std::size_t(w)]);
  EXPECT_LT(quietestBeforeHigh, steady / 2) << "the low tone stopped without a fade";
}

// The longest run of silent 10 ms windows in windows [from, to) of the left channel.
std::size_t LongestSilence(const std::vector<std::int16_t>& left, std::size_t from, std::size_t to) {
  std::size_t longest = 0, run = 0;
  for (std::size_t w = from; w < to; ++w) {
    run = Capture::Rms(left, w) < 50 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST_F(PanelWindowTest, ATrackThatEndsWhileTheComputerThinksIsStartedAgainWithinASecond) {
  ProgramFolder folder;  // a short track: it ends several times during the search
  folder.AddTone("BGM01 NAME=Short.wav", 441, 0.5);
  folder.RunFromIt();
  StoreSoundChoice("BGMTrack", 1);
  Capture capture;
  StartShown();
  StartGameAgainstTheComputer();
  // The computer thinks for four seconds, pumping the events as the search does.
  std::size_t searchFrom = 0, searchTo = 0;
  m_Engine.duringSearch = [&] {
    searchFrom = capture.Windows();
    const auto until = Clock::now() + std::chrono::seconds(4);
    while (Clock::now() < until) {
      PumpMessages();
      wxMilliSleep(10);
    }
    searchTo = capture.Windows();
  };
  PlayOpening(2);
  ASSERT_GT(searchTo, searchFrom + 300) << "the device is not being written";
  const auto heard = capture.Left();
  const std::size_t silence = LongestSilence(heard, searchFrom, searchTo);
  EXPECT_LT(silence, 100u) << "silent for " << silence * 10 << " ms while the computer thought";
}

TEST_F(PanelWindowTest, TheSoundSettingsDialogShowsTheTracksAndItsEnableRules) {
  Capture capture;
  StartShown();
  CSoundSettings& sound = Doc().m_SoundSettings;
  ASSERT_TRUE(sound.IsStoneLoaded());
  std::vector<std::string> rows;
  int selected = -2;
  bool musicEnabled = false, effectsEnabled = false, checkEnabled = false, checked = false;
  bool effectsAfterUncheck = true, stoneAfterUncheck = true, musicAfterNoMusic = true;
  int selectedAfterNoMusic = -2;
  WhenShown<CSoundSettingsDlg>([&](CSoundSettingsDlg& dialog) {
    auto& list = static_cast<wxListBox&>(ControlOf(dialog, IDC_MUSIC_LIST));
    for (unsigned i = 0; i < list.GetCount(); ++i) rows.push_back(list.GetString(i).utf8_string());
    selected = list.GetSelection();
    musicEnabled = ControlOf(dialog, IDC_MUSIC_VOLUME).IsEnabled() &&
                   ControlOf(dialog, IDC_MUSIC_VOLUME_LABEL).IsEnabled();
    effectsEnabled = ControlOf(dialog, IDC_EFFECTS_VOLUME).IsEnabled();
    checkEnabled = ControlOf(dialog, IDC_EFFECTS_ON).IsEnabled();
    checked = static_cast<wxCheckBox&>(ControlOf(dialog, IDC_EFFECTS_ON)).GetValue();
    Screenshot("sound_settings_open", &dialog);

    ClickOn(ControlOf(dialog, IDC_EFFECTS_ON));
    PumpUntil([&] { return !sound.IsStoneOn(); }, 3000);
    effectsAfterUncheck = ControlOf(dialog, IDC_EFFECTS_VOLUME).IsEnabled();
    stoneAfterUncheck = sound.IsStoneOn();

    // The first row, clicked where the list says it lies.
    wxPoint row0(list.GetClientSize().x / 2, 0);
    while (row0.y < 60 && list.HitTest(row0) != 0) ++row0.y;
    m_Input.MouseMove(list.ClientToScreen(row0 + wxPoint(0, 4)));
    m_Input.MouseClick();
    PumpUntil([&] { return sound.GetMusicTrack() == 0; }, 3000);
    musicAfterNoMusic = ControlOf(dialog, IDC_MUSIC_VOLUME).IsEnabled();
    selectedAfterNoMusic = list.GetSelection();
    Screenshot("sound_settings_changed", &dialog);
    ClickOn(ControlOf(dialog, IdCancel));
  });
  Frame().Dispatcher().Execute(ID_SOUND_SETTINGS);

  EXPECT_EQ(rows, (std::vector<std::string>{"No Music (Refresh List)", "Plum Blossoms",
                                            "Moon over the Lake", "Bamboo Path", "Distant Hills",
                                            "Random"}));
  EXPECT_EQ(selected, 4);
  EXPECT_TRUE(musicEnabled);
  EXPECT_TRUE(effectsEnabled);
  EXPECT_TRUE(checkEnabled);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(stoneAfterUncheck);
  EXPECT_FALSE(effectsAfterUncheck);
  EXPECT_FALSE(musicAfterNoMusic);
  EXPECT_EQ(selectedAfterNoMusic, 0);
  // Cancel put back the click and the track.
  EXPECT_TRUE(sound.IsStoneOn());
  EXPECT_EQ(sound.GetMusicTrack(), 4);
}

TEST_F(PanelWindowTest, WithoutSoundTheDialogOpensWithTheEffectDisabled) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  StartShown();
  CSoundSettings& sound = Doc().m_SoundSettings;
  EXPECT_FALSE(sound.IsStoneLoaded());
  std::size_t rows = 0;
  bool checkEnabled = true, checked = true, effectsEnabled = true, musicEnabled = false;
  int effectsPosition = 1;
  WhenShown<CSoundSettingsDlg>([&](CSoundSettingsDlg& dialog) {
    rows = static_cast<wxListBox&>(ControlOf(dialog, IDC_MUSIC_LIST)).GetCount();
    checkEnabled = ControlOf(dialog, IDC_EFFECTS_ON).IsEnabled();
    checked = static_cast<wxCheckBox&>(ControlOf(dialog, IDC_EFFECTS_ON)).GetValue();
    effectsEnabled = ControlOf(dialog, IDC_EFFECTS_VOLUME).IsEnabled();
    effectsPosition = static_cast<wxSlider&>(ControlOf(dialog, IDC_EFFECTS_VOLUME)).GetValue();
    musicEnabled = ControlOf(dialog, IDC_MUSIC_VOLUME).IsEnabled();
    ClickOn(ControlOf(dialog, IdOk));
  });
  Frame().Dispatcher().Execute(ID_SOUND_SETTINGS);
  EXPECT_EQ(rows, 6u);  // the rescan as it opened found the files
  EXPECT_FALSE(checkEnabled);
  EXPECT_FALSE(checked);
  EXPECT_FALSE(effectsEnabled);
  EXPECT_EQ(effectsPosition, 0);
  EXPECT_TRUE(musicEnabled);
}

// The program's sound settings over a recording library.
FakeSoundPort* theRecordedSound = nullptr;

std::unique_ptr<SoundPort> MakeRecordedSound() {
  auto port = std::make_unique<FakeSoundPort>();
  theRecordedSound = port.get();
  return port;
}

TEST_F(PanelWindowTest, TheMusicFollowsActivationAndTheEndNoticeWhileTheDocumentLives) {
  SetSoundPortMaker(MakeRecordedSound);
  StoreSoundChoice("BGMTrack", 1);
  StartShown();
  SetSoundPortMaker(nullptr);
  FakeSoundPort& sound = *theRecordedSound;
  ASSERT_NE(sound.stream, NoSound);
  const std::string stream = std::to_string(sound.stream);
  sound.TakeLog();
  Frame().OnActivateApp(false);
  Frame().OnActivateApp(true);
  EXPECT_EQ(sound.TakeLog(), (std::vector<std::string>{"stop " + stream, "resume " + stream}));

  // The stream played out: the library's notice reaches the frame, which starts it again.
  sound.EndStream();
  ASSERT_TRUE(PumpUntil([&] { return !sound.log.empty(); }));
  EXPECT_EQ(sound.TakeLog().at(0), "fade " + stream);

  // Once the document is gone a late notice or activation touches nothing.
  CQorvathDoc* document = theApp.m_pDoc;
  theApp.m_pDoc = nullptr;
  sound.EndStream();
  Frame().OnActivateApp(false);
  Settle();
  theApp.m_pDoc = document;
  EXPECT_EQ(sound.TakeLog(), std::vector<std::string>{});
}

TEST_F(PanelWindowTest, TheEffectSliderClicksAtEveryMovementOfADragAndAtItsEnd) {
  SetSoundPortMaker(MakeRecordedSound);
  StoreSoundChoice("StoneVol", -25);  // the thumb in the middle of the slider
  StartShown();
  SetSoundPortMaker(nullptr);
  FakeSoundPort& sound = *theRecordedSound;
  const auto clicks = [&] { return std::count(sound.log.begin(), sound.log.end(), "play 0"); };
  std::ptrdiff_t beforeDrag = -1, duringDrag = -1, afterRelease = -1;
  WhenShown<CSoundSettingsDlg>([&](CSoundSettingsDlg& dialog) {
    wxWindow& slider = ControlOf(dialog, IDC_EFFECTS_VOLUME);
    const wxRect area = slider.GetScreenRect();
    wxPoint at = area.GetPosition() + wxSize(area.width / 2, area.height / 2);
    m_Input.MouseMove(at);
    Settle();
    m_Input.MouseDown();
    Settle();
    beforeDrag = clicks();
    for (int step = 0; step < 4; ++step) {
      at.x -= 8;
      m_Input.MouseMove(at);
      Settle();
    }
    duringDrag = clicks();
    m_Input.MouseUp();  // where the last movement left it
    Settle();
    afterRelease = clicks();
    ClickOn(ControlOf(dialog, IdOk));
  });
  Frame().Dispatcher().Execute(ID_SOUND_SETTINGS);
  EXPECT_GE(duringDrag - beforeDrag, 2) << "the drag's movements played no click";
  // The end of a drag is two notifications: the thumb's last position and the end of the
  // scroll, each with its click.
  EXPECT_GE(afterRelease - duringDrag, 2) << "the end of the drag played too few clicks";
  EXPECT_LT(Doc().m_SoundSettings.GetStoneVolume(), -25);
}

// The box opens with the focus on its first control, OK, so Enter closes it.
TEST_F(PanelWindowTest, EnterInTheAboutBoxClosesIt) {
  StartShown();
  std::vector<std::string> opened;
  CAboutDlg::SetWebOpener([&](std::string_view address) { opened.emplace_back(address); });
  int focused = wxID_NONE;
  WhenShown<CAboutDlg>([&](CAboutDlg& dialog) {
    if (wxWindow* focus = wxWindow::FindFocus(); focus && wxGetTopLevelParent(focus) == &dialog)
      focused = focus->GetId();
    m_Input.Char(WXK_RETURN);
  });
  Frame().Dispatcher().Execute(ID_APP_ABOUT);
  CAboutDlg::SetWebOpener(nullptr);
  EXPECT_EQ(focused, wxID_OK);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace qv::test
