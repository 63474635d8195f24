// CLayoutEditor: the layout window procedure. Every message of the work
// window, and every message but WM_COMMAND of the layout view, passes here
// before the part editor's procedure: the current tool and mode get the
// first word, the private messages load, clear, close and redraw the
// layout, and the pointer position is shown. An exception thrown by any
// handler ends here as an internal-error report.
#include <cstdio>
#include <exception>
#include <string>

#include "core/Units.h"
#include "core/WindowHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "document/LayoutEditorHooks.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/EdgeMover.h"
#include "editor/modes/EditorMode.h"
#include "editor/modes/ZoomModes.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/AutoSave.h"
#include "graphics/stores/ActiveStore.h"
#include "editor/view/InternalErrorReport.h"
#include "layers/LayerList.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/BusyCursor.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/AppLink.h"

namespace {

constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;

constexpr unsigned kStrOpensLayoutFile = 7356;
// Editor message 2106 (wParam 1 shows, lParam the bar's show command).
constexpr UINT kMsgShowPropBarById = 2106;
// The Tab command of the part editor.
constexpr UINT kCmdTabKey = 23028;

// The tool's message procedure, when it has one: an answer of 0 consumes
// the message.
bool ToolConsumes(CEditTool* tool, UINT message, WPARAM wParam, LPARAM lParam) {
  return tool && tool->GetMessageProc() && tool->SendToCallback(message, wParam, lParam) == 0;
}

// "To RESIZE LAYOUT: ..." over a page edge.
constexpr int kResizeLayoutHint = 7106;

// The page edges are dragged with the layout tool, or without a tool.
bool ToolAllowsEdgeMover(CEditTool* tool) {
  return !tool || dynamic_cast<CPartEditTool*>(tool) != nullptr;
}

// The last layout position the info bar shows.
FPOINT g_lastShownPosition(-1e30f, -1e30f);
POINT g_lastScreenPosition{0, 0};

void ShowInInfoBar(const void* field, const char* text) {
  if (CInfoBar* bar = CInfoBar::GetViewBar()) bar->SetField(field, text);
}

}  // namespace

LRESULT CLayoutEditor::WindowProcHook(CGraphicsEditor* editor, HWND window, UINT message,
                                      WPARAM wParam, LPARAM lParam) {
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor))
    return layout->WindowProc(window, message, wParam, lParam);
  return CPartEditor::WindowProc(editor, window, message, wParam, lParam);
}

LRESULT CLayoutEditor::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      case kMsgLoadLayout:
        LoadLayout(reinterpret_cast<const char*>(lParam), 0, wParam != 0 ? 1 : 0);
        return 1;
      case kToolMsgColorPicked:
        return OnColorPicked(window, wParam, lParam);
      case kMsgClearEditor:
        OnClear();
        break;
      case kMsgEndModes:
        OnClosing();
        break;
      case kMsgAnswerOne:
        return 1;
      case kMsgShowPropBarById:
        // The editor's request to show a property bar goes to the main
        // frame, which holds the bars.
        if (MainAppWindow && MainAppWindow != window)
          ::SendMessage(MainAppWindow, message, wParam, lParam);
        return 1;
      case kToolMsgRedraw:
        DBUpdate(kRedrawAll, nullptr);
        return 1;
      case WM_MOUSEWHEEL:
        if (const auto& route = GetLayoutEditorHooks().routePaletteWheel;
            route && route(wParam, POINT{static_cast<SHORT>(LOWORD(lParam)),
                                         static_cast<SHORT>(HIWORD(lParam))}))
          return 0;
        if (ToolConsumes(m_pTool, message, wParam, lParam)) return 0;
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
      case WM_KEYDOWN:
        if (ToolConsumes(m_pTool, message, wParam, lParam)) return 0;
        break;
      case WM_PAINT:
        if (window == m_hWnd) {
          OnPaint();
          return 1;
        }
        break;
      case WM_CHAR:
        if (wParam == VK_TAB) {
          // The tool may take Tab; otherwise it is the Tab command, which
          // moves the focus into the property bar's fields.
          if (!ToolConsumes(m_pTool, message, wParam, lParam))
            OnCommandMessage(window, MAKEWPARAM(kCmdTabKey, 0), 0);
          return 1;
        }
        if (m_pMode && m_pMode->proc) {
          if (m_pMode->proc(m_pMode, this, message, wParam, lParam))
            m_pMode = DeleteMode(m_pMode, this);
          return 0;
        }
        if (ToolConsumes(m_pTool, message, wParam, lParam)) return 0;
        break;
      case WM_COMMAND:
        return OnCommandMessage(window, wParam, lParam);
      case WM_MENUSELECT:
        if (OnMenuSelect(window, wParam, lParam)) return 1;
        break;
      case WM_MOUSEMOVE:
        return OnMouseMove(window, wParam, lParam);
      case WM_LBUTTONDOWN:
        if (m_pMode && m_pMode->proc) {
          if (m_pMode->proc(m_pMode, this, message, wParam, lParam))
            m_pMode = DeleteMode(m_pMode, this);
          return 0;
        }
        if (window == m_hWnd && ToolAllowsEdgeMover(m_pTool)) {
          // A press on a page edge or corner drags it.
          int kind = 0;
          if (EdgeMoverWouldStart(*this, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                                  &kind)) {
            m_pMode = CreateMode(&EdgeMoverProc, this, kind, kind);
            return 1;
          }
        }
        break;
      case WM_QUERYNEWPALETTE:
      case WM_PALETTECHANGED:
        // The display is true-colour: there is no palette to realise.
        return 1;
      case WM_INITMENU: {
        // The part editor's common rules, then the layout's own when the
        // menu is announced to the editor's own window.
        const LRESULT answer = CPartEditor::WindowProc(this, window, message, wParam, lParam);
        if (window == GetEditorHwnd() || window == m_hWnd)
          MenuUpdate(window, reinterpret_cast<HMENU>(wParam));
        return answer;
      }
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
      case WM_DESTROY:
      default:
        break;
    }
    return CPartEditor::WindowProc(this, window, message, wParam, lParam);
  } catch (const std::exception& error) {
    std::string text = error.what();
    if (text.size() > 999) text.resize(999);
    ReportInternalError(text.c_str());
  } catch (...) {
    ReportInternalError("Unknown exception");
  }
  return 1;
}

