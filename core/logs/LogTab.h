// Printing into the log tab of the side bar from anywhere in the program.
// Until the tab exists (CLogTabDlg registers itself) every function does
// nothing, so they are safe before the side bar is built. Callers pass
// their own line ends; a formatted text is cut at 4999 characters.
//
// LogTabPrintf is for the user-interface thread. LogTabDebugPrintf may be
// called from any thread: its callers are serialised by a lock, and text
// from another thread is queued under the lock and appended on the
// user-interface thread through a posted message; the lock is never held
// while a message is sent, so a worker never blocks the interface thread.
#pragma once

#include <functional>
#include <string>

#include "platform/windows/WinTypes.h"

// The longest formatted text that reaches the tab.
constexpr int kLogTabTextLimit = 4999;
// The message a tab receives when text waits in the queue.
constexpr UINT kLogTabFlushMessage = 0x0A47;

// The tab's receiver of appended text (null: no tab), for the tab and for
// tests that stand in for it.
using LogTabSink = std::function<void(const std::string& text)>;
// Only the tests call it; defined in tests/support/probes.
void SetLogTabSink(LogTabSink sink);

// The tab registers its appender, its clearing and its window (to which
// queued text is signalled); null or empty functions unregister it.
void RegisterLogTab(LogTabSink append, std::function<void()> clear, HWND window);
// Unregisters the tab of that window (null: whichever is registered).
void UnregisterLogTab(HWND window = nullptr);
// Only the tests call it; defined in tests/support/probes.
bool LogTabExists();

// Formats the text and appends it to the tab when the tab exists (output
// is always allowed in this program). Nonzero when it was written.
int LogTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For diagnostic lines, from any thread: written only in the diagnostic
// mode, with "Globals.DevLoggingEnabled" on and when the data file
// "LTTd.dat" existed at the first call of the run.
void LogTabDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Empties the tab's text when the tab exists.
void ClearLogTab();
// Appends the text queued by other threads; the tab calls it on the
// user-interface thread when it receives kLogTabFlushMessage.
void FlushLogTabQueue();
// For tests: the marker test of LogTabDebugPrintf runs again at its next
// call.
void ResetLogTabMarkerForTest();
