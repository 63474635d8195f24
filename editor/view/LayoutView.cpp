#include "editor/view/LayoutView.h"

#include "core/AppMessageBox.h"
#include "core/DrawingHelpers.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "core/startup/StartupStatus.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoHooks.h"
#include "document/LayoutIO.h"
#include "editor/BasePartEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/view/LayoutDocLink.h"
#include "editor/view/LayoutWindowProc.h"
#include "geometry/weld/WeldStatusText.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/system/ProcessId.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/DrawingEngineSelection.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "ui/BottomProgressBar.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/AppLink.h"

namespace {

constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_COPYGLOBALDATA = 0x0049;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_RENDERFORMAT = 0x0305;
constexpr DWORD kStyleBorder = 0x00800000;
// The slate the view is erased with while the program starts.
constexpr COLORREF kStartupBackground = 0x988166;

CLayoutView* g_view = nullptr;
HWND g_viewWindow = nullptr;

// Data messages are taken only from windows of this process.
bool FromThisProcess(WPARAM sender) {
  DWORD process = 0;
  return GetWindowThreadProcessId(reinterpret_cast<HWND>(sender), &process) != 0 &&
         process == GetCurrentProcessId();
}

}  // namespace

CLayoutView* CLayoutView::GetView() { return g_view; }
HWND GetLayoutViewHwnd() { return g_viewWindow; }

namespace {

// The view's editor becomes the current layout, part and graphics editor
// and the graphics' host.
void MakeCurrent(CLayoutEditor& editor) {
  ::SetCurrentEditor(&editor);
  CGraphicsEditor::SetCurrentEditor(&editor);
  CPartEditor::SetCurrent(&editor);
  CGraphicHost::SetCurrent(&editor);
  g_LayoutEditor = &editor;
  // Undo actions made with the reset-tool flag end the running tool
  // through the layout editor.
  GetUndoHooks().resetEditTool = [] {
    if (g_LayoutEditor) g_LayoutEditor->ResetEditTool(true);
  };
}

}  // namespace

CLayoutView::CLayoutView() {
  MakeCurrent(editor_);
  g_view = this;
  if (CAppLink* app = CAppLink::Get()) app->RegisterLayoutEditor(&editor_);
  docLink_ = std::make_unique<CLayoutDocLink>(*this);
  SetDocLayoutLink(docLink_.get());
  BuildCommandMap();
}

CLayoutView::~CLayoutView() {
  for (CWnd* dialog : dialogs_) delete dialog;
  dialogs_.clear();
  if (::GetCurrentEditor() == &editor_) ::SetCurrentEditor(nullptr);
  if (CGraphicsEditor::GetCurrentEditor() == &editor_) CGraphicsEditor::SetCurrentEditor(nullptr);
  if (CPartEditor::GetCurrent() == &editor_) CPartEditor::SetCurrent(nullptr);
  if (CGraphicHost::GetCurrent() == &editor_) CGraphicHost::SetCurrent(nullptr);
  if (g_LayoutEditor == &editor_) g_LayoutEditor = nullptr;
  if (CAppLink* app = CAppLink::Get()) app->UnregisterLayoutEditor(&editor_);
  if (g_view == this) g_view = nullptr;
  if (GetDocLayoutLink() == docLink_.get()) SetDocLayoutLink(nullptr);
  // The work window's device context goes before the windows do.
  if (editor_.m_hWnd && editor_.m_hDC) {
    ::ReleaseDC(editor_.m_hWnd, editor_.m_hDC);
    editor_.m_hDC = nullptr;
    editor_.m_hWorkDC = nullptr;
  }
  if (CInfoBar::GetViewBar() == infoBar_.get()) {
    CInfoBar::SetViewBar(nullptr);
    SetBottomProgressBarParent(nullptr);
  }
  infoBar_.reset();
  // The view's window goes before the editor, whose work window is its
  // child.
  if (GetEditorHwnd() == m_hWnd) SetEditorHostWindow(nullptr);
  if (g_viewWindow == m_hWnd) g_viewWindow = nullptr;
  DestroyWindow();
}

bool CLayoutView::Create(HWND parent, int id) {
  RECT client{};
  if (parent) ::GetClientRect(parent, &client);
  // The view carries the editor's scroll bars.
  const DWORD style =
      (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL) &
      ~kStyleBorder;
  return CreateEx(WS_EX_CLIENTEDGE, "", style, 0, 0, client.right - client.left,
                  client.bottom - client.top, parent, id);
}

