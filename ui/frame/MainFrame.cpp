#include "ui/frame/AppLink.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbarSet.h"

#include <algorithm>
#include <cstdio>

#include "bitmaps/palettes/ColorPalette.h"
#include "core/AppMessageBox.h"
#include "core/ExceptionFilters.h"
#include "core/FormatText.h"
#include "core/ProductQueries.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "devices/DigitizerDrivers.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/library/LibraryCommands.h"
#include "editor/print/PrintJob.h"
#include "editor/tools/EditTool.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "led/library/LibraryManagerLink.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/View.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/resources/ResourceMenus.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/BusyCursor.h"
#include "ui/controls/ColorPaletteCtrl.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/dialogs/GlobalSwitchesDlg.h"
#include "ui/frame/HelpBar.h"
#include "ui/frame/ProgramInstances.h"
#include "ui/frame/AutoHideBar.h"
#include "ui/frame/PinDockBar.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/options/OptionsDialog.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/colour/ColorPropBar.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbox/MainToolboxWndBase.h"

CMainFrame* g_MainFrame = nullptr;

namespace {

// The autosave period when the setting holds none.
constexpr float kDefaultAutoSaveMinutes = 10.0f;

constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_COMPACTING = 0x0041;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;

// The frame's background: RGB(102, 129, 152).
constexpr COLORREF kFrameBackground = 9994598;
constexpr std::size_t kTitleLimit = 100;

UINT g_twainDone = 0;
UINT g_returnTo = 0;
UINT g_qdSettingsChanged = 0;

bool ForwardedToView(UINT msg) {
  switch (msg) {
    case WM_ACTIVATE:
    case WM_COMPACTING:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_INITMENU:
    case WM_MENUSELECT:
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
    case kMsgClearEditor:
    case kMsgEndModes:
    case kMsgQuerySave:
      return true;
    default:
      return false;
  }
}

// The program became active again: files imported into the layout (or
// handed to an outside editor) that changed meanwhile are offered for
// reloading. The questions themselves take the activation away and give it
// back, so a check that is still asking does not start a second one.
void CheckChangedSourceFiles() {
  static bool checking = false;
  if (checking || !g_LayoutEditor) return;
  checking = true;
  g_LayoutEditor->ReimportChangedFiles();
  checking = false;
}

}  // namespace

UINT CMainFrame::familyWindow_ = 0;

CMainFrame::CMainFrame() : sideBars_(std::make_unique<CSideBarSet>()) {
  g_MainFrame = this;
  g_twainDone = RegisterWindowMessage("KV_TWAIN_XFER_DONE");
  g_returnTo = RegisterWindowMessage("KV6_RETURNTO");
  InstallMenuBarRule(true);
}

