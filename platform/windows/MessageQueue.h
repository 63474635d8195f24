// The user-interface thread's message queue. Sent messages go straight into
// the window procedure; posted messages and input wait in our own queue and
// are delivered in order, either by the program's GetMessage loop or, while
// only the Qt event loop runs (modal dialogs, PlatformRun), by the layer
// itself (TranslateMessage and DispatchMessage each, as a message loop
// would).
//
// Retrieval order: posted messages and input in arrival order, then WM_QUIT,
// then WM_PAINT for windows with an update region, then WM_TIMER.
#pragma once

#include "platform/windows/WinMessages.h"
#include "platform/windows/WinTypes.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
  DWORD lPrivate;  // the layer's own: ties a key message to the text it typed
};

// Calls the window procedure and returns its result (0 for an unknown
// window). From another thread the call is carried out on the user-interface
// thread while the caller waits. HWND_BROADCAST sends to every top-level
// window.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Queues a message for a window (null: a message without a window); FALSE
// for an unknown window. HWND_BROADCAST posts to every top-level window.
// Safe from any thread.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Queues a message without a window for a thread; only the user-interface
// thread has a queue. Safe from any thread.
// Only the tests call it; defined in tests/support/probes.
BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);

// Asks the message loop to end: GetMessage returns 0 with the code in
// WM_QUIT's wParam once nothing else is waiting.
void PostQuitMessage(int exitCode);

// Looks for a message: filter is a window (its descendants included), null
// for all, (HWND)-1 for messages without a window; first and last bound the
// message numbers (both 0: all; WM_QUIT matches always). Input that Qt has
// waiting is taken into the queue first, so long operations can poll for
// keys. PM_REMOVE takes the message; WM_PAINT stays until the window is
// validated.
BOOL PeekMessage(MSG* msg, HWND filter, UINT first, UINT last, UINT remove);

// Waits for a message and takes it; 0 for WM_QUIT, -1 for a bad filter.
BOOL GetMessage(MSG* msg, HWND filter, UINT first, UINT last);

// Turns WM_KEYDOWN / WM_SYSKEYDOWN into WM_CHAR / WM_SYSCHAR messages, one
// per UTF-16 code unit of the text the key typed, queued to come next.
// Returns nonzero for every key message.
BOOL TranslateMessage(const MSG* msg);

// Calls the procedure of the message's window (for WM_TIMER with a timer
// procedure in lParam, that procedure) and returns its result.
LRESULT DispatchMessage(const MSG* msg);

// A message number for a name, the same for the same name (ASCII case
// ignored) during the process, between 0xC000 and 0xFFFF; 0 for an empty
// name. Safe from any thread.
UINT RegisterWindowMessage(const char* name);

// The thread a window belongs to (always the user-interface thread).
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// Holds back mouse and key input to the program's windows while long work
// runs that no command may re-enter (a layout save or load): input arriving
// meanwhile is kept aside and queued, in its order, when the last hold ends;
// the Escape key still reaches the queue and GetAsyncKeyState. Calls nest;
// each true needs its false.
void HoldUserInput(bool hold);
// Only the tests call it; defined in tests/support/probes.
bool IsUserInputHeld();
