// The saved-game file through the document: its bytes, a game that survives saving and
// loading exactly, every kind of bad file refused with the document left as it was, saves
// that never destroy the file they replace, and the rules of the file's name.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "board/game/game_block.h"
#include "engine/engine.h"
#include "res/ui/commands.h"
#include "shell/core/doc_template.h"
#include "shell/core/file_replace.h"
#include "tests/board/controller_fixture.h"
#include "tests/shell/doc_fixture.h"

namespace qv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t HeaderSize = 17;
constexpr std::size_t SavedFileSize = HeaderSize + GameBlockSize;

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(std::uint32_t(value) >> (8 * i));
}

// What a failed open must leave exactly as it was.
struct DocumentState {
  Bytes game;
  std::string path, title;
  bool modified;
  std::vector<std::string> rows;
  bool operator==(const DocumentState&) const = default;
};

class SavedGameFileTest : public DocumentTest {
 protected:
  // Six opening moves of a human Red against the computer, the last two taken back, and the
  // document modified by them.
  void PlayOpening() {
    AcceptNewGame(HumanPlayer, ComputerPlayer);
    doc->OnNewGame();
    CGameBoard& game = doc->m_Game;
    for (int i = 0; i < 6; ++i) {
      theMoveHistory.AddMove(OpeningMoves[i]);
      panel.AppendMove("move", true);
    }
    theMoveHistory.SetCurrent(4);
    theGamePosition = theMoveHistory.RebuildPosition();
    EngineGetBoard(&theGamePosition, game.m_nDisplayBoard.data());
    game.m_nSide = Red;
    game.m_nLevel = 2;
    doc->SetModifiedFlag(true);
  }

  DocumentState State() {
    DocumentState state;
    doc->m_Game.SaveGame(state.game);
    state.path = doc->GetPathName();
    state.title = doc->GetTitle();
    state.modified = doc->IsModified();
    state.rows = panel.rows;
    return state;
  }

  // A game saved under its name, then played on: the document has a path and is modified.
  Bytes SavedAndPlayedOn() {
    PlayOpening();
    EXPECT_TRUE(doc->DoSaveGame(PathOf("current.vqorvath"), true));
    const Bytes saved = ReadFile(PathOf("current.vqorvath"));
    doc->m_Game.m_nLevel = 4;
    doc->SetModifiedFlag(true);
    return saved;
  }

  int FilesInFolder() const {
    return int(std::distance(std::filesystem::directory_iterator(directory),
                             std::filesystem::directory_iterator()));
  }
};

TEST_F(SavedGameFileTest, TheFileIsTheHeaderThenTheGameBlock) {
  PlayOpening();
  ASSERT_TRUE(doc->DoSaveGame(PathOf("game"), true));
  const Bytes bytes = ReadFile(PathOf("game.vqorvath"));
  ASSERT_EQ(bytes.size(), SavedFileSize);
  const Bytes header = {0xFF, 0xFF, 0x01, 0x00, 0x0B, 0x00, 'C', 'Q', 'o',
                        'r',  'v',  'a',  't',  'h',  'D',  'o',  'c'};
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  Bytes block;
  doc->m_Game.SaveGame(block);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), bytes.begin() + HeaderSize));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), PathOf("game.vqorvath"));
}

// Loaded into a program that has just started and saved again: the same bytes.
TEST_F(SavedGameFileTest, AGameSurvivesSavingAndLoadingExactly) {
  PlayOpening();
  ASSERT_TRUE(doc->DoSaveGame(PathOf("first.vqorvath"), true));
  const GamePosition played = theGamePosition;
  doc->OnNewDocument();
  AcceptNewGame(HumanPlayer, HumanPlayer);
  doc->OnNewGame();
  ASSERT_TRUE(doc->OpenDocumentFile(PathOf("first.vqorvath")));
  EXPECT_TRUE(SameBoard(theGamePosition, played));
  EXPECT_EQ(theMoveHistory.Current(), 4);
  EXPECT_EQ(theMoveHistory.Count(), 6);
  EXPECT_EQ(doc->m_Game.m_nPlayerType[Green], ComputerPlayer);
  EXPECT_EQ(panel.rows.size(), 6u);
  EXPECT_EQ(panel.selected.back(), 4);
  // The side is inverted on loading and back at the turn step, which hands the move to Red.
  doc->m_Game.OnIdleTurn();
  EXPECT_EQ(doc->m_Game.m_nSide, Red);
  ASSERT_TRUE(doc->DoSaveGame(PathOf("second.vqorvath"), true));
  EXPECT_EQ(ReadFile(PathOf("second.vqorvath")), ReadFile(PathOf("first.vqorvath")));
}

