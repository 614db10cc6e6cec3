#include "shell/windows/splash_window.h"

#include <array>

#include <wx/dcclient.h>

#include "platform/wx/toolkit_window.h"
#include "shell/core/app.h"
#include "shell/windows/main_frame.h"
#include "shell/windows/resource_bitmap.h"

namespace qv {

namespace {

// The pictures shown one after another; one.
constexpr std::array<unsigned, 1> SplashBitmapIds = {167};

bool theSplashEnabled = false;
CSplashWindow* theSplashWindow = nullptr;
std::size_t theSplashIndex = 0;

bool IsPress(wxEventType type) {
  return type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN ||
         type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_AUX1_DOWN ||
         type == wxEVT_AUX2_DOWN;
}

}  // namespace

void CSplashWindow::EnableSplash(bool enable) { theSplashEnabled = enable; }

CSplashWindow* CSplashWindow::Current() { return theSplashWindow; }

void CSplashWindow::ShowSplash(wxWindow* parent) {
  if (!theSplashEnabled || theSplashWindow) return;
  theSplashWindow = new CSplashWindow;
  if (!theSplashWindow->CreateSplash(parent)) {
    theSplashWindow->Destroy();
    theSplashWindow = nullptr;
    ShowMainWindow();
    return;
  }
  // The hidden main window stays hidden: only the splash is brought to the front.
  theSplashWindow->Update();
  theSplashWindow->Raise();
}

CSplashWindow::~CSplashWindow() {
  if (theSplashWindow == this) theSplashWindow = nullptr;
}

bool CSplashWindow::CreateSplash(wxWindow* parent) {
  if (theSplashIndex >= SplashBitmapIds.size()) return false;
  m_Picture = LoadResourceBitmap(SplashBitmapIds[theSplashIndex]);
  if (!m_Picture.IsOk()) return false;
  if (!Create(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), m_Picture.GetSize(),
              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxSTAY_ON_TOP))
    return false;
  m_pCanvas = new wxWindow(this, wxID_ANY, wxPoint(0, 0), m_Picture.GetSize(), wxWANTS_CHARS);
  m_pCanvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_pCanvas->Bind(wxEVT_PAINT, &CSplashWindow::OnPaint, this);
  m_Timer.SetOwner(this, 1);
  Bind(wxEVT_TIMER, &CSplashWindow::OnTimer, this);
  CentreOnScreen();
  // The program may be started from a terminal that keeps the focus: the splash takes the
  // keyboard itself, so the first key reaches it.
  MarkAsSplash(*this);
  TakeKeyboardWhileShown(*this);
  Show();
  m_pCanvas->SetFocus();
  m_Timer.StartOnce(SplashMs);
  return true;
}

void CSplashWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(m_pCanvas);
  dc.DrawBitmap(m_Picture, 0, 0);
}

void CSplashWindow::OnTimer(wxTimerEvent&) { HideSplash(); }

bool CSplashWindow::PreTranslateAppMessage(const wxEvent& event) {
  if (!theSplashWindow || !IsPress(event.GetEventType())) return false;
  theSplashWindow->HideSplash();
  return true;
}

// Another picture follows while the table has one; after the last the main window is shown.
void CSplashWindow::HideSplash() {
  if (theSplashWindow != this) return;
  m_Timer.Stop();
  theSplashWindow = nullptr;
  ReleaseKeyboard(*this);
  Hide();
  Destroy();
  ++theSplashIndex;
  if (theSplashIndex < SplashBitmapIds.size())
    ShowSplash(theApp.m_pMainWnd);
  else
    ShowMainWindow();
}

void CSplashWindow::ShowMainWindow() {
  CMainFrame* frame = theApp.m_pMainWnd;
  if (!frame) return;
  if (!frame->RestoreWindowPlacement()) frame->Show();
  frame->Update();
}

}  // namespace qv