void CMainFrame::EnableDocking(DWORD sides) {
  // Each side's auto-hide strip comes first, so that the frame's layout
  // offers it the space inside the dock bars.
  constexpr DWORD kSides[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
  for (int side = 0; side < 4; ++side) {
    if (!(sides & kSides[side]) || autoHideBars_[side] || !GetSafeHwnd()) continue;
    auto strip = std::make_unique<CAutoHideBar>();
    if (strip->Create(side, GetSafeHwnd())) autoHideBars_[side] = std::move(strip);
  }
  CFrameWnd::EnableDocking(sides);
}

CAutoHideBar* CMainFrame::GetAutoHideBar(int side) const {
  return side >= 0 && side < 4 ? autoHideBars_[side].get() : nullptr;
}

void CMainFrame::OnAutoHideBar(CControlBar* bar) {
  // Only a pin bar still docked on a side of this frame is pinned.
  auto* pin = dynamic_cast<CPinDockBar*>(bar);
  if (!pin || std::find(GetControlBars().begin(), GetControlBars().end(), bar) ==
                  GetControlBars().end())
    return;
  int side = -1;
  switch (pin->GetDockBarId()) {
    case AFX_IDW_DOCKBAR_TOP: side = 0; break;
    case AFX_IDW_DOCKBAR_LEFT: side = 1; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = 2; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = 3; break;
    default: return;
  }
  CAutoHideBar* strip = GetAutoHideBar(side);
  if (!strip || !strip->GetSafeHwnd()) return;
  strip->PinBar(pin);
  ShowControlBar(pin, false, false);
}

CMainFrame::~CMainFrame() {
  if (MainAppWindow && MainAppWindow == GetSafeHwnd()) MainAppWindow = nullptr;
  if (contextMenu_) DestroyMenu(contextMenu_);
  contextMenu_ = nullptr;
  currentPropBar_ = nullptr;
  // A frame deleted without its window's WM_DESTROY leaves no hook or
  // handler that points at it.
  RemoveBarHooks();
  CInfoBarCtrl::Get().SetDockHandler(nullptr);
  DestroyGroupToolbars();
  SetGroupToolbarFrame(nullptr);
  toolbox_.reset();
  helpBar_.reset();
  userPalette_.reset();
  standardPalette_.reset();
  commandBars_.clear();
  sideBars_->DestroyAll();
  sideBar_ = nullptr;
  // The popups of pinned bars go after the bars whose panes they held.
  for (auto& strip : autoHideBars_) strip.reset();
  bars_.clear();
  if (g_MainFrame == this) {
    g_MainFrame = nullptr;
    InstallMenuBarRule(false);
  }
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // The registered messages are this process's own: only windows of this
  // process are answered.
  familyWindow_ = RegisterWindowMessage("KV6_IS_KESTROVA_WINDOW");
  g_qdSettingsChanged = RegisterWindowMessage("KV6_QDSETTINGS_CHANGED");
  const WindowPlacementRect placement = LoadWindowPlacement(GetWindowTitle());
  cs.x = placement.x;
  cs.y = placement.y;
  cs.cx = placement.width;
  cs.cy = placement.height;
  cs.style |= static_cast<LONG>(WS_CLIPCHILDREN);
  return CFrameWnd::PreCreateWindow(cs);
}

const std::string& CMainFrame::GetWindowTitle() {
  if (titleBuilt_) return title_;
  titleBuilt_ = true;
  title_ = GetMainWindowTitle();
  if (!instances_) {
    instances_ = std::make_unique<CProgramInstances>();
    instances_->Register();
  }
  const bool count =
      CurrentSettingsStore && CurrentSettingsStore->GetIntDefault("EnableMultWinSaves", 0) != 0;
  if (count) {
    const int others = instances_->CountOthers();
    for (int i = 0; i < others; ++i) TraceMsg("Found another KV window");
    if (others > 0) title_ += " " + std::to_string(others);
  }
  if (title_.size() > kTitleLimit) title_.resize(kTitleLimit);
  return title_;
}

// ---- Clipboard.

bool CMainFrame::RenderClipboardFormat(UINT format) {
  // The pictures of a copy are drawn by the part editor that copied them.
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (editor && editor->RenderClipboardFormat(format) == 0) return true;
  TraceMsg("RenderClipboardFormat: %u not rendered", format);
  return false;
}

void CMainFrame::LeaveClipboardData() {
  if (!IsClipboardFormatAvailable(CF_ENHMETAFILE) && !IsClipboardFormatAvailable(CF_DIB)) return;
  CPartEditor* editor = CPartEditor::GetCurrent();
  HWND owner = GetClipboardOwner();
  // A clipboard of another window is not ours to touch.
  if (!editor || !owner || owner != editor->GetWorkWindow()) return;
  if (AppMessageBox(GetResString(kStrLeaveClipboard), nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    ::SendMessage(owner, WM_RENDERALLFORMATS, 0, 0);
  } else if (OpenClipboard(GetSafeHwnd())) {
    EmptyClipboard();
    CloseClipboard();
  }
}

HMENU CMainFrame::GetMainMenu() const { return GetSafeHwnd() ? GetMenu(GetSafeHwnd()) : nullptr; }

// ---- The first idle pass.

void CMainFrame::OnFirstIdle(bool fileNamed) {
  if (firstIdleRan_) return;
  // The group toolbars shown at the last start float over the window, so
  // they come once it shows.
  RestoreGroupToolbars();
  RebuildGroupToolbarMenu();
  firstIdleRan_ = true;
  // What a run that did not end normally left is offered first: its
  // active store, else its autosave files (the crash-recovery step).
  const bool restored = g_LayoutEditor && RecoverCrashedLayout(g_LayoutEditor) == 1;
  if (fileNamed || restored) return;
  if (CView* view = GetActiveView(); view && view->GetSafeHwnd())
    ::PostMessage(view->GetSafeHwnd(), WM_COMMAND, kWelcomeCommand, 0);
}

// ---- Messages.

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (ForwardedToView(msg)) {
    CView* view = GetActiveView();
    return view && view->GetSafeHwnd() ? ::SendMessage(view->GetSafeHwnd(), msg, wParam, lParam)
                                       : 0;
  }
  switch (msg) {
    case WM_SYSCOMMAND:
      // Alt alone opens no menu.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) return 0;
      break;
    case WM_DESTROY:
      DragAcceptFiles(GetSafeHwnd(), FALSE);
      TraceMsgUngated("[@Quit] Posting quit message");
      PostQuitMessage(0);
      break;
    case kMsgFrameBringToTopPaste:
      ::SetWindowPos(GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
      ::PostMessage(GetSafeHwnd(), WM_COMMAND, kCmdPaste, 0);
      return 0;
    case kMsgFrameFontEditing:
      // No font is held for editing until the font editor exists.
      return 0;
    case kMsgFrameShowBarByCommand:
      ShowBarByCommand(wParam != 0, static_cast<int>(lParam));
      return 0;
    case kMsgFrameHideBarUnlessPinned:
      if (CToolBar2* bar = FindPropBarByCommand(static_cast<int>(lParam)); bar && !bar->IsPinned())
        ShowBar(bar, false, true);
      return 0;
    case kMsgFrameShowBar:
      if (CToolBar2* bar = FindPropBarByCommand(static_cast<int>(lParam))) {
        ShowBar(bar, true, true);
        bar->OnInitialUpdate();
      }
      return 0;
    case kMsgFramePrintingDone:
      // The print job's worker has ended its document: the progress dialog
      // goes and its error, if any, is shown.
      FinishPrintJob();
      if (g_LayoutEditor) g_LayoutEditor->DBUpdate(0x10000, nullptr);
      return 0;
    case kMsgFrameAnswerZero:
      return 0;
    default:
      break;
  }
  if (msg != 0) {
    if (msg == g_twainDone) return 0;
    if (msg == g_returnTo) {
      TraceMsg("Activating layout window...");
      ::SetWindowPos(GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetActiveWindow(GetSafeHwnd());
      return 0;
    }
    if (msg == familyWindow_) return static_cast<LRESULT>(familyWindow_);
    if (msg == g_qdSettingsChanged) return CFrameWnd::WindowProc(msg, wParam, lParam);
    if (CAppLink* app = CAppLink::Get(); app && msg == app->ActivateMessage()) {
      SetActiveWindow(GetSafeHwnd());
      return CFrameWnd::WindowProc(msg, wParam, lParam);
    }
  }
  return OnWndMsg(msg, wParam, lParam);
}

LRESULT CMainFrame::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      if (CFrameWnd::WindowProc(msg, wParam, lParam) == -1) return -1;
      return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    }
    case WM_SIZE:
      OnSize(wParam, LOWORD(static_cast<std::uintptr_t>(lParam)),
             HIWORD(static_cast<std::uintptr_t>(lParam)));
      return 0;
    case kMsgLibraryLetterPopulated:
      // A letter of the library manager's batch is populated: the views
      // show it now, not after the whole batch.
      ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      return 0;
    case WM_ENTERSIZEMOVE:
      TraceMsg("Enter size mode");
      sizeMode_ = true;
      return 0;
    case WM_EXITSIZEMOVE:
      sizeMode_ = false;
      TraceMsg("Exit size mode");
      OnSize(static_cast<WPARAM>(lastSize_.type), lastSize_.width, lastSize_.height);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(GetSafeHwnd(), &ps);
      if (dc) {
        // An etched line along the top of the client area.
        RECT client{};
        ::GetClientRect(GetSafeHwnd(), &client);
        RECT line{0, 0, client.right, 1};
        HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
        FillRect(dc, &line, shadow);
        DeleteObject(shadow);
      }
      EndPaint(GetSafeHwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      if (!dc) return 1;
      RECT client{};
      ::GetClientRect(GetSafeHwnd(), &client);
      HBRUSH brush = CreateSolidBrush(kFrameBackground);
      HGDIOBJ old = SelectObject(dc, brush);
      Rectangle(dc, client.left, client.top, client.right, client.bottom);
      SelectObject(dc, old);
      DeleteObject(brush);
      return 1;
    }
    case WM_DROPFILES:
      if (CView* view = GetActiveView(); view && view->GetSafeHwnd())
        return ::SendMessage(view->GetSafeHwnd(), WM_DROPFILES, wParam, lParam);
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case kMsgFrameQuitSignal:
      OnQuitSignal();
      return 0;
    case WM_QUERYENDSESSION: {
      CView* view = GetActiveView();
      return view && view->GetSafeHwnd() ? ::SendMessage(view->GetSafeHwnd(), kMsgQuerySave, 0, 0)
                                         : TRUE;
    }
    case WM_ENDSESSION:
      if (wParam) SaveExitState();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return CFrameWnd::WindowProc(msg, wParam, lParam);
    case WM_ACTIVATEAPP:
      if (wParam) CheckChangedSourceFiles();
      return 0;
    case WM_INITMENU:
      OnInitMenu(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_CONTEXTMENU:
      OnContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_HELP:
      OnHelp(lParam);
      return TRUE;
    case WM_TIMER:
      if (wParam == kAutoSaveTimerId) OnAutoSaveTimer();
      return 0;
    case WM_RENDERFORMAT:
      RenderClipboardFormat(static_cast<UINT>(wParam));
      return 0;
    case kMsgFrameAutoHideBar:
      OnAutoHideBar(reinterpret_cast<CControlBar*>(lParam));
      return 0;
    case kMsgFrameLayoutView:
      if (CAppLink* app = CAppLink::Get()) app->RecalcViewLayout();
      return 0;
    case kMsgFrameSaveExitState:
      SaveExitState();
      return 0;
    case kMsgSetModelessWindow:
      ModelessWindow = reinterpret_cast<HWND>(wParam);
      return 0;
    default:
      break;
  }
  return CFrameWnd::WindowProc(msg, wParam, lParam);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  BOOL handled = FALSE;
  const bool ok = RunGuardedCommand("CMainFrame::OnCommand", [&] {
    // The summary tab's command is the frame's: the view's chain would
    // take it as one of its own.
    // So are the palette bars' show commands.
    // So are the Tools menu's Options and Switches.
    if (LOWORD(wParam) == kCmdShowSummaryTab || LOWORD(wParam) == CColorPaletteCtrl::kFirstId ||
        LOWORD(wParam) == CColorPaletteCtrl::kFirstId + 1 || LOWORD(wParam) == kCmdOptions ||
        LOWORD(wParam) == kCmdSwitches || LOWORD(wParam) == CColorPropBar::kShowCommand) {
      bool mine = false;
      OnFrameCommand(LOWORD(wParam), &mine);
      handled = TRUE;
      return;
    }
    // The toolbox kind is the frame's: the view's chain would take the
    // command as one of its own. The choice is stored and the toolbox made
    // again (which turns the high-colour mode off while no icon set is
    // installed).
    if (LOWORD(wParam) == kCmdHighColorToolbox || LOWORD(wParam) == kCmdStandardToolbox) {
      const int mode = LOWORD(wParam) == kCmdHighColorToolbox ? 1 : 0;
      Globals.HCIconMode = mode;
      if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.HCIconMode", mode);
      ConfigureToolbox();
      RecalcLayout();
      handled = TRUE;
      return;
    }
    // A button of a property bar offers its command to the bar first.
    if (CPropBar* bar = FindPropBar(
            dynamic_cast<CToolBar2*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam))));
        bar && bar->OnBarCommand(LOWORD(wParam))) {
      handled = TRUE;
      return;
    }
    handled = CFrameWnd::OnCommand(wParam, lParam);
    if (!handled) {
      bool mine = false;
      OnFrameCommand(LOWORD(wParam), &mine);
      handled = mine ? TRUE : FALSE;
    }
  });
  if (!ok) {
    CActivityLog::Global().AddText("Exception handled");
    TraceMsg("Exception handled\r\n");
    return TRUE;
  }
  return handled;
}

