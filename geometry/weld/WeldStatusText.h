// The status line of the weld: short phase texts ("Weld : Pipe", "ROL: done")
// shown in the editor's info bar while a weld runs. Callers on any thread
// only deposit the newest text; a background thread, started on first use,
// copies it into the window at most every 50 ms, so texts that come faster
// are overwritten before they are shown.
#pragma once

#include "platform/windows/WinTypes.h"

// printf-style; at most 999 characters are formatted and 299 kept. Never
// waits for the window.
void SetWeldStatusText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The window the status texts go to; each weld sets it when it begins its
// passes (the last one set wins). Null: texts go nowhere.
void SetWeldStatusWindow(HWND window);
// Only the tests call it; defined in tests/support/probes.
HWND GetWeldStatusWindow();

// Where the weld finds the info bar: the view that owns it registers a
// function that returns it (null: no info bar, no status line).
void SetWeldInfoBarSource(HWND (*source)());
HWND GetWeldInfoBarWindow();

// Whether the status thread has been started (by the first text).
// Only the tests call it; defined in tests/support/probes.
bool IsWeldStatusThreadStarted();
// The latest text deposited.
// Only the tests call it; defined in tests/support/probes.
void GetWeldStatusText(char* buffer, int size);