TEST_F(SavedGameFileTest, OpeningTheOpenFileReadsItAgainFromDisk) {
  const Bytes saved = SavedAndPlayedOn();
  ui.answers = {Answer::No};  // do not save the changes
  ASSERT_TRUE(doc->OpenDocumentFile(PathOf("current.vqorvath")));
  EXPECT_EQ(doc->m_Game.m_nLevel, 2);
  EXPECT_FALSE(doc->IsModified());
}

// Each file is refused with the framework's message; the game, the list, the path, the title
// and the modified mark stay exactly as they were.
TEST_F(SavedGameFileTest, BadFilesLeaveTheDocumentAsItWas) {
  const Bytes good = SavedAndPlayedOn();
  std::vector<std::pair<std::string, Bytes>> cases;
  for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(4),
                           std::size_t(6), std::size_t(16), HeaderSize, HeaderSize + 4,
                           HeaderSize + 28, HeaderSize + 28 + PositionBytes,
                           HeaderSize + 28 + PositionBytes + 360, SavedFileSize - 1})
    cases.emplace_back("cut at " + std::to_string(size),
                       Bytes(good.begin(), good.begin() + long(size)));
  const auto changed = [&](const char* what, std::size_t at, std::uint8_t value) {
    Bytes bytes = good;
    bytes[at] = value;
    cases.emplace_back(what, bytes);
  };
  const auto changedInt = [&](const char* what, std::size_t at, std::int32_t value) {
    Bytes bytes = good;
    PutInt32(bytes, HeaderSize + at, value);
    cases.emplace_back(what, bytes);
  };
  changed("another tag", 0, 0xFE);
  changed("schema 2", 2, 0x02);
  changed("name in other case", 16, 'C');
  changed("longer name", 4, 0x0C);
  changedInt("side 5", 0, 5);
  changedInt("player type 4", 4, 4);
  changedInt("player type 0", 8, 0);
  changedInt("level 5", 12, 5);
  changedInt("level -1", 12, -1);
  changedInt("display piece 15", 28 + PositionBytes, 15);
  changedInt("history count past its room", 28 + PositionBytes + 360 + 8, 2000);
  changedInt("history index past its count", 28 + PositionBytes + 360 + 4, 7);
  changed("position piece 15", HeaderSize + 28, 15);
  changed("history not leading to the position", HeaderSize + 28 + PositionBytes + 360 + 12, 0);

  const DocumentState before = State();
  for (const auto& [what, bytes] : cases) {
    WriteFile(PathOf("bad.vqorvath"), bytes);
    ui.messages.clear();
    ui.answers = {Answer::No};  // the save question: go on without saving
    EXPECT_FALSE(doc->OpenDocumentFile(PathOf("bad.vqorvath"))) << what;
    EXPECT_EQ(ui.messages.back(), "Unexpected file format.") << what;
    EXPECT_TRUE(State() == before) << what;
  }
}

// Names that lead to no game file: nothing blocks, nothing is thrown, the game stays.
TEST_F(SavedGameFileTest, UnreadableFilesLeaveTheDocumentAsItWas) {
  SavedAndPlayedOn();
  ASSERT_EQ(mkfifo(PathOf("fifo.vqorvath").c_str(), 0600), 0);
  std::filesystem::create_directory(PathOf("folder.vqorvath"));
  const std::pair<std::string, std::string> cases[] = {
      {PathOf("fifo.vqorvath"), "Cannot find this file"},
      {PathOf("folder.vqorvath"), "Cannot find this file"},
      {"/dev/null", "Cannot find this file"},
      {"/proc/self/mem", "Unexpected file format."},      // every read fails
      {"/proc/self/pagemap", "Unexpected file format."},  // far too long for a game
  };
  const DocumentState before = State();
  for (const auto& [path, message] : cases) {
    ui.messages.clear();
    ui.answers = {Answer::No};
    EXPECT_FALSE(doc->OpenDocumentFile(path)) << path;
    ASSERT_FALSE(ui.messages.empty()) << path;
    EXPECT_NE(ui.messages.back().find(message), std::string::npos) << path;
    EXPECT_TRUE(State() == before) << path;
  }
}

// The message keeps the path's start and its file name and fits on a screen.
TEST_F(SavedGameFileTest, AMessageShortensALongPath) {
  std::string path = directory.string();
  while (path.size() < 4070) path += "/folder";
  path += "/lost.vqorvath";
  EXPECT_FALSE(doc->OpenDocumentFile(path));
  const std::string& message = ui.messages.back();
  EXPECT_LT(message.size(), 200u);
  EXPECT_TRUE(message.starts_with(directory.string().substr(0, 20))) << message;
  EXPECT_NE(message.find(".../lost.vqorvath\nCannot find this file."), std::string::npos) << message;
}

