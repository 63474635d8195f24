/*
 * Runs a modal page on which a click on one of five radio buttons picks a recent file. DoModal
 * hands the object to DialogProc through the dialog's creation parameter, and DialogProc keeps it
 * in the dialog's user data for later messages. OnInitDialog fills the buttons, and each way out
 * through WM_COMMAND stores the check box before End closes the dialog. Two globals are borrowed
 * for the run and put back afterwards: g_current and CurrentDialogWindow.
 */
#include "ui/browsers/WelcomePageDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/browsers/WelcomePageDlgInternals.h"

namespace welcome_page_internals {

CWelcomePageDlg* g_current = nullptr;

}  // namespace welcome_page_internals

using welcome_page_internals::g_current;

namespace {


}  // namespace

CWelcomePageDlg::CWelcomePageDlg(HWND parent, HWND editorWindow)
    : parent_(parent), editorWindow_(editorWindow) {}

CWelcomePageDlg::~CWelcomePageDlg() {
  // Clears the pointer only if it is this page, so that another running page stays registered.
  if (g_current == this) g_current = nullptr;
}

INT_PTR CWelcomePageDlg::DoModal() {
  // The outer page is remembered so that a page run from within another one hands g_current back
  // when it ends.
  CWelcomePageDlg* outer = g_current;
  g_current = this;
  const INT_PTR result = DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kWelcomePageTemplateId)),
                                         parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
  g_current = outer;
  dialog_ = nullptr;
  return result;
}

std::string CWelcomePageDlg::ButtonText(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  // The separator stays in the text: "C:\Labels\Box.lma" becomes "...\Box.lma", and a path without
  // one follows the dots whole.
  return "..." + (slash == std::string::npos ? path : path.substr(slash));
}

INT_PTR CWelcomePageDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, which is why WM_COMMAND tests it.
  auto* self = reinterpret_cast<CWelcomePageDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CWelcomePageDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const int id = LOWORD(wParam);
      // The button's offset is the index in the recent list: id 1582 gives entry 2. Notifications
      // other than a click are left alone.
      if (id >= kWelcomeFirstFile && id < kWelcomeFirstFile + kWelcomeFileCount &&
          HIWORD(wParam) == BN_CLICKED) {
        self->StoreShowSetting();
        self->chosen_ = g_RecentFiles.GetAt(id - kWelcomeFirstFile);
        self->End(IDOK);
        return TRUE;
      }
      if (id == IDOK) {
        // "More files...": the open-file dialog runs after the page is gone.
        if (self->editorWindow_)
          PostMessage(self->editorWindow_, WM_COMMAND, kWelcomeOpenCommand, 0);
        self->StoreShowSetting();
        // IDCANCEL keeps the caller from taking the preset chosen_ for a file the user picked.
        self->End(IDCANCEL);
        return TRUE;
      }
      if (id == IDCANCEL) {
        self->StoreShowSetting();
        self->End(IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
    case WM_NCDESTROY:
      // Messages that arrive after this find no object, which may be gone by then.
      SetWindowLongPtr(dialog, DWLP_USER, 0);
      return FALSE;
    default:
      return FALSE;
  }
}

void CWelcomePageDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  // The page's keys reach it through the program's dialog handling.
  previousDialogWindow_ = CurrentDialogWindow;
  CurrentDialogWindow = dialog;
  SetWindowText(dialog, GetResString(kIdWelcomeCaption));
  for (int i = 0; i < kWelcomeFileCount; ++i) {
    const std::string path = g_RecentFiles.GetAt(i);
    HWND button = GetDlgItem(dialog, kWelcomeFirstFile + i);
    if (!button) continue;
    // A list shorter than five leaves its spare buttons hidden.
    if (path.empty()) {
      ShowWindow(button, SW_HIDE);
      continue;
    }
    SetWindowText(button, ButtonText(path).c_str());
  }
  // Matches the first button, checked below; empty when the list is.
  chosen_ = g_RecentFiles.GetAt(0);
  CheckDlgButton(dialog, kWelcomeDoNotShow, Globals.ShowWelcomeDlg ? BST_UNCHECKED : BST_CHECKED);
  // Setting a check this way sends no BN_CLICKED, so it does not end the page.
  for (int i = 0; i < kWelcomeFileCount; ++i)
    CheckDlgButton(dialog, kWelcomeFirstFile + i, i == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CWelcomePageDlg::StoreShowSetting() const {
  Globals.ShowWelcomeDlg = IsDlgButtonChecked(dialog_, kWelcomeDoNotShow) == BST_CHECKED ? 0 : 1;
  // Without a store the setting changes in memory only.
  if (CurrentSettingsStore)
    CurrentSettingsStore->SetInt("Globals.ShowWelcomeDlg", Globals.ShowWelcomeDlg);
}

void CWelcomePageDlg::End(INT_PTR result) {
  // Restored only while this page still holds it, so a dialog that took over later is not
  // displaced.
  if (CurrentDialogWindow == dialog_) CurrentDialogWindow = previousDialogWindow_;
  EndDialog(dialog_, result);
}