LRESULT CLayoutEditor::OnCommandMessage(HWND window, WPARAM wParam, LPARAM lParam) {
  // While a font is edited its editor's commands come first; the tool has
  // the next word on every command, then the chain of command handlers.
  if (IsFontMode() && OnFontCommand(window, LOWORD(wParam)) != 0) return 0;
  if (ToolConsumes(m_pTool, WM_COMMAND, wParam, 0)) return 0;
  if (DispatchLayoutCommand(window, wParam, lParam) != 0) return 0;
  // The part editor's command handling does not offer it to the tool a
  // second time.
  SetToolHadCommand(true);
  const LRESULT answer = CPartEditor::WindowProc(this, window, WM_COMMAND, wParam, lParam);
  SetToolHadCommand(false);
  return answer;
}

LRESULT CLayoutEditor::OnColorPicked(HWND window, WPARAM wParam, LPARAM lParam) {
  if (ToolConsumes(m_pTool, kToolMsgColorPicked, wParam, lParam)) return 0;
  (void)window;
  SetColor(reinterpret_cast<const CColor6*>(lParam), static_cast<DWORD>(wParam), nullptr);
  return 1;
}

void CLayoutEditor::OnClear() {
  for (std::string& name : fileNames_) name.clear();
  SetRecordTitle("");
  NoSelection();
  GetLayerList().Reset();
  // A cleared layout leaves nothing to recover.
  DeleteAutoSaveFile(documentPath_);
  RemoveActiveStore();
}

void CLayoutEditor::OnClosing() {
  CBusyCursorScope busy;
  // A normal close leaves nothing to recover; nothing writes the store
  // while the lists close.
  if (!keepAutoSaveFile_) DeleteAutoSaveFile(documentPath_);
  RemoveActiveStore();
  CActiveStore::SetCurrent(nullptr);
  g_RecentFiles.Save();
  if (CurrentSettingsStore) {
    const bool maximized = MainAppWindow && IsZoomed(MainAppWindow);
    CurrentSettingsStore->SetInt("Globals.Maximized", maximized ? 1 : 0);
    if (g_LayoutSettingsChanged) {
      CurrentSettingsStore->SetFloat("Globals.DefFileSize.w", Globals.DefFileSize.w);
      CurrentSettingsStore->SetFloat("Globals.DefFileSize.h", Globals.DefFileSize.h);
      CurrentSettingsStore->SetString("Globals.CurFont", Globals.CurFont);
      CAppLink* app = CAppLink::Get();
      CurrentSettingsStore->SetString("szCurPrinter", app ? app->GetCurrentPrinterName() : "");
    }
  }
  // The part editor closes its lists next: no redraw from here on.
  g_bEditorClosing = true;
}

LRESULT CLayoutEditor::OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  const FPOINT position = WindowToReal(x, y);
  if (PanState != 0 && window == m_hWnd) {
    // The space bar held (or the middle button's pan): the hand pan mode
    // moves the view with the mouse.
    PanState = 2;
    if (!m_pMode) m_pMode = CreateMode(&HandPanModeProc, this, kHandPanBySpace, 0);
    CPartEditor::WindowProc(this, window, WM_MOUSEMOVE, wParam, lParam);
    return 1;
  }
  POINT screen{x, y};
  ClientToScreen(window, &screen);
  g_lastScreenPosition = screen;
  if (m_pMode && (wParam & (MK_LBUTTON | MK_RBUTTON))) {
    CPartEditor::WindowProc(this, window, WM_MOUSEMOVE, wParam, lParam);
    return 1;
  }
  if (!m_pMode && window == m_hWnd && !(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) &&
      ToolAllowsEdgeMover(m_pTool)) {
    // Over a page edge or corner the cursor says that it can be dragged.
    int kind = 0;
    if (Globals.AllowLayoutSizeDrag && !IsAltKeyDown() &&
        HitPageEdge(x, y, 6, &kind) != kEdgeNone) {
      if (!Globals.EdgeMoverNeedsCtrl || (wParam & MK_CONTROL)) SetEdgeMoverCursor(kind);
      ShowHint(kResizeLayoutHint);
      return 1;
    }
  }
  if (position.x != g_lastShownPosition.x || position.y != g_lastShownPosition.y) {
    char text[160];
    std::snprintf(text, sizeof text, "( %s, %s )",
                  FormatLength(position.x, 0, GetDefaultPrecision()),
                  FormatLength(position.y, 1, GetDefaultPrecision()));
    ShowInInfoBar(this, text);
    g_lastShownPosition = position;
  }
  CPartEditor::WindowProc(this, window, WM_MOUSEMOVE, wParam, lParam);
  return 1;
}

LRESULT CLayoutEditor::OnMenuSelect(HWND, WPARAM wParam, LPARAM) {
  const UINT id = LOWORD(wParam);
  if (id < kFirstRecentFileId || id > kLastRecentFileId) return 0;
  const std::string path = g_RecentFiles.GetAt(static_cast<int>(id - kFirstRecentFileId));
  ShowInInfoBar(nullptr, FormatResString(kStrOpensLayoutFile, GetFileNameFromPath(path.c_str())));
  return 1;
}
