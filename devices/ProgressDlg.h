// CProgressDlg: the progress of an acquisition (template 350 "Progress":
// Cancel 2, bar 1000 from 0 to 100, text 1001). Made with its owner, the
// dialog is shown at once without blocking; the acquisition, which runs on
// the user-interface thread, lets the dialog take its messages through
// PumpMessages while it reports progress, so the dialog stays responsive.
// Cancel (or Escape) raises the cancel count and the button reads
// "Wait..."; the dialog closes when the object goes.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kProgressTemplateId = 350;
constexpr int kProgressBar = 1000;
constexpr int kProgressText = 1001;

class CProgressDlg {
 public:
  explicit CProgressDlg(HWND parent);
  ~CProgressDlg();
  CProgressDlg(const CProgressDlg&) = delete;
  CProgressDlg& operator=(const CProgressDlg&) = delete;

  void SetText(const std::string& text);
  void SetPercent(int percent);
  // Takes the pending messages of the thread (the dialog's among them).
  void PumpMessages();
  bool IsCancelled() const { return cancelCount_ != 0; }
  // The dialog's window; null when it could not be made (the acquisition
  // then runs without it).
  HWND GetWindow() const { return dialog_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void Cancel();

  HWND dialog_ = nullptr;
  int cancelCount_ = 0;
};
