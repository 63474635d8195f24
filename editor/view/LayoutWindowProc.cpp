/*
 * Routes the work window's messages to whichever editor is current at that moment, looked up anew
 * for each message, and registers the window class that names this procedure.
 */
#include "editor/view/LayoutWindowProc.h"

#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

namespace {

bool g_autoSaveRequested = false;

}  // namespace

LRESULT LayoutWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP) && g_autoSaveRequested) {
    TraceMsg("Posting auto save timer msg");
    if (HWND main = *GetMainEditorHwndPtr()) PostMessage(main, WM_TIMER, 1, 0);
  }
  // Creation and closing are the system's alone.
  if (message == WM_CREATE || message == WM_CLOSE)
    return DefWindowProc(hwnd, message, wParam, lParam);
  CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor();
  if (!editor || !editor->m_pWndProc) return DefWindowProc(hwnd, message, wParam, lParam);
  // Presses, wheel turns and keys count as user work, while moves and releases don't; noting it
  // first does not consume the message.
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
      editor->NoteUserWorkedInView();
      break;
    default:
      break;
  }
  return editor->m_pWndProc(editor, hwnd, message, wParam, lParam);
}

bool RegisterWorkspaceClass(HINSTANCE instance, const char* className) {
  WNDCLASS existing{};
  // A second RegisterClass under the same name would fail, so an existing class counts as success,
  // whatever its style or procedure.
  if (GetClassInfo(instance, className, &existing)) return true;
  WNDCLASS wc{};
  // Without CS_DBLCLKS no double-click messages arrive; the background brush stays null, so the
  // system does not erase the window.
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
  wc.lpfnWndProc = &LayoutWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  return RegisterClass(&wc) != 0;
}
