/*
 * Holds the main window's handle, writable through its slot, and asks the installed callback for
 * the work window on each call.
 */
#include "graphics/host/EditorWindows.h"

namespace {

HWND g_mainWindow = nullptr;
HWND (*g_workWindowSource)() = nullptr;

}  // namespace

HWND* MainEditorWindowSlot() { return &g_mainWindow; }

void SetCurrentWorkWindowSource(HWND (*source)()) { g_workWindowSource = source; }

HWND CurrentWorkWindow() { return g_workWindowSource ? g_workWindowSource() : nullptr; }
