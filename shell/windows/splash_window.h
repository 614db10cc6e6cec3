// The splash picture of a plain start: bitmap 167 in a borderless window centred on the
// screen, for 3000 ms or until the first key or mouse-button press in the application, which
// it consumes. When it goes, the main window is shown.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

namespace qv {

class CSplashWindow final : public wxFrame {
 public:
  static constexpr int SplashMs = 3000;

  // Whether start-up wants a splash (a plain start).
  static void EnableSplash(bool enable);
  // Shows the splash when it is wanted and none is up. When it cannot be shown, the main
  // window is shown at once instead, as when a splash closes.
  static void ShowSplash(wxWindow* parent);
  // Called with every event before it is handled: true when the event was a press that closed
  // the splash, and so must not reach any window.
  static bool PreTranslateAppMessage(const wxEvent& event);
  // The splash while one is up, else null.
  static CSplashWindow* Current();

  void HideSplash();

 private:
  CSplashWindow() = default;
  ~CSplashWindow() override;
  bool CreateSplash(wxWindow* parent);
  void OnPaint(wxPaintEvent& event);
  void OnTimer(wxTimerEvent& event);
  static void ShowMainWindow();

  wxBitmap m_Picture;
  // The picture is drawn in a child that has the splash's keyboard focus, so the keys the
  // splash takes come to the application while the main window is hidden.
  wxWindow* m_pCanvas = nullptr;
  wxTimer m_Timer;
};

}  // namespace qv