void CLayoutView::BuildCommandMap() {
  CCommandMap& map = GetCommandMap();
  // Guideline moves: taken, with nothing to do.
  map.AddInertCommandRange(7300, 7400);
  map.AddUpdateRange(7300, 7400, [](CCmdUI*) {});
  // The editor's list refresh request: the view has no lists of its own
  // yet, so it only answers that the refresh is done.
  map.AddCommand(780, [this](UINT) { editor_.OnListRefresh(false); });
  BuildFileCommandMap();
  // Undo and Redo of whole steps of the layout's history.
  map.AddCommand(kCmdUndo, [this](UINT) { editor_.UndoUntil(0); });
  map.AddCommand(kCmdRedo, [this](UINT) { OnRedoSteps(); });
  // Each is enabled exactly when its menu text names a step, as the menu
  // rules decide.
  map.AddUpdate(kCmdUndo, [this](CCmdUI* ui) { editor_.UpdateCommandUI(ui); });
  map.AddUpdate(kCmdRedo, [this](CCmdUI* ui) { editor_.UpdateCommandUI(ui); });
  // The tool buttons: checked while their tool runs, greyed while nobody
  // has registered the tool.
  for (UINT id : CLayoutEditor::GetToolCheckCommands())
    map.AddUpdate(id, [this](CCmdUI* ui) { editor_.UpdateToolCommandUI(ui); });
  BuildViewCommandMap();
  BuildObjectCommandMap();
  BuildGuideCommandMap();
  BuildTemplateCommandMap();
  // Select Source lies above the catch-all range.
  map.AddCommand(kCmdSelectScannerSource, [this](UINT id) { ForwardCommand(id); });
  // Last: every command no earlier entry took goes to the layout window
  // procedure.
  map.AddCommandRange(0, kLastForwardedCommand, [this](UINT id) { ForwardCommand(id); });
}

CFrameWnd* CLayoutView::Frame() const {
  if (frame_) return frame_;
  return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(GetParent()));
}

void CLayoutView::OnInitialUpdate() {
  SelectDrawingEngine(0, true);
  CView::OnInitialUpdate();
  editor_.m_pWndProc = &CLayoutEditor::WindowProcHook;
  editor_.CreateWorkWindow(kWorkspaceClassName);
  editor_.InitLayoutEditor();
  editorReady_ = true;
  CAppLink* app = CAppLink::Get();
  const std::string named = app ? app->GetCommandLineFile() : std::string();
  ShowStartupStatus(!named.empty() ? "Loading file..." : "");
  std::string path;
  if (OpenLastFile)
    path = g_RecentFiles.GetAt(0);
  else if (!named.empty())
    path = named;
  editor_.LoadLayout(path.c_str(), 0, 0);
  initialUpdateDone_ = true;
}

int CLayoutView::OnCreate() {
  DragAcceptFiles(m_hWnd, TRUE);
  RegisterDropTarget(m_hWnd, TRUE);
  g_viewWindow = m_hWnd;
  editor_.CreateLists();
  SetEditorHostWindow(m_hWnd);
  editor_.m_hInstance = nullptr;
  infoBar_ = std::make_unique<CInfoBar>();
  if (infoBar_->Create(m_hWnd, RECT{0, 0, 100, 10}, kInfoBarId))
    CInfoBar::SetViewBar(infoBar_.get());
  // The weld's status line goes to the view's info bar.
  SetWeldInfoBarSource(&GetInfoBarHwnd);
  return 0;
}

namespace {
void LayoutInfoBar(HWND view);
}  // namespace

LRESULT CLayoutView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  CAppLink* app = CAppLink::Get();
  if (msg != 0 && app && msg == app->ActivateMessage()) {
    // The frame makes itself the active window.
    if (HWND frame = ::GetParent(GetSafeHwnd())) return ::SendMessage(frame, msg, wParam, lParam);
    return 0;
  }
  if ((msg == WM_COPYDATA || msg == WM_COPYGLOBALDATA) && !FromThisProcess(wParam)) {
    TraceMsg("Layoutview: message %u from another process refused", msg);
    return 0;
  }
  if (msg == WM_SIZE) LayoutInfoBar(m_hWnd);
  if (msg == WM_DESTROY) {
    // A frame destroys its views' windows before it deletes the views: the
    // editors' host window must not outlive the window it names.
    if (GetEditorHwnd() == m_hWnd) SetEditorHostWindow(nullptr);
    if (g_viewWindow == m_hWnd) g_viewWindow = nullptr;
  }
  LRESULT result = kNotHandledByEditor;
  if (editorReady_ && msg != WM_COMMAND) {
    MakeCurrent(editor_);
    result = editor_.CallWindowProcedure(m_hWnd, msg, wParam, lParam);
  }
  if (msg == kMsgSetModelessWindow) {
    ModelessWindow = reinterpret_cast<HWND>(wParam);
    return 0;
  }
  if (result != kNotHandledByEditor) return result;
  switch (msg) {
    case WM_CREATE:
      if (CView::WindowProc(msg, wParam, lParam) == -1) return -1;
      return OnCreate();
    case WM_ERASEBKGND:
      return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DATADROP:
      return OnDataDrop(reinterpret_cast<DropRequest*>(wParam));
    case WM_CHAR:
      OnChar(wParam, lParam);
      return 0;
    case WM_QUERYNEWPALETTE:
      if (HWND work = editor_.GetWorkWindow()) ::SendMessage(work, WM_QUERYNEWPALETTE, 0, 0);
      return TRUE;
    case WM_RENDERFORMAT:
      // The main frame renders delayed clipboard formats.
      return 0;
    case kMsgLayoutEditorWindow:
      LayoutInfoBar(m_hWnd);
      editor_.ResizeWorkWindow();
      return 0;
    case kMsgImportFilePath:
      return OnImportFileMessage(reinterpret_cast<const char*>(lParam));
    case kMsgPasteArtwork:
      OnPasteArtwork();
      return 0;
    case kMsgRunOldAutoSave:
      OnRunOldAutoSave();
      return 0;
    default:
      break;
  }
  return CView::WindowProc(msg, wParam, lParam);
}

