/*
 * Shows the program's message boxes and those for system errors. The system error calls share one
 * helper, which turns the code into text, fills a fixed buffer and shows a box without owner.
 * AppMessageBox takes finished text instead, picks its owner from the keyboard focus and returns
 * the focus when the box closes.
 */
#include "core/AppMessageBox.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/ProductCaption.h"
#include "core/SystemError.h"
#include "platform/windows/FocusCapture.h"
#include "platform/system/LastError.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"

namespace {

constexpr std::size_t kCaptionSize = 200;
constexpr std::size_t kSystemBoxSize = 400;

// Composes the box text into a 400-character buffer: the format filled with
// the caller's text and the system text, or the system text alone when the
// caller gave none.
int ShowErrorBox(const char* format, const char* subject, int errorCode, UINT style) {
  // Read before anything else is called, since a later system call may overwrite the thread's
  // error.
  if (errorCode == 0) errorCode = GetLastError();
  // The system text lives in a static buffer; keep a copy before formatting.
  const std::string systemText = GetSystemErrorText(errorCode);
  // Longer texts are cut at 399 characters, and the system text, coming last, is cut first.
  char text[kSystemBoxSize];
  if (subject)
    std::snprintf(text, sizeof text, format, subject, systemText.c_str());
  else
    std::snprintf(text, sizeof text, "%s", systemText.c_str());
  return MessageBox(nullptr, text, GetProductCaption(), style);
}

}  // namespace

HWND GetFocusPopupWindow() {
  for (HWND w = GetFocus(); w; w = GetParent(w)) {
    // WS_POPUP is the top bit, so the signed style is made unsigned before the test.
    if (static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & WS_POPUP) return w;
  }
  return nullptr;
}

void AppMessageBeep(UINT style) { MessageBeep(style & MB_ICONMASK); }

int AppMessageBox(const char* text, const char* caption, UINT style) {
  // Looked up before the box opens, because the box takes the focus itself.
  HWND owner = GetFocusPopupWindow();
  char boxCaption[kCaptionSize];
  std::snprintf(boxCaption, sizeof boxCaption, "%s",
                caption && *caption ? caption : kDefaultBoxCaption);
  AppMessageBeep(style);
  int answer = MessageBox(owner, text ? text : "", boxCaption, style | MB_TASKMODAL);
  // Messages are still handled while the box is open, so the owner may be gone by now.
  if (owner && IsWindow(owner)) SetFocus(owner);
  return answer;
}

int ShowSystemError(const char* message, int errorCode, UINT style) {
  return ShowErrorBox("%s: %s", message, errorCode, style);
}

int ShowFileOpenError(const char* path, int errorCode, UINT style) {
  return ShowErrorBox(
      "There was a problem opening the file:\n\n%s\n\nThe error message from Windows was:\n\n%s",
      path, errorCode, style);
}

int ShowFileWriteError(const char* path, int errorCode, UINT style) {
  return ShowErrorBox(
      "There was a problem writing to the file:\n\n%s\n\nThe error message from Windows was:\n\n%s",
      path, errorCode, style);
}
