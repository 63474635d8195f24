#include "devices/ProgressDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/PumpMessages.h"
#include "services/resources/ResourceDialogs.h"

CProgressDlg::CProgressDlg(HWND parent) {
  dialog_ = CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kProgressTemplateId)), parent,
                                &DialogProc, reinterpret_cast<LPARAM>(this));
  if (!dialog_) return;
  SendMessage(GetDlgItem(dialog_, kProgressBar), PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  ShowWindow(dialog_, SW_SHOW);
  PumpMessages();
}

CProgressDlg::~CProgressDlg() {
  if (dialog_) {
    SetWindowLongPtr(dialog_, DWLP_USER, 0);
    DestroyWindow(dialog_);
  }
}

void CProgressDlg::SetText(const std::string& text) {
  if (dialog_) SetDlgItemText(dialog_, kProgressText, text.c_str());
}

void CProgressDlg::SetPercent(int percent) {
  if (dialog_) SendMessage(GetDlgItem(dialog_, kProgressBar), PBM_SETPOS, percent, 0);
}

void CProgressDlg::PumpMessages() {
  // Escape in the queue is the same as the Cancel button.
  if (!PumpMessagesCheckCancel(false, false)) Cancel();
}

void CProgressDlg::Cancel() {
  ++cancelCount_;
  if (dialog_) SetDlgItemText(dialog_, IDCANCEL, "Wait...");
}

INT_PTR CProgressDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CProgressDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      return TRUE;
    case WM_COMMAND:
      if (self && LOWORD(wParam) == IDCANCEL) {
        self->Cancel();
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
