// A web request's progress shown in a process dialog: the range and
// position go to the dialog's meter, and its Cancel button cancels the
// request. The wrapper does not own the dialog.
#pragma once

#include "document/web/WebProgressTarget.h"
#include "platform/windows/WinTypes.h"

class CProcessDialogProgress : public CWebProgressTarget {
 public:
  explicit CProcessDialogProgress(HWND dialog) : dialog_(dialog) {}
  void SetRange(int total) override;
  void SetPos(int position) override;
  // Dispatches one pending message of the dialog and answers the cancel
  // mark.
  bool IsCancelled() override;

 private:
  HWND dialog_;
};
