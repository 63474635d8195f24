/*
 * Holds the values shared between the manager and the tool in plain file-level variables, without
 * locking.
 */
#include "led/library/LibraryManagerLink.h"

#include "core/MessagePump.h"

namespace {

HWND g_window = nullptr;
int g_cancel = 0;
float g_mpf = 0;
CLibraryManagerLink::CapHeightView g_capHeightView = nullptr;

}  // namespace

HWND CLibraryManagerLink::GetWindow() { return g_window; }
void CLibraryManagerLink::SetWindow(HWND window) { g_window = window; }
// Returns a reference, so callers set and clear the flag itself.
int& CLibraryManagerLink::CancelFlag() { return g_cancel; }
float CLibraryManagerLink::GetMPF() { return g_mpf; }
void CLibraryManagerLink::SetMPF(float mpf) { g_mpf = mpf; }

bool CLibraryManagerLink::PumpAndTestCancel(int messages) {
  // Pumping comes before the test, so a cancel raised by a message dispatched here is reported by
  // this same call.
  if (g_window) PumpMessages(g_window, messages);
  return g_cancel != 0;
}

void CLibraryManagerLink::SetCapHeightView(CapHeightView view) { g_capHeightView = view; }

void CLibraryManagerLink::ShowCapHeight(CPartEditor& editor) {
  if (g_capHeightView) g_capHeightView(editor);
}
