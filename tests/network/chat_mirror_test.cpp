// The chat's runs: a change becomes one message per character or one for a removal, and the
// peer's characters are applied once their run is complete, within the mirrored text.
#include <gtest/gtest.h>

#include "network/chat_mirror.h"

namespace qv::test {
namespace {

std::optional<ChatEdit> Feed(RemoteChatMirror& mirror, const std::vector<ChatFields>& run) {
  std::optional<ChatEdit> last;
  for (const ChatFields& chat : run) last = mirror.Receive(chat);
  return last;
}

TEST(ChatRunTest, AnInsertionIsOneMessagePerCharacterAndARemovalOneEmptyMessage) {
  const auto insert = ChatRunMessages("abc", 5, 0);
  ASSERT_EQ(insert.size(), 3u);
  EXPECT_EQ(insert[2].runLength, 3u);
  EXPECT_EQ(insert[2].index, 2u);
  EXPECT_EQ(insert[2].position, 5u);
  EXPECT_EQ(insert[2].character, 'c');
  const auto removal = ChatRunMessages("", 4, 2);
  ASSERT_EQ(removal.size(), 1u);
  EXPECT_EQ(removal[0].runLength, 1u);
  EXPECT_EQ(removal[0].removed, 2u);
  EXPECT_EQ(removal[0].character, 0);
}

TEST(ChatMirrorTest, ARunIsAppliedOnceAfterItsLastCharacter) {
  RemoteChatMirror mirror;
  const auto run = ChatRunMessages("hello", 0, 0);
  for (std::size_t i = 0; i + 1 < run.size(); ++i) EXPECT_FALSE(mirror.Receive(run[i]));
  const auto edit = mirror.Receive(run.back());
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->text, "hello");
  EXPECT_EQ(mirror.Text(), "hello");
  Feed(mirror, ChatRunMessages("", 1, 3));
  EXPECT_EQ(mirror.Text(), "ho");
}

TEST(ChatMirrorTest, PositionsAndCountsBeyondTheTextAreClamped) {
  RemoteChatMirror mirror;
  Feed(mirror, ChatRunMessages("ab", 0, 0));
  auto edit = Feed(mirror, ChatRunMessages("c", 0xFFFFFFFF, 0));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->position, 2u);
  EXPECT_EQ(mirror.Text(), "abc");
  edit = Feed(mirror, ChatRunMessages("", 1, 0xFFFFFFFF));
  EXPECT_EQ(edit->position, 1u);
  EXPECT_EQ(edit->removed, 2u);
  EXPECT_EQ(mirror.Text(), "a");
}

TEST(ChatMirrorTest, CharactersOutOfTheirRunsOrderAreDroppedUntilTheNextRun) {
  RemoteChatMirror mirror;
  EXPECT_FALSE(mirror.Receive({3, 1, 0, 0, 'x'}));  // a run's middle without its start
  EXPECT_FALSE(mirror.Receive({3, 2, 0, 0, 'y'}));
  EXPECT_EQ(mirror.Text(), "");
  Feed(mirror, ChatRunMessages("ok", 0, 0));
  EXPECT_EQ(mirror.Text(), "ok");
}

TEST(ChatMirrorTest, TheMirrorStaysWithinItsRoom) {
  RemoteChatMirror mirror;
  const std::string big(RemoteChatMirror::MaxText, 'a');
  Feed(mirror, ChatRunMessages(big, 0, 0));
  const auto edit = Feed(mirror, ChatRunMessages("more", 0, 0));
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->text, "");
  EXPECT_EQ(mirror.Text().size(), RemoteChatMirror::MaxText);
}

TEST(LocalChatTest, EachChangeSendsWhatTheLengthSaysAtTheCaret) {
  LocalChatTracker tracker;
  tracker.Changed("ab", 2);
  const auto typed = tracker.Changed("abc", 3);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->run, "c");
  EXPECT_EQ(typed->position, 2u);
  EXPECT_EQ(typed->removed, 0u);
  const auto pasted = tracker.Changed("a" + std::string(51, 'x') + "bc", 52);
  EXPECT_EQ(pasted->run, std::string(51, 'x'));
  EXPECT_EQ(pasted->position, 1u);
  EXPECT_FALSE(tracker.Changed("a" + std::string(51, 'y') + "bc", 52));  // same length
  const auto deleted = tracker.Changed("abc", 1);
  EXPECT_EQ(deleted->run, "");
  EXPECT_EQ(deleted->position, 1u);
  EXPECT_EQ(deleted->removed, 51u);
}

TEST(LocalChatTest, ACaretNearerTheStartThanTheInsertionTakesTheRunFromTheStart) {
  LocalChatTracker tracker;
  const auto change = tracker.Changed("hello", 1);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->position, 0u);
  EXPECT_EQ(change->run, "hello");
  const auto far = tracker.Changed("hello!", 99);  // a caret past the text stands at its end
  EXPECT_EQ(far->run, "!");
  EXPECT_EQ(far->position, 5u);
}

}  // namespace
}  // namespace qv::test
