// The main frame's message that the music stream has played out or was faded out: the sound
// library posts it with the stream's id as wParam and 0 as lParam.
#pragma once

#include <cstdint>

#include "platform/window/message_window.h"

namespace qv {

constexpr std::uint32_t WM_MUSIC_TRACK_ENDED = WM_USER + 99;

}  // namespace qv
