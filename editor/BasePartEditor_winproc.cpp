// CGraphicsEditor: the default window procedure with its view, mode and
// diagnostic commands, the save question and the layout's name.
#include <cstring>
#include <string>

#include "services/AppSwitches.h"
#include "editor/BasePartEditor_winprocInternals.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/Registry.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "core/AppMessageBox.h"
#include "core/files/PathHelpers.h"
#include "core/WindowHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/HistoryLogging.h"
#include "document/xmllayout/BitmapCompanionFile.h"
#include "editor/BasePartEditor.h"
#include "editor/BasePartEditorInternals.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/EditorMode.h"
#include "editor/tools/EditTool.h"
#include "graphics/host/InfoBarLink.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/update/SoftwareUpdate.h"


CGraphicsEditor* base_part_editor_winproc_internals::g_lastEditor = nullptr;

namespace {


// Commands of the default procedure.
constexpr UINT kCmdViewRefresh = 115;
constexpr UINT kCmdZoomIn = 1257;
constexpr UINT kCmdZoomOut = 1258;
constexpr UINT kCmdDbUpdate = 5051;
constexpr UINT kCmdShowPopupMenu = 22023;
constexpr UINT kCmdDrawOutlines = 23099;
constexpr UINT kCmdDebugOutput = 23256;
constexpr UINT kCmdKvbMode = 23257;  // IDM_KVBMODE
constexpr UINT kCmdDeleteRegistry = 23673;
constexpr UINT kCmdFileClose = 31147;
constexpr UINT kCmdDownloadUpdate = 24758;
constexpr UINT kCmdFileSave = 103;

constexpr unsigned kStrSaveChanges = 7020;
constexpr unsigned kStrUntitled = 7661;
constexpr unsigned kStrUntitledShort = 105;
constexpr unsigned kStrRegistryCleared = 7433;

void LogCommand(const char* name) { CActivityLog::Global().LogCommand(name); }

// The zoom-box mode with its kind and data; nothing while no zoom-box
// procedure is registered.
void StartZoomBox(CGraphicsEditor* editor, int kind, LPARAM data) {
  MODEPROC proc = GetZoomBoxModeProc();
  if (!proc) return;
  editor->m_pMode = DeleteMode(editor->m_pMode, editor);
  editor->m_pMode = CreateMode(proc, editor, kind, data);
}

}  // namespace

namespace {

// The model's lines on the information bar.
void InfoBarDiagnosticLine(const char* text) { InfoBarPrintf("%s", text); }
void InfoBarLine(const char* text) { InfoBarPrintfAlways("%s", text); }

}  // namespace

