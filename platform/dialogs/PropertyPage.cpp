/*
 * Ties a page object to its dialog window: the window keeps the object's pointer in DWLP_USER, and
 * PageProc turns its messages into calls of the virtual members. Values go to and from the
 * controls through UpdateData. The showing_ count, shared by both paths, separates changes made by
 * code that fills the controls from the user's own, which mark the page modified.
 */
#include "platform/dialogs/PropertyPage.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/PropertySheet.h"
#include "platform/framework/SpinButtonCtrl.h"  // NMHDR
#include "platform/framework/Wnd.h"
#include "platform/windows/Window.h"

namespace {

// The notifications that tell of a change the user made in a control.
bool IsChangeNotification(WORD code) {
  return code == BN_CLICKED || code == EN_CHANGE || code == CBN_SELCHANGE ||
         code == CBN_EDITCHANGE || code == CLBN_CHKCHANGE;
}

}  // namespace

// Only the template name's pointer is kept, so its text must outlive the page; the caption is
// copied.
CPropertyPage::CPropertyPage(const char* templateName, const char* caption)
    : templateName_(templateName), caption_(caption ? caption : "") {}

CPropertyPage::~CPropertyPage() {
  if (window_ && IsWindow(window_)) {
    HWND window = window_;
    window_ = nullptr;
    // With the pointer cleared, messages sent during DestroyWindow find no page and do not reach
    // an object under destruction.
    SetWindowLongPtr(window, DWLP_USER, 0);
    DestroyWindow(window);
  }
}

void CPropertyPage::SetModified(bool modified) {
  modified_ = modified;
  if (sheet_) sheet_->PageModified();
}

bool CPropertyPage::UpdateData(bool save) {
  if (!window_) return false;
  CDataExchange dx(window_, save);
  // A count, since calls nest: WM_INITDIALOG raises it to 1, UpdateData(false) inside OnInitDialog
  // to 2, and it must stay above 0 until both end.
  if (!save) ++showing_;
  DoDataExchange(&dx);
  if (!save) --showing_;
  if (dx.Failed()) OnExchangeFailed(dx);
  return !dx.Failed();
}

HWND CPropertyPage::CreatePageWindow(HWND sheet) {
  return CreateChildDialogParam(templateName_, sheet, &PageProc, reinterpret_cast<LPARAM>(this));
}

bool CPropertyPage::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool CPropertyPage::OnApply() {
  OnOK();
  // Comes after OnOK, so a mark set by changes OnOK makes in the controls is cleared too.
  SetModified(false);
  return true;
}

INT_PTR CPropertyPage::PageProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* page = reinterpret_cast<CPropertyPage*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    page = reinterpret_cast<CPropertyPage*>(lParam);
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    if (!page) return TRUE;
    page->window_ = dialog;
    ++page->showing_;
    const bool focus = page->OnInitDialog();
    --page->showing_;
    return focus ? TRUE : FALSE;
  }
  if (!page) return FALSE;
  LRESULT result = 0;
  // The program's own controls on a page (owner-drawn lists among them)
  // hear their notifications and drawing requests first.
  if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM || msg == WM_DELETEITEM) {
    if (!CWnd::ReflectToChild(dialog, msg, wParam, lParam, &result)) return FALSE;
    SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
    return TRUE;
  }
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const WORD code = HIWORD(wParam);
      auto control = reinterpret_cast<HWND>(lParam);
      // Enter and Escape inside a page are the sheet's OK and Cancel.
      if ((id == IDOK || id == IDCANCEL) && page->sheet_ && page->sheet_->GetSafeHwnd()) {
        // Posted, not sent, so this procedure returns before the sheet acts on the command.
        PostMessage(page->sheet_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        return TRUE;
      }
      const bool reflected = control && CWnd::ReflectToChild(dialog, msg, wParam, lParam, &result);
      if (!reflected) page->OnCommand(id, code, control);
      // The control test matters because BN_CLICKED is 0, the code menu commands carry as well.
      if (control && !page->IsShowingValues() && IsChangeNotification(code))
        page->SetModified(true);
      return TRUE;
    }
    case WM_NOTIFY:
      if (!page->OnNotify(wParam, lParam, &result)) return FALSE;
      SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    case WM_HELP:
      page->OnHelp();
      return TRUE;
    case WM_NCDESTROY:
      // From here UpdateData returns false and the destructor has no window to destroy.
      page->WindowGone();
      return FALSE;
    default:
      if (!page->OnMessage(msg, wParam, lParam, &result)) return FALSE;
      SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
      return TRUE;
  }
}
