// The session layer's records from outside: the same bytes as a connection blob, a discovery
// query and reply, and a session packet. Whatever is taken builds back into a record that is
// taken again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/net/net_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto connection = qv::ParseConnection(bytes))
    if (!qv::ParseConnection(qv::BuildConnection(*connection))) std::abort();
  if (const auto query = qv::ParseQuery(bytes))
    if (!qv::ParseQuery(qv::BuildQuery(*query))) std::abort();
  if (const auto reply = qv::ParseReply(bytes))
    if (!qv::ParseReply(qv::BuildReply(*reply))) std::abort();
  if (const auto packet = qv::ParsePacket(bytes))
    if (!qv::ParsePacket(qv::BuildPacket(*packet))) std::abort();
  return 0;
}
