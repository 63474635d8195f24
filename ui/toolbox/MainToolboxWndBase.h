// CMainToolboxWndBase: the base of the main toolbox bars, a control bar
// docked at the left edge of the main frame. The view's commands 17451 to
// 17456 call its six toolbox operations; the classic toolbox keeps them as
// the base has them, doing nothing.
#pragma once

#include "platform/framework/ControlBar.h"

class CFrameWnd;

class CMainToolboxWndBase : public CControlBar {
 public:
  // The toolbox window's control id.
  static constexpr UINT kControlId = 23040;

  // The six toolbox operations, by their index 0 to 5.
  virtual void ToolboxOperation(int index) { (void)index; }
  // Creates the bar window in the frame; false when it cannot be made.
  virtual bool Create(CFrameWnd* parent, DWORD style, const char* title) = 0;
  // Builds the buttons again after a change of the family list.
  virtual void Rebuild() = 0;
  // Closes an open fly-out.
  virtual void CloseFlyout() = 0;
  // A fly-out's report: the chosen tool (-1 none), whether to run it, and
  // the button that opened it (-1 none); false while the pointer is still
  // over that button, so the fly-out stays.
  virtual bool HandleButtonClick(int choice, bool execute, int openingIndex) = 0;
};