BOOL CLayoutView::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  TraceMsg("Layoutview: WM_COMMAND: %d", static_cast<int>(id));
  if (editorReady_) {
    if (editor_.CallWindowProcedure(m_hWnd, WM_COMMAND, wParam, lParam) == 0) return TRUE;
  }
  // The rest of this dispatch must not offer the command to the layout
  // window procedure again.
  const bool outerOffered = commandOffered_;
  const UINT outerId = offeredCommand_;
  commandOffered_ = editorReady_;
  offeredCommand_ = id;
  const BOOL taken = CView::OnCommand(wParam, lParam);
  commandOffered_ = outerOffered;
  offeredCommand_ = outerId;
  return taken;
}

void CLayoutView::ForwardCommand(UINT id) {
  if (commandOffered_ && offeredCommand_ == id) return;
  TraceMsg("Forwarding cmd: %d", static_cast<int>(id));
  if (!editorReady_) return;
  editor_.CallWindowProcedure(MainAppWindow, WM_COMMAND, id & 0xFFFF, 0);
}

bool CLayoutView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (CFrameWnd* frame = Frame()) {
    // A bar may remove itself while it handles a command: walk a copy.
    const std::vector<CControlBar*> bars = frame->GetControlBars();
    for (CControlBar* bar : bars)
      if (bar && bar->IsWindowVisible() && bar->OnCmdMsg(id, code, extra, handlerInfo)) return true;
    if (CWnd* target = frame->GetCommandTarget())
      if (target != this && target->OnCmdMsg(id, code, extra, handlerInfo)) return true;
  }
  if (CView::OnCmdMsg(id, code, extra, handlerInfo)) return true;
  // A command-update request no handler took is answered by the menu
  // rules, so a toolbar button and the menu entry of one command agree.
  if (code == CN_UPDATE_COMMAND_UI && editorReady_)
    return editor_.UpdateCommandUI(static_cast<CCmdUI*>(extra));
  return false;
}

namespace {

// The info bar across the top of the view, as high as a ruler; hidden
// while "Globals.ShowInfoBar" is off. Long operations open their progress
// strip over the whole bar.
void LayoutInfoBar(HWND view) {
  CInfoBar* info = CInfoBar::GetViewBar();
  HWND bar = info ? info->GetWindow() : nullptr;
  if (!bar || !view || ::GetParent(bar) != view) return;
  if (IsInfoBarShown()) {
    RECT client{};
    ::GetClientRect(view, &client);
    ::MoveWindow(bar, 0, 0, client.right - client.left, GetRulerThickness(false), TRUE);
    ::ShowWindow(bar, SW_SHOWNA);
  } else {
    ::ShowWindow(bar, SW_HIDE);
  }
  RECT area{};
  ::GetClientRect(bar, &area);
  SetBottomProgressBarParent(bar);
  SetBottomProgressBarRect(0, 0, area.right, area.bottom);
}

}  // namespace

BOOL CLayoutView::OnEraseBkgnd(HDC dc) {
  if (!dc) return TRUE;
  const COLORREF colour = StartupInProgress ? kStartupBackground : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(colour);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  HGDIOBJ old = SelectObject(dc, brush);
  const RECT client = GetClientRect();
  PatBlt(dc, client.left, client.top, client.right - client.left + 2,
         client.bottom - client.top + 2, PATCOPY);
  SelectObject(dc, old);
  DeleteObject(brush);
  return TRUE;
}

void CLayoutView::OnChar(WPARAM wParam, LPARAM lParam) {
  TraceMsg("CLayoutView::OnChar(%c)", static_cast<char>(wParam));
  if (CEditTool* tool = editor_.GetTool()) tool->OnChar(wParam, lParam);
}

