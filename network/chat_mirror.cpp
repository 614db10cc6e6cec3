#include "network/chat_mirror.h"

#include <algorithm>
#include <utility>

namespace qv {

std::vector<ChatFields> ChatRunMessages(std::string_view run, std::uint32_t position,
                                        std::uint32_t removed) {
  if (run.empty()) return {{1, 0, position, removed, 0}};
  std::vector<ChatFields> messages;
  const auto length = std::uint32_t(run.size());
  for (std::uint32_t i = 0; i < length; ++i)
    messages.push_back({length, i, position, removed, std::uint8_t(run[i])});
  return messages;
}

std::optional<ChatSend> LocalChatTracker::Changed(std::string_view text, std::size_t caret) {
  const std::size_t previous = std::exchange(m_previousLength, text.size());
  caret = std::min(caret, text.size());
  if (text.size() > previous) {
    const std::size_t grown = text.size() - previous;
    const std::size_t start = caret >= grown ? caret - grown : 0;
    const std::size_t length = std::min(grown, text.size() - start);
    return ChatSend{std::string(text.substr(start, length)), std::uint32_t(start), 0};
  }
  if (text.size() < previous)
    return ChatSend{"", std::uint32_t(caret), std::uint32_t(previous - text.size())};
  return std::nullopt;
}

std::optional<ChatEdit> RemoteChatMirror::Receive(const ChatFields& character) {
  if (character.index == 0) {
    m_run.clear();
    m_nextIndex = 0;
  }
  if (character.index != m_nextIndex) return std::nullopt;
  ++m_nextIndex;
  if (character.character != 0) m_run.push_back(char(character.character));
  if (character.runLength != character.index + 1) return std::nullopt;

  ChatEdit edit;
  edit.position = std::min<std::size_t>(character.position, m_text.size());
  edit.removed = std::min<std::size_t>(character.removed, m_text.size() - edit.position);
  const std::size_t room = MaxText - (m_text.size() - edit.removed);
  edit.text = m_run.substr(0, room);
  m_text.replace(edit.position, edit.removed, edit.text);
  m_nextIndex = 0;
  return edit;
}

}  // namespace qv
