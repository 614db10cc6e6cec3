// Which command a key stands for, as the toolkit reports keys.
#include "shell/windows/accelerator_keys.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include "res/ui/commands.h"

namespace qv {
namespace {

constexpr int NoCommand = 0;

TEST(AcceleratorKeys, EachKeyWithItsModifiersStandsForItsCommand) {
  const struct {
    int keyCode, modifiers;
    int command;
  } cases[] = {
      {'H', wxMOD_CONTROL, ID_HINT},
      {'L', wxMOD_CONTROL, ID_FILE_OPEN},
      {'M', wxMOD_CONTROL, ID_MOVE_NOW},
      {'N', wxMOD_CONTROL, ID_FILE_NEW},
      {'S', wxMOD_CONTROL, ID_FILE_SAVE},
      {WXK_HOME, wxMOD_NONE, ID_GO_TO_START},
      {WXK_PAGEUP, wxMOD_NONE, ID_TAKE_BACK},
      {WXK_PAGEDOWN, wxMOD_NONE, ID_REPLAY},
      {WXK_END, wxMOD_NONE, ID_GO_TO_END},
      {WXK_UP, wxMOD_NONE, ID_CURSOR_UP},
      {WXK_DOWN, wxMOD_NONE, ID_CURSOR_DOWN},
      {WXK_LEFT, wxMOD_NONE, ID_CURSOR_LEFT},
      {WXK_RIGHT, wxMOD_NONE, ID_CURSOR_RIGHT},
      {WXK_RETURN, wxMOD_NONE, ID_CURSOR_ENTER},
      // The keypad's keys are the same keys.
      {WXK_NUMPAD_HOME, wxMOD_NONE, ID_GO_TO_START},
      {WXK_NUMPAD_PAGEUP, wxMOD_NONE, ID_TAKE_BACK},
      {WXK_NUMPAD_PAGEDOWN, wxMOD_NONE, ID_REPLAY},
      {WXK_NUMPAD_END, wxMOD_NONE, ID_GO_TO_END},
      {WXK_NUMPAD_UP, wxMOD_NONE, ID_CURSOR_UP},
      {WXK_NUMPAD_DOWN, wxMOD_NONE, ID_CURSOR_DOWN},
      {WXK_NUMPAD_LEFT, wxMOD_NONE, ID_CURSOR_LEFT},
      {WXK_NUMPAD_RIGHT, wxMOD_NONE, ID_CURSOR_RIGHT},
      {WXK_NUMPAD_ENTER, wxMOD_NONE, ID_CURSOR_ENTER},
      // Another modifier, or none where Ctrl is asked, is another key.
      {'N', wxMOD_NONE, NoCommand},
      {'N', wxMOD_CONTROL | wxMOD_SHIFT, NoCommand},
      {'N', wxMOD_ALT, NoCommand},
      {WXK_HOME, wxMOD_CONTROL, NoCommand},
      {WXK_RETURN, wxMOD_SHIFT, NoCommand},
      {WXK_UP, wxMOD_ALT, NoCommand},
      // A virtual key's code that the toolkit uses for another key.
      {VK_PRIOR, wxMOD_NONE, NoCommand},
      {VK_LEFT, wxMOD_NONE, NoCommand},
      {'X', wxMOD_CONTROL, NoCommand},
      {WXK_ESCAPE, wxMOD_NONE, NoCommand},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AcceleratorCommand(c.keyCode, c.modifiers).value_or(NoCommand), c.command)
        << c.keyCode << " with modifiers " << c.modifiers;
}

}  // namespace
}  // namespace qv
