#include "shell/windows/accelerator_keys.h"

#include <wx/defs.h>

#include "res/ui/commands.h"

namespace qv {

namespace {

// The toolkit's two codes of each virtual key that is no letter: the main key and the keypad's.
struct ToolkitKeys {
  int virtualKey;
  int key;
  int keypadKey;
};

constexpr ToolkitKeys KeysOfVirtualKeys[] = {
    {VK_RETURN, WXK_RETURN, WXK_NUMPAD_ENTER},  {VK_PRIOR, WXK_PAGEUP, WXK_NUMPAD_PAGEUP},
    {VK_NEXT, WXK_PAGEDOWN, WXK_NUMPAD_PAGEDOWN}, {VK_END, WXK_END, WXK_NUMPAD_END},
    {VK_HOME, WXK_HOME, WXK_NUMPAD_HOME},         {VK_LEFT, WXK_LEFT, WXK_NUMPAD_LEFT},
    {VK_UP, WXK_UP, WXK_NUMPAD_UP},               {VK_RIGHT, WXK_RIGHT, WXK_NUMPAD_RIGHT},
    {VK_DOWN, WXK_DOWN, WXK_NUMPAD_DOWN},
};

// A letter's virtual key is the code the toolkit reports for it.
bool KeyMatches(int virtualKey, int keyCode) {
  for (const ToolkitKeys& keys : KeysOfVirtualKeys)
    if (keys.virtualKey == virtualKey) return keyCode == keys.key || keyCode == keys.keypadKey;
  return keyCode == virtualKey;
}

}  // namespace

std::optional<int> AcceleratorCommand(int keyCode, int modifiers) {
  for (const Accelerator& accelerator : MainAccelerators()) {
    const int wanted = accelerator.control ? wxMOD_CONTROL : wxMOD_NONE;
    if (modifiers == wanted && KeyMatches(accelerator.virtualKey, keyCode))
      return accelerator.command;
  }
  return std::nullopt;
}

}  // namespace qv
