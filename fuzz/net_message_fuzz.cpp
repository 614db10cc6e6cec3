// The game's messages from a peer: the first byte stands for the receiver's history count, the
// rest is the message. A message that is taken must build back into the same fields, and chat
// characters go through the mirror.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "network/chat_mirror.h"
#include "network/net_messages.h"

namespace {
qv::RemoteChatMirror theMirror;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> message(data + 1, size - 1);
  const auto parsed = qv::ParseNetMessage(message, data[0]);
  if (!parsed) return 0;
  const auto again = qv::ParseNetMessage(qv::BuildNetMessage(*parsed), data[0]);
  if (!again || again->type != parsed->type || again->move != parsed->move ||
      again->value != parsed->value)
    std::abort();
  if (parsed->type == qv::NETMSG_CHAT) theMirror.Receive(parsed->chat);
  return 0;
}