const std::vector<UINT> CMainFrame::kOwnCommands = {
    kCmdExit,
    kCmdShowSummaryTab,
    kCmdShowSideBar,
    kCmdShowHistoryTab,
    kCmdSwitches,
    kCmdOptions,
    kCmdContextHelp,
    kCmdAbout,
    kCmdHighColorToolbox,
    kCmdStandardToolbox,
    CColorPaletteCtrl::kFirstId,
    CColorPaletteCtrl::kFirstId + 1,
    static_cast<UINT>(CColorPropBar::kShowCommand)};

void CMainFrame::OnFrameCommand(UINT id, bool* handled) {
  *handled = true;
  switch (id) {
    case kCmdExit:
      ::SendMessage(GetSafeHwnd(), WM_CLOSE, 0, 0);
      return;
    case kCmdShowSummaryTab:
      ActivateSideBarTab("Summary", true);
      return;
    case kCmdShowSideBar:
      OnShowSideBar();
      return;
    case kCmdShowHistoryTab:
      ActivateSideBarTab("History", true);
      return;
    case kCmdSwitches: {
      CGlobalSwitchesDlg switches(GetSafeHwnd());
      switches.DoModal();
      return;
    }
    case kCmdOptions:
      DoOptionsDialog(-1);
      return;
    case kCmdContextHelp:
      OnHelp(0);
      return;
    case kCmdAbout:
      if (CAppLink* app = CAppLink::Get()) app->ShowAboutBox(GetSafeHwnd());
      return;
    default:
      *handled = OnShowCommand(id);
      return;
  }
}

