// The program's message boxes: every failure the user is told about goes
// through these. Callers pass texts they have already translated.
#pragma once

#include "platform/windows/WinTypes.h"

// Caption used when a box is given none.
constexpr const char* kDefaultBoxCaption = "Lumaform 7";

// Shows a task-modal box owned by the popup window that holds the keyboard
// focus (see GetFocusPopupWindow), gives the focus back to it afterwards and
// returns the button pressed (IDOK, IDYES ...). An empty or missing caption
// reads "Lumaform 7".
int AppMessageBox(const char* text, const char* caption, UINT style);

// The system's alert sound for a box style.
void AppMessageBeep(UINT style);

// From the window that has the keyboard focus upwards through its parents,
// the first one whose style has WS_POPUP (a dialog or a frame); null when
// there is none.
HWND GetFocusPopupWindow();

// A box with the system's text for the error code (0 = the thread's last
// error): "<message>: <system text>" when a message is given, else the
// system text alone. Shown without owner under the product caption.
int ShowSystemError(const char* message, int errorCode, UINT style);

// The same for file errors, naming the path; with a null path only the
// system text is shown.
int ShowFileOpenError(const char* path, int errorCode, UINT style);
int ShowFileWriteError(const char* path, int errorCode, UINT style);
