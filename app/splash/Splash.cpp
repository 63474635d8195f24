/*
 * Composes the start-up splash off screen and shows it in a dialog window, and serves the About
 * box with the same procedure. CreateSplash makes the window; its WM_INITDIALOG runs Prepare,
 * which loads the image, sizes the window to it and adds the progress bar. Repaint rebuilds the
 * composed bitmap from the untouched image, while PaintComposition only copies the result to the
 * window. The bitmaps and device contexts sit in one shared object, which WM_DESTROY empties along
 * with the window handles.
 */
#include "app/splash/Splash.h"

#include <string>

#include "app/splash/SplashInternals.h"
#include "core/ProductQueries.h"
#include "core/ProgramVersion.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/dialogs/StatusMeter.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/startup/SharedFonts.h"
#include "core/startup/SplashWatchdog.h"
#include "core/startup/StartupStatus.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/system/LastError.h"
#include "platform/system/NamedLock.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/ApplicationFolders.h"
#include "services/resources/ResourceDialogs.h"

// CreateSplash sets this only after the dialog has been created, so it is still null while
// WM_INITDIALOG runs. WM_DESTROY empties it.
HWND splash_internals::g_splash = nullptr;

using splash_internals::g_splash;

namespace {

constexpr int kTextMargin = 67;
constexpr int kTextIndent = 15;

// The notice lines: the program's own, then the libraries it draws on.
constexpr const char* kMakerNotice = "Lumaform 7 - Copyright (C) Orvanta";
constexpr const char* kImagingNotice = "Images: Qt 6 (LGPL 3)";
constexpr const char* kPostScriptNotice = "PostScript and PDF: Ghostscript (AGPL 3)";
constexpr const char* kAggNotice = "Anti-Grain Geometry 2.4 - Copyright (C) Maxim Shemanarev";

// The main window counts as painted once its centre shows the frame's
// background or white.
constexpr COLORREF kFrameBackground = RGB(102, 129, 152);
constexpr int kPaintPollMs = 50;
// With a look every 50 milliseconds this allows 20 looks at the owner.
constexpr int kPaintWaitMs = 1000;

// The splash image and the bitmaps it is composed on; one object for the
// run, emptied when the window goes.
struct SplashImage {
  HWND window = nullptr;
  HFONT font = nullptr;
  HBITMAP image = nullptr;
  HBITMAP composed = nullptr;
  HDC imageDC = nullptr;
  HDC composedDC = nullptr;
  int width = 0;
  int height = 0;
  int margin = kTextMargin;

