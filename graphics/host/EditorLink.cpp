/*
 * Keeps a plain, unowned pointer to the current editor and routes keyboard focus to its window.
 */
#include "graphics/host/EditorLink.h"

#include "geometry/device/RealWnd.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"

namespace {
CEditorLink* g_currentEditor = nullptr;
}

CEditorLink* CEditorLink::GetCurrent() { return g_currentEditor; }
void CEditorLink::SetCurrent(CEditorLink* editor) { g_currentEditor = editor; }

bool CEditorLink::FocusWindow() {
  CRealWnd* view = g_currentEditor ? g_currentEditor->GetRealWnd() : nullptr;
  HWND window = view ? view->GetWindow() : nullptr;
  // A handle can outlast its window, so a non-null one is still checked before SetFocus.
  if (!window || !IsWindow(window)) return false;
  SetFocus(window);
  return true;
}
