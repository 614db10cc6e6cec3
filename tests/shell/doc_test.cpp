// The document's commands, its deferrals while the computer thinks, its save question and its
// file roads, with the windows and the engine's thinking scripted.
#include "shell/core/doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "res/ui/commands.h"
#include "shell/core/view_rules.h"
#include "tests/shell/doc_fixture.h"

namespace qv {
namespace {

using test::DocumentTest;
using test::FrameClose;

TEST_F(DocumentTest, AtStartNoGameIsInProgress) {
  // Building the document is enough to register it with the application.
  EXPECT_EQ(theApp.m_pDoc, doc.get());
  EXPECT_EQ(doc->GetTitle(), "Untitled");
  EXPECT_TRUE(Enabled(ID_FILE_NEW));
  EXPECT_TRUE(Enabled(ID_FILE_OPEN));
  EXPECT_FALSE(Enabled(ID_FILE_SAVE));
  EXPECT_FALSE(Enabled(ID_HINT));
  EXPECT_FALSE(Enabled(ID_MOVE_NOW));
}

TEST_F(DocumentTest, TheDestructorLeavesTheApplicationWithoutADocument) {
  doc.reset();
  EXPECT_EQ(theApp.m_pDoc, nullptr);
}

TEST_F(DocumentTest, TheSoundSettingsOpenTheirDialogAndAreWrittenToTheFamilysSectionAtExit) {
  // A document reads its sound settings while it is built, so the stored volume must be in place
  // before the new one is made. The section name ends in a space, which is part of the key.
  doc.reset();
  settings.WriteInt("Velmora1/Sound Settings ", "BGMVolume", -12);
  doc = std::make_unique<CQorvathDoc>(settings, ui);
  EXPECT_EQ(doc->m_SoundSettings.GetMusicVolume(), -12);
  doc->OnCommand(ID_SOUND_SETTINGS);
  EXPECT_EQ(ui.soundDialogs, 1);
  // The fake's count goes up and down with the cursor, so 0 means balanced and not unused.
  EXPECT_EQ(ui.waitCursors, 0);  // the rescan's wait cursor came and went
  doc->m_SoundSettings.SetMusicVolume(-7);
  EXPECT_EQ(settings.GetInt("Velmora1/Sound Settings ", "BGMVolume", 0), -12);  // not yet
  doc.reset();
  EXPECT_EQ(settings.GetInt("Velmora1/Sound Settings ", "BGMVolume", 0), -7);
  // The test never touched this setting: the exit writes unchanged settings as well.
  EXPECT_EQ(settings.GetInt("Velmora1/Sound Settings ", "StoneOnOff", 0), 1);
}

// The frame comes after the document in the routing order: what the document took, the
// frame's own handler would never see.
TEST_F(DocumentTest, TheFramesCommandsPassTheDocumentBy) {
  // A false result means "not handled", which lets the command travel on to the frame.
  for (int id : {ID_FILE_OPEN, ID_APP_EXIT, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_APP_ABOUT,
                 ID_DISCONNECT, ID_TOGGLE_MESSAGE_WINDOW})
    EXPECT_FALSE(doc->OnCommand(id)) << id;
  EXPECT_TRUE(ui.windowSizes.empty());
}

TEST_F(DocumentTest, NewGameStartsThroughTheDialog) {
  AcceptNewGame(HumanPlayer, ComputerPlayer);
  doc->OnCommand(ID_FILE_NEW);
  EXPECT_EQ(ui.newGameDialogs, 1);
  EXPECT_FALSE(doc->m_Game.m_bGameOver);
  // New only marks the first turn as due; OnIdleTurn plays it later, so no search runs inside the
  // command.
  EXPECT_TRUE(theNextTurnPending);
  EXPECT_EQ(doc->GetTitle(), "Untitled");
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentTest, ACancelledNewGameChangesNothing) {
  // No AcceptNewGame call comes first, so the scripted dialog answers Cancel.
  doc->OnCommand(ID_FILE_NEW);
  EXPECT_EQ(ui.newGameDialogs, 1);
  EXPECT_TRUE(doc->m_Game.m_bGameOver);
  EXPECT_FALSE(theNextTurnPending);
  EXPECT_EQ(doc->m_Game.m_nPendingCommand, NoPendingCommand);
}

TEST_F(DocumentTest, ANewGameWhileTheComputerThinksWaitsForItsSearch) {
  AcceptNewGame(ComputerPlayer, HumanPlayer);
  doc->OnNewGame();
  engine.answers = {MoveOf(64, 67)};
  ui.newGameAccepted = false;  // the deferred dialog will be cancelled
  // Stays -1 if the search never runs the command, so the check below cannot pass by accident.
  int dialogsDuringSearch = -1;
  // The command arrives from inside OnIdleTurn while the engine is thinking. OnNewGame may then
  // only record itself and request a stop; the dialog has to wait until the search has returned,
  // or it could replace the game under it.
  DuringSearch([&] {
    doc->OnNewGame();
    dialogsDuringSearch = ui.newGameDialogs;
    EXPECT_EQ(GetStopRequest(), StopForPendingCommand);
  });
  doc->m_Game.OnIdleTurn();
  EXPECT_EQ(dialogsDuringSearch, 1);  // only the first game's dialog had opened
  EXPECT_EQ(ui.newGameDialogs, 2);    // the deferred New opened it after the search
  // Cancelled: the computer's move, given up for the New, is searched again.
  EXPECT_EQ(engine.calls.size(), 2u);
  EXPECT_EQ(doc->m_Game.m_nPendingCommand, NoPendingCommand);
}

TEST_F(DocumentTest, ANewGameDoesNotReplaceAPendingClose) {
  AcceptNewGame(ComputerPlayer, HumanPlayer);
  doc->OnNewGame();
  FrameClose frame(*doc);
  DuringSearch([&] {
    // The close is recorded first, and a later New must not overwrite it. Once the search ends,
    // the document carries the close out through ui, which is why ui.closes is counted and not the
    // frame's own counter.
    theCloseFlow.OnClose(frame);
    doc->OnNewGame();
  });
  doc->m_Game.OnIdleTurn();
  EXPECT_EQ(ui.closes, 1);           // the close was carried out
  EXPECT_EQ(ui.newGameDialogs, 1);   // and the later New dropped
}

TEST_F(DocumentTest, APendingCloseThatAnotherCommandReplacedAsksAgain) {
  AcceptNewGame(ComputerPlayer, HumanPlayer);
  doc->OnNewGame();
  FrameClose frame(*doc);
  // Setting the flag by hand makes OnClose defer without a real search, so the pending close is
  // still there when the other command runs.
  SetThinking(1);
  theCloseFlow.OnClose(frame);
  SetThinking(0);
  ASSERT_TRUE(theCloseFlow.ClosePending());
  // Running another pending command must also clear the close flow. Otherwise the next close would
  // count as already confirmed and skip the quit question.
  doc->RunPendingCommand(PendingNewGame);
  EXPECT_FALSE(theCloseFlow.ClosePending());
  EXPECT_FALSE(theCloseFlow.QuitAsked());
}

TEST_F(DocumentTest, MoveNowStopsTheSearchWithItsBestMove) {
  SetThinking(1);
  EXPECT_TRUE(Enabled(ID_MOVE_NOW));
  doc->OnCommand(ID_MOVE_NOW);
  // A different request from the one a deferred command makes: here the search's best move is to
  // be played, not given up.
  EXPECT_EQ(GetStopRequest(), StopMoveNow);
  // The thinking flag is global and outlives the document.
  SetThinking(0);
}

TEST_F(DocumentTest, TheSaveQuestionSavesWithYesAndStopsWithCancel) {
  doc->SetModifiedFlag(true);
  ui.answers = {Answer::Cancel};
  EXPECT_FALSE(doc->SaveModified());
  EXPECT_EQ(ui.messages.back(), "Save changes to Untitled?");
  // No lets the caller go on without saving and leaves the document modified, so the next call
  // asks once more.
  ui.answers = {Answer::No};
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_TRUE(ui.proposedNames.empty());
  ui.answers = {Answer::Yes};
  // The document has no path yet, so Yes leads through the file dialog. The extension is added to
  // the chosen name, and the modified flag is cleared by the save.
  ui.chosenFile = PathOf("kept");
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(ui.proposedNames.back(), "Untitled");
  EXPECT_EQ(doc->GetPathName(), PathOf("kept.vqorvath"));
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentTest, SaveAsWritesTheHeaderAndTheGameAndTakesTheName) {
  AcceptNewGame(HumanPlayer, ComputerPlayer);
  doc->OnNewGame();
  ui.chosenFile = PathOf("game");
  doc->OnCommand(ID_FILE_SAVE_AS);
  const std::string path = PathOf("game.vqorvath");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // More than 17 bytes means that game data follows the header.
  ASSERT_GT(bytes.size(), 17u);
  // 0B 00 is the length 11, low byte first, of the class name after it: 6 + 11 = 17 bytes. The
  // literal is split because the C would otherwise be read as a further hex digit of \x00, and the
  // explicit length keeps the zero bytes in the string.
  EXPECT_EQ(bytes.substr(0, 17), std::string("\xFF\xFF\x01\x00\x0B\x00" "CQorvathDoc", 17));
  EXPECT_EQ(doc->GetTitle(), "game.vqorvath");
  EXPECT_EQ(theApp.RecentFiles().Files().front(), path);
  // Save As again proposes the title without the extension.
  doc->OnCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(ui.proposedNames.back(), "game");
}

TEST_F(DocumentTest, OpeningASavedGameRestoresIt) {
  AcceptNewGame(HumanPlayer, ComputerPlayer);
  doc->m_Game.m_nLevel = 3;
  doc->OnNewGame();
  ui.chosenFile = PathOf("level4");
  doc->OnFileSaveAs();
  // Moves the level away from the saved 3, so that only the file can bring it back.
  doc->m_Game.m_nLevel = 0;
  EXPECT_TRUE(doc->OpenDocumentFile(PathOf("level4.vqorvath")));
  EXPECT_EQ(doc->m_Game.m_nLevel, 3);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DocumentTest, AFileOfAnotherKindLeavesTheGameAsItWas) {
  const std::string path = PathOf("other.vqorvath");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is opened.
  std::ofstream(path) << "not a game";
  doc->m_Game.m_nLevel = 2;
  EXPECT_FALSE(doc->OpenDocumentFile(path));
  EXPECT_EQ(ui.messages.back(), "Unexpected file format.");
  // The file is refused before anything in the game is replaced.
  EXPECT_EQ(doc->m_Game.m_nLevel, 2);
  EXPECT_EQ(doc->GetTitle(), "Untitled");
  EXPECT_FALSE(doc->OpenDocumentFile(PathOf("missing.vqorvath")));
  EXPECT_NE(ui.messages.back().find("Cannot find this file."), std::string::npos);
}

TEST_F(DocumentTest, AFailedSaveReportsAndKeepsTheName) {
  // The parent folder does not exist, so the file cannot be created. The document takes a new name
  // only after a successful write and stays "Untitled".
  ui.chosenFile = (directory / "no such folder" / "game").string();
  EXPECT_FALSE(doc->DoSaveGame(std::nullopt, true));
  EXPECT_EQ(ui.messages.back(), "Failed to save document.");
  EXPECT_EQ(doc->GetTitle(), "Untitled");
}

TEST_F(DocumentTest, MissingHelpIsReported) {
  doc->OnCommand(ID_ONLINE_HELP);
  EXPECT_EQ(ui.messages.back(), "Failed to launch help.");
}

TEST_F(DocumentTest, TheBoardAsksForANewGameAndShowsWhoseTurnItIs) {
  EXPECT_EQ(GateClick(*doc), ClickGate::AskForNewGame);
  EXPECT_EQ(CursorForTurn(*doc), TurnCursor::Arrow);
  AcceptNewGame(HumanPlayer, ComputerPlayer);
  doc->OnNewGame();
  EXPECT_EQ(GateClick(*doc), ClickGate::PassToGame);
  doc->m_Game.m_nSide = Red;
  EXPECT_EQ(CursorForTurn(*doc), TurnCursor::Arrow);
  doc->m_Game.m_nSide = Green;
  // The hourglass follows the side to move: Green is the computer, and no search has to be
  // running.
  EXPECT_EQ(CursorForTurn(*doc), TurnCursor::ArrowWithHourglass);
  // A finished game overrides the turn: the arrow comes back, and a click asks for a new game.
  doc->m_Game.m_bGameOver = true;
  EXPECT_EQ(CursorForTurn(*doc), TurnCursor::Arrow);
  EXPECT_EQ(GateClick(*doc), ClickGate::AskForNewGame);
}

TEST_F(DocumentTest, WindowSizeCommandsGoToTheFrame) {
  doc->OnCommand(ID_SCREEN_SMALL);
  doc->OnCommand(ID_SCREEN_LARGE);
  // The sizes reach the frame as indexes, 0 for small and 2 for large.
  EXPECT_EQ(ui.windowSizes, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace qv