  // The device contexts go first, because a bitmap cannot be deleted while it is selected into
  // one. The handles are then nulled, so a second call does nothing and the paint functions see
  // that there is nothing to draw.
  void Release() {
    if (imageDC) DeleteDC(imageDC);
    if (composedDC) DeleteDC(composedDC);
    if (image) DeleteObject(image);
    if (composed) DeleteObject(composed);
    if (font) DeleteObject(font);
    imageDC = composedDC = nullptr;
    image = composed = nullptr;
    font = nullptr;
    width = height = 0;
  }
};

SplashImage& Image() {
  static SplashImage image;
  return image;
}

bool g_shownOnce = false;

// One line, its bottom edge the distance above the window's bottom.
void DrawLine(HDC hdc, const char* text, int aboveBottom) {
  SplashImage& s = Image();
  // In an image 400 pixels high, a distance of 170 puts the line's bottom edge at 230; the text
  // starts at 67 + 15 = 82. DT_BOTTOM works only together with DT_SINGLELINE.
  RECT rect{s.margin + kTextIndent, 0, s.width, s.height - aboveBottom};
  DrawText(hdc, text, -1, &rect, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawTexts(HDC hdc, const char* status) {
  SplashImage& s = Image();
  // Without a font of its own the text is drawn in the one the device context already holds, and
  // there is nothing to put back at the end.
  HGDIOBJ oldFont = s.font ? SelectObject(hdc, s.font) : nullptr;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, IsNeonProgram() ? RGB(180, 180, 180) : RGB(20, 20, 20));
  DrawLine(hdc, GetFullVersionText().c_str(), 170);
  DrawLine(hdc, kMakerNotice, 125);
  DrawLine(hdc, kImagingNotice, 110);
  DrawLine(hdc, kPostScriptNotice, 95);
  DrawLine(hdc, kAggNotice, 80);
  if (status && *status) DrawLine(hdc, status, 15);
  if (oldFont) SelectObject(hdc, oldFont);
}

void PaintComposition(HWND window) {
  SplashImage& s = Image();
  // Null when the image could not be loaded or has been released; the window is then left
  // unpainted.
  if (!s.composedDC) return;
  HDC hdc = GetDC(window);
  BitBlt(hdc, 0, 0, s.width, s.height, s.composedDC, 0, 0, SRCCOPY);
  ReleaseDC(window, hdc);
}

// The pristine image with the texts, the status line when given and the
// frame, painted into the window.
void Repaint(HWND window, const char* status) {
  SplashImage& s = Image();
  if (!s.composedDC) return;
  // Starting again from the untouched image wipes the previous status line; otherwise each new
  // status would be drawn over the last one.
  BitBlt(s.composedDC, 0, 0, s.width, s.height, s.imageDC, 0, 0, SRCCOPY);
  DrawTexts(s.composedDC, status);
  RECT frame{0, 0, s.width - 1, s.height - 1};
  HBRUSH brush = CreateSolidBrush(RGB(50, 50, 50));
  FrameRect(s.composedDC, &frame, brush);
  DeleteObject(brush);
  PaintComposition(window);
}

// Waits until the owner has painted its centre, so that the splash does not
// stand on an empty frame: at most a second, the owner's painting going on
// meanwhile.
void WaitForOwnerPaint(HWND owner) {
  if (!owner || !IsWindow(owner)) return;
  for (int waited = 0; waited < kPaintWaitMs; waited += kPaintPollMs) {
    RECT client{};
    GetClientRect(owner, &client);
    HDC hdc = GetDC(owner);
    // One pixel in the middle of the client area stands for the whole window. Any colour but the
    // two accepted ones counts as not painted yet, and after the last look the splash goes ahead
    // regardless.
    COLORREF pixel = GetPixel(hdc, client.right / 2, client.bottom / 2);
    ReleaseDC(owner, hdc);
    if (pixel == kFrameBackground || pixel == RGB(255, 255, 255)) return;
    PlatformProcessEventsFor(kPaintPollMs);
  }
}

void Prepare(HWND window) {
  SplashImage& s = Image();
  s.window = window;
  s.font = CreateLightUIFont();
  s.margin = kTextMargin;
  // Borderless, as the template's pop-up window without caption.
  SetWindowLong(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE));

  std::string path = JoinPath(ApplicationFolders::ProgramFolder().c_str(), GetSplashImageName());
  std::string error;
  s.image = LoadImageFileBitmap(path.c_str(), &error);
  // The window stays up without an image: it keeps its present size, gets no progress bar, and the
  // paint functions return early because composedDC is still null.
  if (!s.image) {
    TraceMsg("Splash load: %s", error.c_str());
    return;
  }
  BITMAP info{};
  GetObject(s.image, sizeof info, &info);
  s.width = info.bmWidth;
  // A bitmap may report a negative height when its rows run from top to bottom; the sizes below
  // need the positive value.
  s.height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  s.imageDC = CreateCompatibleDC(nullptr);
  SelectObject(s.imageDC, s.image);
  s.composedDC = CreateCompatibleDC(nullptr);
  // The bitmap takes its colour format from imageDC, which must already hold the image. A fresh
  // memory device context holds a monochrome bitmap, and composedDC would therefore give a black
  // and white composition.
  s.composed = CreateCompatibleBitmap(s.imageDC, s.width, s.height);
  SelectObject(s.composedDC, s.composed);
  BitBlt(s.composedDC, 0, 0, s.width, s.height, s.imageDC, 0, 0, SRCCOPY);
  SetWindowPos(window, nullptr, 0, 0, s.width, s.height, SWP_NOZORDER | SWP_NOACTIVATE);

  if (StartupInProgress && EnsureStatusMeterClass()) {
    // A 3-pixel band 66 pixels above the bottom, indented by the text
    // margin on both sides.
    int left = kTextIndent + s.margin;
    // In an image 600 pixels wide the band starts at 82 and is 600 - 100 - 134 = 366 wide, so it
    // ends at 448.
    int width = s.width - 100 - 2 * s.margin;
    int bottom = s.height - 66;
    HWND bar = CreateWindowEx(0, kStatusMeterClass, "", WS_CHILD | WS_VISIBLE, left, bottom - 3,
                              width, 3, window,
                              reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kSplashProgressId)),
                              nullptr, nullptr);
    if (bar) {
      SendMessage(bar, kMeterSetRange, 0, kSplashProgressSteps);
      SendMessage(bar, kMeterSetColor, RGB(200, 200, 200), 0);
      SendMessage(bar, kMeterSetFlags, kMeterNoText | kMeterNoRemainder, 0);
    }
  }
  CenterWindowOnParent(window);
  // This has to come before the first Repaint, and only at start-up is there a frame still being
  // painted for the first time.
  if (StartupInProgress) WaitForOwnerPaint(GetParent(window));
  Repaint(window, nullptr);
}

