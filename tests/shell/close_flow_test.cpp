#include "shell/core/close_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

class ScriptedClose final : public CloseSurroundings {
 public:
  bool AskQuit() override {
    log.push_back("ask");
    return quitAnswer;
  }
  bool IsThinking() override { return thinking; }
  void DeferClose() override { log.push_back("defer"); }
  bool SaveModified() override {
    log.push_back("save?");
    return saveAnswer;
  }
  void ResumeInterruptedSearch() override { log.push_back("resume"); }
  void FinishClose() override { log.push_back("close"); }

  bool quitAnswer = true, thinking = false, saveAnswer = true;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(CloseFlow, NoKeepsTheWindowAndTheNextAttemptAsksAgain) {
  CloseFlow flow;
  ScriptedClose s;
  s.quitAnswer = false;
  flow.OnClose(s);
  flow.OnClose(s);
  EXPECT_EQ(s.log, (Log{"ask", "ask"}));
  EXPECT_FALSE(flow.QuitAsked());
}

TEST(CloseFlow, YesOnAnIdleGameAsksToSaveAndCloses) {
  CloseFlow flow;
  ScriptedClose s;
  flow.OnClose(s);
  EXPECT_EQ(s.log, (Log{"ask", "save?", "close"}));
}

TEST(CloseFlow, ACancelledSaveKeepsTheWindowAndAsksAgainNextTime) {
  CloseFlow flow;
  ScriptedClose s;
  s.saveAnswer = false;
  flow.OnClose(s);
  flow.OnClose(s);
  EXPECT_EQ(s.log, (Log{"ask", "save?", "ask", "save?"}));
}

TEST(CloseFlow, WhileTheComputerThinksTheCloseWaitsAndIsNotAskedTwice) {
  CloseFlow flow;
  ScriptedClose s;
  s.thinking = true;
  flow.OnClose(s);
  flow.OnClose(s);  // a second close during the same search renews the deferral only
  EXPECT_TRUE(flow.ClosePending());
  s.thinking = false;
  flow.OnClose(s);  // the game controller carries the close out
  EXPECT_EQ(s.log, (Log{"ask", "defer", "defer", "save?", "close"}));
}

TEST(CloseFlow, CancellingTheSaveOfADeferredCloseResumesTheSearch) {
  CloseFlow flow;
  ScriptedClose s;
  s.thinking = true;
  flow.OnClose(s);
  s.thinking = false;
  s.saveAnswer = false;
  flow.OnClose(s);
  EXPECT_FALSE(flow.ClosePending());
  flow.OnClose(s);  // nothing pending any more: an ordinary close, asked again
  EXPECT_EQ(s.log, (Log{"ask", "defer", "save?", "resume", "ask", "save?"}));
}

TEST(CloseFlow, ADroppedPendingCloseAsksAgain) {
  CloseFlow flow;
  ScriptedClose s;
  s.thinking = true;
  flow.OnClose(s);
  flow.DropPendingClose();
  EXPECT_FALSE(flow.ClosePending());
  flow.OnClose(s);
  EXPECT_EQ(s.log, (Log{"ask", "defer", "ask", "defer"}));
}

}  // namespace
}  // namespace qv
