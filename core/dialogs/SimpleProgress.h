// A process dialog held for the length of a long operation, with the count
// of the steps done so far. The dialog is closed with the object.
#pragma once

#include "platform/windows/WinTypes.h"

class CSimpleProgress {
 public:
  // Opens the process dialog over the owner with the caption, the stage
  // text and the range; the count starts at 0.
  CSimpleProgress(HWND owner, const char* caption, const char* stage, int range);
  ~CSimpleProgress();
  CSimpleProgress(const CSimpleProgress&) = delete;
  CSimpleProgress& operator=(const CSimpleProgress&) = delete;

  // The dialog's window; null when it could not be made.
  HWND GetDialog() const { return dialog_; }
  int GetRange() const { return range_; }
  int GetCount() const { return count_; }

 private:
  int count_ = 0;
  int range_ = 0;
  HWND dialog_ = nullptr;
};
