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