LRESULT CGraphicsEditor::DefaultWindowProc(CGraphicsEditor* editor, HWND window, UINT message,
                                           WPARAM wParam, LPARAM lParam) {
  base_part_editor_winproc_internals::g_lastEditor = editor;
  g_editorWindowProcRan = true;
  SetInfoBarLines(&InfoBarDiagnosticLine, &InfoBarLine);
  if (!editor) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case kMsgQuerySave:
      return editor->QuerySave() ? 1 : 0;
    case kMsgRecalcLayout:
      editor->DoRecalcLayout(wParam != 0, lParam != 0);
      return 0;
    case kMsgToTool:
      return editor->m_pTool ? editor->m_pTool->WindowProc(message, wParam, lParam) : 0;
    case kMsgEndModes:
      editor->m_pMode = DeleteMode(editor->m_pMode, editor);
      editor->m_ZoomHistory.Clear();
      return 0;
    case WM_MOUSEWHEEL:
      // Shift with the wheel scrolls sideways, a line of the scroll bar a
      // notch; the wheel alone, or with Ctrl, zooms about the pointer.
      if (LOWORD(wParam) & MK_SHIFT) {
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        const WORD code = delta > 0 ? SB_LINELEFT : SB_LINERIGHT;
        for (int notch = std::max(1, std::abs(delta) / 120); notch > 0; --notch)
          editor->OnScroll(false, MAKEWPARAM(code, 0));
        return 0;
      }
      editor->WheelZoom(GET_WHEEL_DELTA_WPARAM(wParam),
                        POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case kMsgZoomBoxDone:
      if (FRECT::IsSet(editor->m_ZoomBox.left, editor->m_ZoomBox.top, editor->m_ZoomBox.right,
                       editor->m_ZoomBox.bottom))
        editor->SetView(editor->NormalizeZoomBox());
      else
        editor->RecalcLayout(false, true);
      editor->m_ZoomBox = FRECT();
      return 0;
    case kMsgClearEditor:
      editor->ClearEditor();
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (CEditorMode* mode = editor->m_pMode) {
        if (mode->proc(mode, editor, message, wParam, lParam))
          editor->m_pMode = DeleteMode(editor->m_pMode, editor);
        return 0;
      }
      SetCursor(LoadStandardCursor());
      return 1;
    case WM_VSCROLL:
    case WM_HSCROLL:
      return editor->OnScroll(message == WM_VSCROLL, wParam);
    case WM_RBUTTONDOWN: {
      editor->EraseZoomBox();
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &p);
      if (editor->m_pTool) editor->m_pTool->OnRightButtonDown();
      StartZoomBox(editor, 1,
                   static_cast<LPARAM>((static_cast<DWORD>(p.y) << 16) |
                                       (static_cast<DWORD>(p.x) & 0xFFFF)));
      return 0;
    }
    case WM_SIZE:
      if (window == GetEditorHwnd()) {
        SaveWindowRect(window, "App");
        editor->ResizeWorkWindow();
      }
      break;
    case WM_DISPLAYCHANGE:
      SetDisplayDepth(static_cast<int>(wParam));
      return 0;
    case WM_COMMAND:
      return editor->OnCommand(LOWORD(wParam), lParam) ? 0 : 1;
    default:
      break;
  }
  // What the editor leaves alone: the host and command windows answer
  // "not handled" so that the view runs the class library's handling.
  if (window == GetEditorHwnd() || window == editor->m_hCommandWnd) return kNotHandledByEditor;
  return DefWindowProc(window, message, wParam, lParam);
}

namespace {
// The commands OnCommand takes, beside its switch: the last level of every
// editor's command handling.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CGraphicsEditor::OnCommand",
     {kCmdViewRefresh, kCmdZoomIn, kCmdZoomOut, kCmdDbUpdate, kCmdShowPopupMenu, kCmdDrawOutlines,
      kCmdDebugOutput, kCmdKvbMode, kCmdDeleteRegistry, kCmdDownloadUpdate},
     [](CLayoutEditor& e, UINT c) { return e.CGraphicsEditor::OnCommand(c, 0) ? 1 : 0; }});
}  // namespace

