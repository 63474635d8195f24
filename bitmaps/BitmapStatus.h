// A bitmap whose long operations report progress to a progress bar: made
// on a bitmap with the bar's window, it sets the bar to the range 0..100
// at 0, and every status call moves the bar to its percentage.
#pragma once

#include "platform/windows/WinTypes.h"

class CLeadBitmap;

class CBitmapStatus {
 public:
  CBitmapStatus(CLeadBitmap* bitmap, HWND progressBar);
  // The imaging layer's progress call: 1 to go on.
  int StatusCallBack(int percent);
  CLeadBitmap* GetBitmap() const { return bitmap_; }

 private:
  CLeadBitmap* bitmap_;
  HWND bar_;
};
