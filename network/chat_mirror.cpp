#include "network/chat_mirror.h"

#include <algorithm>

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