// The start-up statuses' step: the progress bar moves while the splash is up.
void StepProgress() {
  // Statuses that arrive before CreateSplash has stored the handle, or after the window has gone,
  // move nothing.
  if (IsSplashShown()) SendDlgItemMessage(g_splash, kSplashProgressId, kMeterStep, 0, 0);
}

}  // namespace

const char* GetSplashImageName() { return "zumalsplash.png"; }

// The handle alone is not enough, since it could outlast its window.
bool IsSplashShown() { return g_splash && IsWindow(g_splash); }

void ResetSplashForTest() { g_shownOnce = false; }

void CreateSplash(HWND frame) {
  // Registered before the lock is tried, so the step is in place even when no splash appears;
  // StepProgress checks for the window itself.
  SetStartupStatusStep(&StepProgress);
  NamedLock lock(kSplashLockName);
  if (!lock.TryLockFor(kSplashLockWaitMs)) return;
  HWND window = nullptr;
  // A second call in the same run leaves window null and ends in the same trace as a failed
  // creation.
  if (!g_shownOnce)
    window = CreatePWDialogParam(kSplashTemplateName, frame, SplashDlgProc, 0);
  if (!window) {
    TraceMsg("CreateDialog() returned %d\n", static_cast<int>(GetLastError()));
  } else {
    g_splash = window;
    SetSplashWindow(window);
    CenterWindowOnParent(window);
    // Shown without activation, so that the splash does not take the keyboard focus from the
    // frame.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    g_shownOnce = true;
    UpdateWindow(window);
  }
  // The lock covers only the making of the window, not the time it stays up.
  lock.Unlock();
}


bool DestroySplash(int) {
  WriteStartupLog("Destroying splash", 0);
  // The window may already have gone by a key, a click or the watchdog; this is the ordinary case
  // that returns false.
  if (!g_splash || !IsWindow(g_splash)) {
    g_splash = nullptr;
    return false;
  }
  // WM_DESTROY is handled before this call returns, so the bitmaps are released and g_splash is
  // null by then.
  DestroyWindow(g_splash);
  return true;
}

INT_PTR SplashDlgProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // Routes the keyboard messages to this window through the message pre-translation until
      // WM_DESTROY empties it again.
      CurrentDialogWindow = window;
      Prepare(window);
      return TRUE;
    // Setting the window's text is how a status reaches the splash: it is drawn as the bottom line
    // instead of being kept as a caption.
    case WM_SETTEXT:
      Repaint(window, reinterpret_cast<const char*>(lParam));
      return TRUE;
    case WM_ERASEBKGND:
      Repaint(window, nullptr);
      // TRUE from a dialog procedure only says that the message was handled. The message's own
      // result goes through DWLP_MSGRESULT, where 1 means the background is already erased.
      SetWindowLongPtr(window, DWLP_MSGRESULT, 1);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      // The empty pair marks the window as painted; without it Windows would keep sending
      // WM_PAINT. The copy follows through a device context of its own and so covers the whole
      // client area, not just the invalid part.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      PaintComposition(window);
      return TRUE;
    }
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The start-up splash is a window of its own; the About box is a
      // modal dialog, which ends as dialogs do.
      if (window == g_splash)
        DestroyWindow(window);
      else
        EndDialog(window, IDCANCEL);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(window, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      Image().Release();
      Image().window = nullptr;
      // The handles are emptied only when they name this window, because an About box closing
      // through here must not clear another window's handle.
      if (g_splash == window) g_splash = nullptr;
      if (GetSplashWindow() == window) SetSplashWindow(nullptr);
      if (CurrentDialogWindow == window) CurrentDialogWindow = nullptr;
      if (MainAppWindow && IsWindow(MainAppWindow))
        SetWindowPos(MainAppWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return FALSE;
    default:
      return FALSE;
  }
}
