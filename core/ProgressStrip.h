// CProgressStrip: what a progress meter (CBottomProgress) shows itself in: a
// caption with one or two bars. The program's strip covers the info bar at
// the bottom of the editor; the progress sink makes it (OpenStrip), so that
// the meters of the lower areas never know the window.
#pragma once

#include <functional>

#include "platform/windows/WinTypes.h"

class CProgressStrip {
 public:
  virtual ~CProgressStrip() = default;

  virtual void SetRange(int max) = 0;
  virtual void SetPos(int pos) = 0;
  virtual void SetRange2(int max) = 0;
  virtual void SetPos2(int pos) = 0;
  virtual void Advance(int delta) = 0;
  virtual void SetText(const char* text) = 0;
  // The first bar's control window, for callers that drive it by
  // messages; null while it has none.
  virtual HWND GetControl() const = 0;
  // A Cancel button at the strip's right end that calls onCancel each time
  // it is pressed; a strip without one does nothing.
  virtual void ShowCancel(std::function<void()> onCancel) { (void)onCancel; }
};