bool CGraphicsEditor::OnCommand(UINT id, LPARAM lParam) {
  switch (id) {
    case kCmdViewRefresh:
      LogCommand("IDM_VIEW_REFRESH");
      DBUpdate(kRedrawAll, nullptr);
      RecalcLayout(true, true);
      return true;
    case kCmdZoomIn:
      LogCommand("IDM_VIEW_ZOOM_ZOOM_IN");
      EraseZoomBox();
      StartZoomBox(this, 0, lParam);
      return true;
    case kCmdZoomOut:
      LogCommand("IDM_VIEW_ZOOM_ZOOM_OUT");
      ZoomOut(false, true);
      return true;
    case kCmdDbUpdate:
      LogCommand("IDM_DBUPDATE");
      DBUpdate(kRedrawAll, nullptr);
      return true;
    case kCmdShowPopupMenu:
      LogCommand("IDM_SHOWPOPUPMENU");
      if (HWND host = GetEditorHwnd()) SendMessage(host, kMsgShowPopupMenu, 0, 0);
      return true;
    case kCmdDrawOutlines: {
      LogCommand("IDM_DRAWOUTLINES");
      if (CurrentSettingsStore) {
        int on = CurrentSettingsStore->GetInt(nullptr, "Globals.ShowOutlines", "0");
        CurrentSettingsStore->SetInt("Globals.ShowOutlines", on ? 0 : 1);
      }
      if (m_hCommandWnd) SendMessage(m_hCommandWnd, kMsgOutlinesToggled, 0, 0);
      RecalcLayout(true, true);
      return true;
    }
    case kCmdDebugOutput: {
      const int on = GetAllowDebugOutput() ? 0 : 1;
      SetAllowDebugOutput(on);
      std::string text = std::string("Debug output ") + (on ? "Enabled" : "Disabled");
      AppMessageBox(text.c_str(), nullptr, MB_OK);
      if (CurrentSettingsStore) {
        CurrentSettingsStore->SetInt("fErrorOnNoPipeConnect", on);
        CurrentSettingsStore->SetInt("Globals.AllowDebugOutput", on);
      }
      return true;
    }
    case kCmdKvbMode: {
      // The bitmap companion mode of the XML layout writer, a diagnostic.
      LogCommand("IDM_KVBMODE");
      SetBitmapCompanionMode(!GetBitmapCompanionMode());
      const std::string text = std::string("Bitmap companion file mode ") +
                               (GetBitmapCompanionMode() ? "Enabled" : "Disabled");
      AppMessageBox(text.c_str(), nullptr, MB_OK);
      return true;
    }
    case kCmdDeleteRegistry: {
      LogCommand("IDM_DELREGISTRY");
      std::string branch = std::string("Software\\Orvanta\\") + GetProductTitle();
      CRegistry::DeleteKey(branch, nullptr, HKEY_CURRENT_USER);
      // The settings themselves lie under the program's own branch, which the
      // edition and the language name: the question below says they went.
      if (const std::string own = AppRegistryBranch(); own != branch)
        CRegistry::DeleteKey(own, nullptr, HKEY_CURRENT_USER);
      // Without this the exit would write the settings straight back.
      SettingsCleared = 1;
      if (AppMessageBox(GetResString(kStrRegistryCleared), nullptr, MB_YESNO) == IDYES)
        PostQuitMessage(0);
      return true;
    }
    case kCmdDownloadUpdate:
      LogCommand("IDM_DOWNLOAD_UPDATE");
      CheckForSoftwareUpdate();
      return true;
    case kCmdFileClose:
      LogCommand("IDM_FILE_CLOSE");
      return false;
    default:
      return false;
  }
}

void CGraphicsEditor::ClearEditor() {
  m_View = FRECT();
  m_bUserWorkedInView = false;
  LogHistoryText("Clearing Actions - WM_CLEAREDITOR");
  if (m_pHistory) m_pHistory->Clear();
  m_ZoomHistory.Clear();
  if (HWND vertical = GetVerticalRulerHwnd()) {
    DestroyWindow(vertical);
    if (HWND horizontal = GetHorizontalRulerHwnd()) DestroyWindow(horizontal);
    SetRulerWindows(nullptr, nullptr);
  }
  if (m_hWnd) ShowWindow(m_hWnd, SW_HIDE);
  m_pMode = DeleteMode(m_pMode, this);
}

bool CGraphicsEditor::QuerySave() {
  if (QueryHistoryState()) return true;
  const std::string name = GetLayoutName();
  int answer = AppMessageBox(FormatResString(kStrSaveChanges, name.c_str()), nullptr,
                             MB_YESNOCANCEL | MB_TASKMODAL);
  if (answer == IDYES) {
    if (m_hCommandWnd) SendMessage(m_hCommandWnd, WM_COMMAND, kCmdFileSave, 0);
    return QueryHistoryState();
  }
  return answer == IDNO;
}

bool CGraphicsEditor::BlankAndReset() {
  if (!QuerySave()) return false;
  if (HWND main = *GetMainEditorHwndPtr()) SendMessage(main, WM_COMMAND, 200, 0);
  if (HWND host = GetEditorHwnd()) SendMessage(host, kMsgClearEditor, 0, 0);
  BlankLayout(1);
  return true;
}

const char* CGraphicsEditor::GetTitle() const {
  static char title[260];
  title[0] = 0;
  if (HWND host = GetEditorHwnd()) GetWindowText(host, title, sizeof title);
  return title;
}

std::string CGraphicsEditor::GetLayoutName() const {
  const char* name = GetFileNameFromPath(GetTitle());
  return name && *name ? name : GetResString(kStrUntitled);
}