int CMainFrame::OnCreate(CREATESTRUCT*) {
  MainAppWindow = GetSafeHwnd();
  if (HMENU menu = LoadResMenu(kMainMenuId)) {
    DropTestMenus(menu);
    SetMenu(GetSafeHwnd(), menu);
  }
  LoadIconSets();
  float minutes = kDefaultAutoSaveMinutes;
  if (CurrentSettingsStore)
    CurrentSettingsStore->GetFloatNonZero(&minutes, "Globals.AutoSaveMinutes", "10");
  // At least a tenth of a second, at most a day.
  const double period = std::clamp(static_cast<double>(minutes) * 60000.0, 100.0, 86400000.0);
  autoSavePeriod_ = static_cast<UINT>(period);
  SetTimer(GetSafeHwnd(), kAutoSaveTimerId, autoSavePeriod_, nullptr);
  return 0;
}

void CMainFrame::OnAutoSaveTimer() {
  if (Globals.UseRobustAS || closing_ || GetCapture()) return;
  CView* view = GetActiveView();
  if (view && view->GetSafeHwnd()) ::SendMessage(view->GetSafeHwnd(), kMsgRunOldAutoSave, 0, 0);
}

void CMainFrame::UpdateMaximizedSetting() {
  if (!CurrentSettingsStore) return;
  const int maximized = IsZoomed(GetSafeHwnd()) ? 1 : 0;
  if (CurrentSettingsStore->GetIntDefault("Globals.Maximized", 1) != maximized)
    CurrentSettingsStore->SetInt("Globals.Maximized", maximized);
}

