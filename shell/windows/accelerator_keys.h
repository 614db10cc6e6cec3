// The main frame's accelerators as the toolkit reports keys: which command a key with its
// modifiers stands for, the keypad's copy of a key counting as the key.
#pragma once

#include <optional>

namespace qv {

// The command of a key event's code and modifiers; none when no accelerator has that key.
std::optional<int> AcceleratorCommand(int keyCode, int modifiers);

}  // namespace qv
