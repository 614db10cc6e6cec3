// Files that other launches and drops ask the running program to open: taken only at the
// loop's own step and while Load is enabled, each sender answered, bursts taken one by one.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/wx/instance_channel.h"
#include "tests/shell/doc_fixture.h"

namespace qv::test {
namespace {

using namespace std::chrono_literals;

class OpenRequestTest : public DocumentTest {
 protected:
  OpenRequestTest() : channel(directory / "channel") {
    EXPECT_TRUE(channel.Listen());
    theApp.SetOpenChannel(&channel);
  }
  ~OpenRequestTest() override { theApp.SetOpenChannel(nullptr); }

  // A game of a human Red against the computer at this level, saved under name; then the
  // game in memory is played on at level 0.
  std::string SavedGame(const char* name, int level) {
    AcceptNewGame(HumanPlayer, ComputerPlayer);
    doc->OnNewGame();
    doc->m_Game.OnIdleTurn();
    doc->m_Game.m_nLevel = level;
    EXPECT_TRUE(doc->DoSaveGame(PathOf(name), true));
    doc->m_Game.m_nLevel = 0;
    return PathOf(name);
  }

  std::unique_ptr<OpenRequest> Send(const std::string& path) {
    auto request = std::make_unique<OpenRequest>(directory / "channel", path);
    EXPECT_EQ(request->GetState(), OpenRequest::State::Sent);
    theApp.PollOpenRequests();
    return request;
  }

  InstanceChannel channel;
};

// Such a request comes in while the engine pumps events inside its search, or on the
// computer's turn; it could replace the game under the search.
TEST_F(OpenRequestTest, ARequestWhileLoadIsDisabledIsRefusedAndSaysWhy) {
  const std::string path = SavedGame("saved.vqorvath", 4);
  doc->m_Game.m_nSide = Green;  // the computer is to move
  auto onComputersTurn = Send(path);
  doc->m_Game.m_nSide = Red;
  SetThinking(1);  // a hint's search on the human's turn
  auto duringSearch = Send(path);
  SetThinking(0);
  theApp.RunLoopSteps();
  EXPECT_EQ(doc->m_Game.m_nLevel, 0);
  for (auto* request : {onComputersTurn.get(), duringSearch.get()})
    EXPECT_EQ(request->Await(1s), (OpenAnswer{false, "the computer is to move"}));
}

// Arriving inside a dialog (where the channel is read too), a request waits for the loop.
TEST_F(OpenRequestTest, ARequestIsOpenedAtTheLoopsStepAndAnswered) {
  const std::string path = SavedGame("saved.vqorvath", 4);
  auto request = Send(path);
  EXPECT_EQ(doc->m_Game.m_nLevel, 0) << "not before the loop's step";
  theApp.RunLoopSteps();
  EXPECT_EQ(doc->m_Game.m_nLevel, 4);
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(request->Await(1s), (OpenAnswer{true, {}}));
}

TEST_F(OpenRequestTest, ABurstOfRequestsIsOpenedOneByOne) {
  const std::string first = SavedGame("first.vqorvath", 1);
  const std::string second = SavedGame("second.vqorvath", 2);
  const std::string third = SavedGame("third.vqorvath", 3);
  auto one = Send(first);
  auto two = Send(second);
  auto three = Send(third);
  for (const auto& [request, level] : {std::pair{one.get(), 1}, std::pair{two.get(), 2},
                                       std::pair{three.get(), 3}}) {
    theApp.RunLoopSteps();
    EXPECT_EQ(doc->m_Game.m_nLevel, level);
    EXPECT_EQ(request->Await(1s), (OpenAnswer{true, {}})) << level;
  }
  EXPECT_EQ(doc->GetPathName(), third);
}

TEST_F(OpenRequestTest, AFileThatCannotBeOpenedIsReportedToBoth) {
  SavedGame("saved.vqorvath", 4);
  auto request = Send(PathOf("missing.vqorvath"));
  theApp.RunLoopSteps();
  EXPECT_NE(ui.messages.back().find("Cannot find this file"), std::string::npos);
  EXPECT_EQ(request->Await(1s), (OpenAnswer{false, "the running copy could not open it"}));
}

// It was told nothing was opened, so nothing may be.
TEST_F(OpenRequestTest, TheFileOfASenderThatGaveUpIsNotOpened) {
  const std::string path = SavedGame("saved.vqorvath", 4);
  Send(path).reset();
  theApp.RunLoopSteps();
  EXPECT_EQ(doc->m_Game.m_nLevel, 0);
}

// A drop has nobody to answer; it follows the same rules.
TEST_F(OpenRequestTest, ADroppedFileWaitsForTheLoopsStep) {
  const std::string path = SavedGame("saved.vqorvath", 4);
  theApp.RequestOpen(path, std::nullopt);
  EXPECT_EQ(doc->m_Game.m_nLevel, 0);
  theApp.RunLoopSteps();
  EXPECT_EQ(doc->m_Game.m_nLevel, 4);
}

}  // namespace
}  // namespace qv::test