void CMainFrame::OnSize(WPARAM type, int width, int height) {
  lastSize_ = SizeRecord{width, height, static_cast<int>(type)};
  RecalcLayout(true);
  if (CAppLink* app = CAppLink::Get()) app->RecalcViewLayout();
  UpdateMaximizedSetting();
  SaveWindowPlacement(GetSafeHwnd(), GetWindowTitle());
}

void CMainFrame::OnClose() {
  CView* view = GetActiveView();
  const LRESULT mayClose =
      view && view->GetSafeHwnd() ? ::SendMessage(view->GetSafeHwnd(), kMsgQuerySave, 0, 0) : 1;
  if (!mayClose) return;
  closing_ = true;
  SaveExitState();
  DestroyWindow();
}

void CMainFrame::OnQuitSignal() {
  if (closing_) return;
  if (g_LayoutEditor && !g_LayoutEditor->QueryHistoryState()) WriteCrashBackup(g_LayoutEditor);
  closing_ = true;
  SaveExitState(false);
  DestroyWindow();
}

void CMainFrame::OnHelp(LPARAM info) {
  // The current tool may show help of its own (its answer is non-zero);
  // otherwise the help opens at its contents.
  CEditTool* tool = g_LayoutEditor ? g_LayoutEditor->GetTool() : nullptr;
  if (tool && tool->SendToCallback(WM_HELP, 0, info) != 0) return;
  ShowHelpTopic(kHelpContentsTopic);
}

void CMainFrame::SaveExitState(bool ask) {
  CBusyCursorScope busy;
  if (ask) LeaveClipboardData();
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.ToolBarsConfigured", 1);
  SaveCommandToolbars();
  SaveBarState(true);
  SaveWindowPlacement(GetSafeHwnd(), GetWindowTitle());
  ::SendMessage(GetSafeHwnd(), kMsgEndModes, 0, 0);
}

