/*
 * Stacks the chat window's boxes from top to bottom, working from the bottom edge of each edit.
 */
#include "shell/core/chat_layout.h"

#include <algorithm>

namespace qv {

ChatLayout LayOutChat(int width, int height, int margin, int top, ChatBox remoteLabel,
                      int buttonWidth, int buttonHeight) {
  // 120 of the height is held back before the edits share the rest: height 420 gives 150 each, and
  // height 100 gives 0 instead of -10.
  const int editHeight = std::max(0, (height - 120) / 2);
  const int editWidth = std::max(0, width - 2 * margin);
  ChatLayout layout;
  layout.localEdit = {margin, top, editWidth, editHeight};
  const int localBottom = top + editHeight;
  layout.remoteLabel = remoteLabel;
  // With localBottom 180, top 30 and a label 20 high, y is 185.
  layout.remoteLabel.y = localBottom + (top - remoteLabel.height) / 2;
  layout.remoteEdit = {margin, localBottom + top, editWidth, editHeight};
  const int remoteBottom = localBottom + top + editHeight;
  layout.closeButton = {width / 2 - buttonWidth / 2,
                        remoteBottom + (height - remoteBottom) / 2 - buttonHeight / 2, buttonWidth,
                        buttonHeight};
  return layout;
}

}  // namespace qv
