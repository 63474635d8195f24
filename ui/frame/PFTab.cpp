#include "ui/frame/PFTab.h"

#include "core/WindowHelpers.h"
#include "core/startup/LibInit.h"
#include "core/startup/SharedFonts.h"
#include "editor/LayoutEditor.h"
#include "graphics/host/EditorLink.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kRectName = "PFTab";
constexpr UINT kCmdFreehandTool = 25646;
// The commands passed to the current tool; the others go to the layout
// editor.
constexpr int kToolCommands[] = {2010, 26082};
constexpr int kEditorCommands[] = {2012, 2011, 2013, 2008, 25797};

constexpr struct {
  int id;
  const char* tip;
} kTips[] = {
    {2010, "Populate the current letter using symmetrical mode, good for sans-serif fonts"},
    {26082, "Populate the current letter using serif mode, optimized for serif fonts"},
    {2012, "Populate the current letter using round mode, good for casual or script fonts"},
    {2011, "Populate all letters using symmetrical mode, good for sans-serif fonts"},
    {2013, "Populate all letters using serif mode, optimized for serif fonts"},
    {2008, "Populate all letters using round mode, good for casual or script fonts"},
    {25797, "Delete all modules in the current letter only"},
    {25798, "Delete all modules in all letters from the originally selected group"},
};

constexpr int kProgressControls[] = {kPFTabProgress, kPFTabProgressText, kPFTabCancel};

}  // namespace

CPFTab::CPFTab(HWND parent) {
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(kPFTabDialogId), parent, &DialogProc,
                                  reinterpret_cast<LPARAM>(this));
  if (!dialog) return;
  if (!SubclassWindow(dialog)) {
    ::DestroyWindow(dialog);
    return;
  }
  saved_ = LoadWindowRect(kRectName);
  // A stored place moves the tab there, without resizing it.
  if (saved_.left != kWindowRectNotStored && saved_.top != kWindowRectNotStored)
    ::SetWindowPos(dialog, nullptr, saved_.left, saved_.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (const auto& tip : kTips)
    if (HWND control = ::GetDlgItem(dialog, tip.id)) SetControlToolTip(control, tip.tip);
  statusFont_ = CreateFontSimple(14, "Courier New", 400);
  if (HWND status = ::GetDlgItem(dialog, kPFTabStatus))
    ::SendMessage(status, WM_SETFONT, reinterpret_cast<WPARAM>(statusFont_), TRUE);
  ::CheckDlgButton(dialog, kPFTabAutoJoin, Globals.PFAutoJoin ? BST_CHECKED : BST_UNCHECKED);
  ShowProgress(false);
  // Until the tool first runs only its start button is live.
  EnableButtons(false, true);
  SetFreehandSideTab(this);
}

CPFTab::~CPFTab() {
  if (GetFreehandSideTab() == this) SetFreehandSideTab(nullptr);
  if (statusFont_) DeleteObject(statusFont_);
}

void CPFTab::EnableButtons(bool enable, bool) {
  EnableControl(kFreehandTabToolButton, !enable);
  for (int id : kFreehandTabPopulationControls)
    if (id != kPFTabAutoJoin) EnableControl(id, enable);
  EnableControl(kPFTabAutoJoin, enable && autoJoinAvailable_);
}

void CPFTab::SetProgressPos(int position) {
  if (m_hWnd) ::SendDlgItemMessage(m_hWnd, kPFTabProgress, PBM_SETPOS, position, 0);
}

void CPFTab::SetProgressRange(int n) {
  if (m_hWnd) ::SendDlgItemMessage(m_hWnd, kPFTabProgress, PBM_SETRANGE, 0, MAKELPARAM(0, n));
}

void CPFTab::EnableControl(int id, bool enable) {
  if (HWND control = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr)
    ::EnableWindow(control, enable ? TRUE : FALSE);
}

void CPFTab::ShowProgress(bool show) {
  for (int id : kProgressControls)
    if (HWND control = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr)
      ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void CPFTab::SetStatusText(const char* text) {
  if (m_hWnd) ::SetDlgItemText(m_hWnd, kPFTabStatus, text ? text : "");
}

void CPFTab::OnCommand(int id) {
  if (id == kPFTabAutoJoin) {
    Globals.PFAutoJoin = ::IsDlgButtonChecked(m_hWnd, kPFTabAutoJoin) == BST_CHECKED ? 1 : 0;
    return;
  }
  if (id == kPFTabCancel) {
    // Only the running freehand tool has anything to cancel.
    if (CRudevUvedTool* tool = GetCurrentFreehandTool()) tool->NotifyTool(34);
    return;
  }
  if (id == CRudevUvedTool::kCmdDeleteModulesInAllLetters) {
    // Given to the running tool itself: through the editor the number is
    // the language menu's Spanish.
    if (CRudevUvedTool* tool = GetCurrentFreehandTool())
      tool->OnCommandId(CRudevUvedTool::kCmdDeleteModulesInAllLetters);
    return;
  }
  CLayoutEditor* editor = GetCurrentEditor();
  if (!editor || !editor->GetWorkWindow()) return;
  UINT command = 0;
  if (id == kFreehandTabToolButton) command = kCmdFreehandTool;
  for (int c : kEditorCommands)
    if (c == id) command = static_cast<UINT>(id);
  for (int c : kToolCommands)
    if (c == id) {
      // Commands for the current tool need one.
      if (!GetCurrentFreehandTool()) return;
      command = static_cast<UINT>(id);
    }
  if (command) ::SendMessage(editor->GetWorkWindow(), WM_COMMAND, command, 0);
}

INT_PTR CPFTab::DialogProc(HWND, UINT msg, WPARAM, LPARAM) {
  // Enter and Escape leave the tab open; its commands are the object's.
  return msg == WM_COMMAND ? TRUE : FALSE;
}

LRESULT CPFTab::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        OnCommand(LOWORD(wParam));
        // The keys go back to the layout once a button of the tab was used.
        CEditorLink::FocusWindow();
        return 0;
      }
      break;
    case WM_MOVE:
      if (saved_.right != saved_.left && saved_.left != kWindowRectNotStored)
        SaveWindowRect(m_hWnd, kRectName);
      break;
    case WM_SIZE:
      if (HWND status = ::GetDlgItem(m_hWnd, kPFTabStatus)) {
        RECT r{};
        ::GetWindowRect(status, &r);
        POINT origin{r.left, r.top};
        ::ScreenToClient(m_hWnd, &origin);
        const int width = static_cast<short>(LOWORD(lParam)) - 5;
        const int height = static_cast<short>(HIWORD(lParam)) - 5;
        // The status text keeps its place and takes the rest of the tab.
        ::MoveWindow(status, origin.x, origin.y, width - origin.x > 0 ? width - origin.x : width,
                     height - origin.y > 0 ? height - origin.y : height, TRUE);
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
