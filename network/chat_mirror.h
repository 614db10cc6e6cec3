// The chat's live mirror as plain logic: the local text's changes become runs of chat
// characters, and the peer's characters are assembled into runs and applied to the mirror of
// its text. A run's position and count are the peer's word, so they are clamped to the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/net_messages.h"

namespace qv {

// The messages of one change: each character of the run, or one empty message for a removal.
std::vector<ChatFields> ChatRunMessages(std::string_view run, std::uint32_t position,
                                        std::uint32_t removed);

// Replace removed characters at position with text.
struct ChatEdit {
  std::string text;
  std::size_t position = 0;
  std::size_t removed = 0;
};

// A change of the local text as it goes out: the characters inserted before the caret, or how
// many were removed at it.
struct ChatSend {
  std::string run;
  std::uint32_t position = 0;
  std::uint32_t removed = 0;
};

// Measures each change of the local text against the length it had at the change before.
class LocalChatTracker {
 public:
  // What to send for the text now, with the caret at caret; none when its length is unchanged.
  // A caret nearer the start than the insertion is long takes the run from the start.
  std::optional<ChatSend> Changed(std::string_view text, std::size_t caret);

 private:
  std::size_t m_previousLength = 0;
};

class RemoteChatMirror {
 public:
  // The mirror holds no more than this; a longer insertion is cut.
  static constexpr std::size_t MaxText = MaxChatRun;

  // The edit to apply when this character completes a run. Characters out of their run's
  // order are dropped until the next run begins.
  std::optional<ChatEdit> Receive(const ChatFields& character);
  const std::string& Text() const { return m_text; }

 private:
  std::string m_run;
  std::uint32_t m_nextIndex = 0;
  std::string m_text;
};

}  // namespace qv
