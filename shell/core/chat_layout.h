// Where the chat window's controls go for a client size: the two edits share the height left
// by the labels and the button, the label of the lower one centred in the gap between them,
// the button centred below. Nothing gets a negative size, however small the window.
#pragma once

namespace qv {

struct ChatBox {
  int x = 0, y = 0, width = 0, height = 0;
};

struct ChatLayout {
  ChatBox localEdit, remoteLabel, remoteEdit, closeButton;
};

// margin and top are the local edit's left and top; labelHeight and the button's size stay.
ChatLayout LayOutChat(int width, int height, int margin, int top, ChatBox remoteLabel,
                      int buttonWidth, int buttonHeight);

}  // namespace qv