// The file is written aside and moved into place only when whole: a write that runs out of
// room, as on a full disk, leaves the old file and nothing else.
TEST_F(SavedGameFileTest, AFailedSaveKeepsTheOldFile) {
  const Bytes saved = SavedAndPlayedOn();
  const int files = FilesInFolder();
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{1000, limit.rlim_max};
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool savedAgain = doc->DoSaveGame(doc->GetPathName(), true);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(savedAgain);
  EXPECT_EQ(ui.messages.back(), "Failed to save document.");
  EXPECT_EQ(ReadFile(PathOf("current.vqorvath")), saved);
  EXPECT_EQ(FilesInFolder(), files);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(SavedGameFileTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  const Bytes saved = SavedAndPlayedOn();
  std::filesystem::permissions(directory, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
  const bool writable = access(directory.c_str(), W_OK) == 0;  // as root it stays writable
  const bool savedAgain = writable || doc->DoSaveGame(doc->GetPathName(), true);
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
  if (writable) GTEST_SKIP() << "this user may write into any folder";
  EXPECT_FALSE(savedAgain);
  EXPECT_EQ(ReadFile(PathOf("current.vqorvath")), saved);
}

TEST_F(SavedGameFileTest, SavingThroughALinkReplacesTheFileItPointsTo) {
  const Bytes saved = SavedAndPlayedOn();
  std::filesystem::create_symlink(PathOf("current.vqorvath"), PathOf("link.vqorvath"));
  const Bytes other(40, 7);
  ASSERT_TRUE(ReplaceFileContents(PathOf("link.vqorvath"), other));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.vqorvath")));
  EXPECT_EQ(ReadFile(PathOf("current.vqorvath")), other);
}

// The link is kept: the file it names is made, as for a link whose file exists.
TEST_F(SavedGameFileTest, SavingThroughADanglingLinkMakesTheFileItNames) {
  std::filesystem::create_directory(PathOf("games"));
  std::filesystem::create_symlink("games/new.vqorvath", PathOf("link.vqorvath"));
  const Bytes bytes(40, 7);
  ASSERT_TRUE(ReplaceFileContents(PathOf("link.vqorvath"), bytes));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.vqorvath")));
  EXPECT_EQ(ReadFile(PathOf("games/new.vqorvath")), bytes);
}

TEST_F(SavedGameFileTest, NamesUpToTheFileSystemsLimitAreSaved) {
  for (std::size_t length : {std::size_t(244), std::size_t(250), std::size_t(255)}) {
    const std::string name = std::string(length - 9, 'n') + ".vqorvath";
    EXPECT_TRUE(ReplaceFileContents(PathOf(name.c_str()), Bytes(40, 7))) << length;
    EXPECT_EQ(ReadFile(PathOf(name.c_str())).size(), 40u) << length;
  }
  EXPECT_EQ(FilesInFolder(), 3);
}

// Saves killed while they wrote, as a kill at any moment can: once the next save is done,
// the folder holds the game and nothing else.
TEST_F(SavedGameFileTest, SavesKilledMidwayLeaveNothingBehind) {
  const Bytes large(4 << 20, 7);
  for (int kill = 0; kill < 5; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit none{0, 0}, small{100000, 100000};
      setrlimit(RLIMIT_CORE, &none);
      setrlimit(RLIMIT_FSIZE, &small);  // the write past it kills the process
      ReplaceFileContents(PathOf("game.vqorvath"), large);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  }
  // One as a save without nameless files leaves it, of a process that has gone.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  char stale[64];
  std::snprintf(stale, sizeof stale, "game.vqorvath.%010d-000.tmp", int(gone));
  WriteFile(PathOf(stale), Bytes(10, 1));
  // And one of a copy that is saving at this moment.
  char live[64];
  std::snprintf(live, sizeof live, "game.vqorvath.%010d-000.tmp", 1);
  WriteFile(PathOf(live), Bytes(10, 1));
  ASSERT_TRUE(ReplaceFileContents(PathOf("game.vqorvath"), Bytes(40, 7)));
  EXPECT_EQ(ReadFile(PathOf("game.vqorvath")), Bytes(40, 7));
  EXPECT_FALSE(std::filesystem::exists(PathOf(stale)));
  EXPECT_TRUE(std::filesystem::exists(PathOf(live)));
  EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(SavedGameFileTest, SaveAsOnANewGameProposesUntitled) {
  PlayOpening();
  ui.chosenFile = PathOf("Untitled");
  doc->OnCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(ui.proposedNames.back(), "Untitled");
  EXPECT_TRUE(std::filesystem::exists(PathOf("Untitled.vqorvath")));
  EXPECT_EQ(doc->GetTitle(), "Untitled.vqorvath");
}

// The extension is compared exactly, case included.
TEST_F(SavedGameFileTest, TheExtensionIsAppendedUnlessTheNameEndsWithIt) {
  PlayOpening();
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {{"a.vqorvath", "a.vqorvath"},
               {"b.VQORVATH", "b.VQORVATH.vqorvath"},
               {"c", "c.vqorvath"},
               {"d.sav", "d.sav.vqorvath"}};
  for (const auto& c : cases) {
    ui.chosenFile = PathOf(c.chosen);
    ASSERT_TRUE(doc->DoSaveGame(std::nullopt, true)) << c.chosen;
    EXPECT_EQ(doc->GetPathName(), PathOf(c.saved)) << c.chosen;
    EXPECT_TRUE(std::filesystem::exists(PathOf(c.saved))) << c.chosen;
  }
}

// Opened from a file of another extension, Save writes beside it under the appended name.
TEST_F(SavedGameFileTest, SaveOnAFileOfAnotherExtensionTakesTheAppendedName) {
  const Bytes saved = SavedAndPlayedOn();
  WriteFile(PathOf("old.sav"), saved);
  ui.answers = {Answer::No};
  ASSERT_TRUE(doc->OpenDocumentFile(PathOf("old.sav")));
  doc->SetModifiedFlag(true);
  doc->OnCommand(ID_FILE_SAVE);
  EXPECT_EQ(doc->GetPathName(), PathOf("old.sav.vqorvath"));
  EXPECT_EQ(ReadFile(PathOf("old.sav")), saved);
  EXPECT_EQ(ReadFile(PathOf("old.sav.vqorvath")).size(), SavedFileSize);
}

// The file dialog asked about the name typed; the appended name is another file.
TEST_F(SavedGameFileTest, AnExistingFileOfTheAppendedNameIsReplacedOnlyWhenTheUserAgrees) {
  PlayOpening();
  const Bytes other(40, 7);
  WriteFile(PathOf("kept.vqorvath"), other);
  ui.chosenFile = PathOf("kept");
  ui.answers = {Answer::No};
  EXPECT_FALSE(doc->DoSaveGame(std::nullopt, true));
  EXPECT_EQ(ui.messages.back(),
            PathOf("kept.vqorvath") + " already exists.\nDo you want to replace it?");
  EXPECT_EQ(ReadFile(PathOf("kept.vqorvath")), other);
  EXPECT_TRUE(doc->GetPathName().empty());
  // A given path of another extension asks the same.
  WriteFile(PathOf("given.sav.vqorvath"), other);
  ui.answers = {Answer::No};
  EXPECT_FALSE(doc->DoSaveGame(PathOf("given.sav"), true));
  EXPECT_EQ(ReadFile(PathOf("given.sav.vqorvath")), other);
  ui.answers = {Answer::Yes};
  EXPECT_TRUE(doc->DoSaveGame(std::nullopt, true));
  EXPECT_EQ(ReadFile(PathOf("kept.vqorvath")).size(), SavedFileSize);
  // A name the user typed in full is the dialog's own question: none is asked again.
  const std::size_t asked = ui.messages.size();
  ui.chosenFile = PathOf("kept.vqorvath");
  EXPECT_TRUE(doc->DoSaveGame(std::nullopt, true));
  EXPECT_EQ(ui.messages.size(), asked);
}

TEST_F(SavedGameFileTest, AFileOfAnyExtensionIsTriedAndMatchedByItsExtension) {
  const struct {
    const char* path;
    CQorvathDocTemplate::Confidence confidence;
  } cases[] = {{"/a/game.vqorvath", CQorvathDocTemplate::yesAttemptNative},
               {"/a/game.VQorvath", CQorvathDocTemplate::yesAttemptNative},
               {"/a/game.txt", CQorvathDocTemplate::yesAttemptForeign},
               {"/a.vqorvath/game", CQorvathDocTemplate::yesAttemptForeign},
               {"game", CQorvathDocTemplate::yesAttemptForeign}};
  for (const auto& c : cases)
    EXPECT_EQ(CQorvathDocTemplate::MatchDocType(c.path), c.confidence) << c.path;
  const Bytes saved = SavedAndPlayedOn();
  WriteFile(PathOf("game.txt"), saved);
  ui.answers = {Answer::No};
  EXPECT_TRUE(doc->OpenDocumentFile(PathOf("game.txt")));
  WriteFile(PathOf("notes.txt"), Bytes{'h', 'i'});
  EXPECT_FALSE(doc->OpenDocumentFile(PathOf("notes.txt")));
  EXPECT_EQ(ui.messages.back(), "Unexpected file format.");
}

}  // namespace
}  // namespace qv::test
