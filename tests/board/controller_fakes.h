// Stand-ins for the windows, the engine's thinking and the clock around the game controller,
// recording what the controller asks of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/game/board_drawing.h"
#include "board/game/game_engine.h"
#include "board/game/game_globals.h"
#include "board/game/game_shell.h"
#include "board/game/side_panel.h"
#include "board/game/sleeper.h"
#include "engine/search.h"

namespace qv::test {

// The game's globals as the program starts with them.
inline void ResetGameGlobals() {
  theGamePosition = {};
  ResetPosition(&theGamePosition);
  theMoveHistory = CMoveHistory{};
  theNextTurnPending = false;
  theInputBlocked = false;
  theHintRunning = false;
  theAnimatedMove = 0;
  theDragSprite = CPieceSprite{};
  theDragging = false;
  theDragOriginFile = 0;
  theDragOriginRank = 0;
  theMarkersPending = false;
  SetStopRequest(StopNone);
}

// Besides the calls, what the panel's two cells show, as the real panel sets them (a player
// type of 0 leaves its cell as it was).
class FakeSidePanel final : public SidePanel {
 public:
  void SetSideImage(int side) override {
    sideImages.push_back(side);
    shownSide = side;
  }
  void SetPlayerImage(int playerType) override {
    playerImages.push_back(playerType);
    if (playerType != 0) shownPlayerType = playerType;
  }
  void AppendMove(std::string_view text, bool redraw) override {
    rows.emplace_back(text);
    appendRedraws.push_back(redraw);
  }
  void ResetMoves() override {
    rows.clear();
    ++resets;
  }
  void RedrawMoveList() override { ++listRedraws; }
  void SelectMove(int index) override {
    selected.push_back(index);
    shownSide = index % 2;
    if (playerTypes && playerTypes[shownSide] != 0) shownPlayerType = playerTypes[shownSide];
  }

  const std::int32_t* playerTypes = nullptr;  // the controller's, read as the real panel does
  int shownSide = -1, shownPlayerType = 0;
  std::vector<int> sideImages, playerImages, selected;
  std::vector<std::string> rows;
  std::vector<bool> appendRedraws;
  int resets = 0, listRedraws = 0;
};

class FakeShell final : public GameShell {
 public:
  void SetModified(bool value) override { modified = value; }
  void ClearPeerReady() override { ++peerReadyCleared; }
  void PlayStone() override { ++stones; }
  void UpdateCommandStates() override { ++commandUpdates; }
  void FocusMainWindow() override { ++focused; }
  void RunPendingCommand(PendingCommand command) override {
    commands.push_back(command);
    if (onCommand) onCommand(command);
  }
  void ShowMessage(std::string_view text, std::string_view caption) override {
    messages.emplace_back(text, caption);
  }
  bool AskYesNo(std::string_view text, std::string_view caption) override {
    messages.emplace_back(text, caption);
    return answerYes;
  }

  bool modified = true;
  int peerReadyCleared = 0, stones = 0, commandUpdates = 0, focused = 0;
  std::vector<PendingCommand> commands;
  std::function<void(PendingCommand)> onCommand;
  std::vector<std::pair<std::string, std::string>> messages;
  bool answerYes = false;
};

// Cells 40 pixels apart from an origin of (10, 20), so frames land between them.
class FakeDrawing final : public BoardDrawing {
 public:
  static constexpr int Cell = 40;
  static constexpr int CellX(int column) { return 10 + Cell * column; }
  static constexpr int CellY(int row) { return 20 + Cell * row; }

  void LoadGraphics(int pieceSet) override { loadedPieceSets.push_back(pieceSet); }
  bool Resize(int width, int height) override {
    if (width == clientWidth && height == clientHeight) return false;
    clientWidth = width;
    clientHeight = height;
    return true;
  }
  bool IsSized() const override { return true; }
  int SquareSize() const override { return Cell; }
  int ClientWidth() const override { return clientWidth; }
  int ClientHeight() const override { return clientHeight; }
  void SetPieceSet(int pieceSet) override { pieceSets.push_back(pieceSet); }

  bool SetFlipped(bool value) override {
    if (value == flipped) return false;
    flipped = value;
    return true;
  }
  void Paint(const DisplayBoard& shown, bool full) override {
    paints.push_back(full);
    painted = shown;
  }
  void ComposeBoard(const DisplayBoard& shown) override { composed.push_back(shown); }
  int ColumnToX(int column) const override { return CellX(column); }
  int RowToY(int row) const override { return CellY(row); }
  int XToColumn(int x) const override { return Floor(x - CellX(0), Cell); }
  int YToRow(int y) const override { return Floor(y - CellY(0), Cell); }
  void LoadDragSprite(PieceCode piece) override { spritePieces.push_back(piece); }
  void DrawSpriteFrame(int x, int y) override {
    theDragSprite.MoveTo(x, y);
    frames.emplace_back(x, y);
  }
  void ShowLegalTargets(std::span<const std::uint8_t> squares) override {
    markers.emplace_back(squares.begin(), squares.end());
  }

  int FullPaints() const { return int(std::count(paints.begin(), paints.end(), true)); }

  static constexpr int Floor(int a, int b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }

  bool flipped = false;
  int clientWidth = 0, clientHeight = 0;
  std::vector<int> loadedPieceSets, pieceSets;
  std::vector<std::vector<std::uint8_t>> markers;
  std::vector<bool> paints;
  DisplayBoard painted{};
  std::vector<DisplayBoard> composed;
  std::vector<PieceCode> spritePieces;
  std::vector<std::pair<int, int>> frames;
};

// Answers the scripted moves in turn, clearing the stop request as a search does; the hook
// runs inside the "search", where the message pump would run the shell's commands.
class FakeEngine final : public GameEngine {
 public:
  struct Call {
    GamePosition position;
    const GamePosition* address;
    int level;
    bool bookAllowed;
  };

  void Start() override { ++starts; }
  void Shutdown() override { ++shutdowns; }
  int ComputerMove(GamePosition& pos, int level, bool bookAllowed, Move& out) override {
    calls.push_back({pos, &pos, level, bookAllowed});
    SetStopRequest(StopNone);
    if (duringSearch) std::exchange(duringSearch, nullptr)();
    if (answers.empty()) return 0;
    out = answers.front();
    answers.pop_front();
    return 1;
  }
  int StopRequest() override { return GetStopRequest(); }
  void SetThinking(int value) override { thinking.push_back(value); }

  std::deque<Move> answers;
  std::function<void()> duringSearch;
  std::vector<Call> calls;
  std::vector<int> thinking;
  int starts = 0, shutdowns = 0;
};

class InstantSleeper final : public Sleeper {
 public:
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<int> sleeps;
};

}  // namespace qv::test