void CMainFrame::OnDestroy() {
  if (MainAppWindow == GetSafeHwnd()) MainAppWindow = nullptr;
  // The group toolbars go before the windows that hold them.
  DestroyGroupToolbars();
  KillTimer(GetSafeHwnd(), kAutoSaveTimerId);
  CActivityLog::Global().Close(false);
  RemoveBarHooks();
  currentPropBar_ = nullptr;
  CPropBar::SetCurrentPropBar(nullptr);
  // The side bars, their panes with them.
  sideBars_->DestroyAll();
  sideBar_ = nullptr;
  // The popups of pinned bars go after the bars whose panes they held.
  for (auto& strip : autoHideBars_) strip.reset();
  toolbox_.reset();
  CInfoBarCtrl::Get().SetDockHandler(nullptr);
  helpBar_.reset();
  userPalette_.reset();
  standardPalette_.reset();
  commandBars_.clear();
  // The frame owns its bars: each goes once, here.
  for (auto& bar : bars_) {
    if (bar && bar->GetSafeHwnd()) bar->DestroyWindow();
  }
  bars_.clear();
  moreBars_.clear();
}

void CMainFrame::OnInitMenu(HMENU menu) {
  if (!menu || menu != GetMainMenu()) return;
  if (HMENU first = GetSubMenu(menu, 0)) {
    if (HMENU recent = GetSubMenu(first, 2)) RebuildRecentFiles(recent);
  }
}

void CMainFrame::OnInitMenuPopup(HMENU popup) {
  HMENU menu = GetMainMenu();
  HMENU first = menu ? GetSubMenu(menu, 0) : nullptr;
  if (first && popup == GetSubMenu(first, 2)) {
    RebuildRecentFiles(popup);
    return;
  }
  // The Digitize submenu gets its driver items when the menu that holds it
  // opens, and its greying and check when it opens itself.
  if (GetMenuItemID(popup, 0) == kCmdDigitize) {
    UpdateDigitizerMenu(popup);
    return;
  }
  for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
    HMENU sub = GetSubMenu(popup, i);
    if (sub && GetMenuItemID(sub, 0) == kCmdDigitize) BuildDigitizerMenu(popup, i);
  }
  if (contextMenu_ && popup == GetSubMenu(contextMenu_, 0)) {
    for (UINT id = kFirstToolbarCommand; id <= kLastToolbarCommand; ++id) {
      CToolBar2* bar = FindPropBarByCommand(static_cast<int>(id));
      const bool visible = bar && bar->GetSafeHwnd() && ::IsWindowVisible(bar->GetSafeHwnd());
      CheckMenuItem(popup, id, MF_BYCOMMAND | (visible ? MF_CHECKED : MF_UNCHECKED));
    }
  }
}

void CMainFrame::RebuildRecentFiles(HMENU popup) {
  while (GetMenuItemCount(popup) > 0) DeleteMenu(popup, 0, MF_BYPOSITION);
  const int limit =
      CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault("Globals.MaxRecents", 10) : 10;
  const int count = std::min(g_RecentFiles.GetSize(), limit);
  const std::string layouts = Globals.LayoutsPath;
  for (int i = 1; i <= count; ++i) {
    const std::string path = g_RecentFiles.GetAt(i - 1);
    if (path.empty()) continue;
    std::string shown = path;
    const std::size_t slash = path.find_last_of("/\\");
    if (!layouts.empty() && slash != std::string::npos && path.substr(0, slash) == layouts)
      shown = path.substr(slash + 1);
    char text[600];
    std::snprintf(text, sizeof text, "&%d %s", i, shown.c_str());
    AppendMenu(popup, MF_STRING, 5000 + static_cast<UINT>(i), text);
  }
}

void CMainFrame::OnContextMenu(POINT at) {
  // The high-colour toolbar context menu comes with the high-colour
  // toolbars; until then the frame's own menu is shown.
  if (!contextMenu_) contextMenu_ = LoadResMenu(kFrameContextMenuId);
  HMENU popup = contextMenu_ ? GetSubMenu(contextMenu_, 0) : nullptr;
  if (!popup) return;
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, GetSafeHwnd(), nullptr);
}
