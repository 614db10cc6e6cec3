// The running copy's reading of open requests and the second launch's reading of answers, on
// any bytes: nothing may crash, a request taken is a plain absolute path, and an answer taken
// is written back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/wx/instance_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto path = qv::ParseOpenRequest(bytes))
    if (path->empty() || path->front() != '/' || path->find('\0') != std::string::npos ||
        path->size() > qv::MaxRequestBytes)
      std::abort();
  if (const auto answer = qv::ParseOpenAnswer(bytes))
    if (qv::AnswerText(*answer) != bytes) std::abort();
  return 0;
}
