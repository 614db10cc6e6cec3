// The document over in-memory settings, with the windows, the engine's thinking, the drawing
// and the clock scripted, and a folder of its own for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/game/game_globals.h"
#include "engine/search.h"
#include "platform/config/memory_settings.h"
#include "shell/core/app.h"
#include "shell/core/close_flow.h"
#include "shell/core/doc.h"
#include "tests/board/controller_fakes.h"
#include "tests/network/fake_direct_play.h"
#include "tests/shell/fake_ui.h"

namespace qv::test {

// The frame's part of a close, as the close flow asks it.
class FrameClose final : public CloseSurroundings {
 public:
  explicit FrameClose(CQorvathDoc& doc) : m_doc(doc) {}
  bool AskQuit() override { return true; }
  bool IsThinking() override { return qv::IsThinking() != 0; }
  void DeferClose() override {
    m_doc.m_Game.SetPendingCommand(PendingClose);
    SetStopRequest(StopForPendingCommand);
  }
  bool SaveModified() override { return m_doc.SaveModified(); }
  void ResumeInterruptedSearch() override { m_doc.m_Game.ResumeInterruptedSearch(); }
  void FinishClose() override { ++finished; }
  int finished = 0;

 private:
  CQorvathDoc& m_doc;
};

class DocumentTest : public ::testing::Test {
 protected:
  DocumentTest() {
    ResetGameGlobals();
    SetThinking(0);
    theCloseFlow.DropPendingClose();
    theApp.AttachSettings(settings);
    theApp.SetUi(&ui);
    doc = std::make_unique<CQorvathDoc>(settings, ui, network);
    CGameBoard& game = doc->m_Game;
    game.SetEngine(&engine);
    game.SetSleeper(&sleeper);
    game.SetDrawing(&drawing);
    game.SetSidePanel(&panel);
    directory = std::filesystem::temp_directory_path() /
                ("qv_doc_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory);
  }
  ~DocumentTest() override {
    doc.reset();
    theApp.SetUi(nullptr);
    std::filesystem::remove_all(directory);
  }

  // The new-game dialog's OK with these players.
  void AcceptNewGame(int red, int green) {
    ui.newGameAccepted = true;
    ui.onNewGameDialog = [this, red, green] {
      doc->m_Game.m_nPlayerType[Red] = red;
      doc->m_Game.m_nPlayerType[Green] = green;
    };
  }

  // A platform too old for network play unless a test says otherwise.
  FixedProbe probe{4};
  FakeNetPlatform sessions;
  NetworkServices network{probe, sessions};

  bool Enabled(int id) {
    CommandState state;
    EXPECT_TRUE(doc->OnUpdateCommand(id, state)) << id;
    return state.enabled;
  }

  // What the engine's search does while it pumps: the command runs with the engine thinking.
  void DuringSearch(std::function<void()> command) {
    engine.duringSearch = [command] {
      SetThinking(1);
      command();
      SetThinking(0);
    };
  }

  std::string PathOf(const char* name) const { return (directory / name).string(); }

  MemorySettings settings;
  FakeUi ui;
  FakeEngine engine;
  InstantSleeper sleeper;
  FakeDrawing drawing;
  FakeSidePanel panel;
  std::unique_ptr<CQorvathDoc> doc;
  std::filesystem::path directory;
};

}  // namespace qv::test
