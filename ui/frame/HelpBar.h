// CHelpBar: the main frame's help bar, the docking place of the
// program-wide information bar (CInfoBarCtrl, ui/controls/InfoBarCtrl.h),
// whose window it holds as its one child across its whole client area. It
// is as high as the information bar's lines and as wide as the dock bar
// that holds it; a double click on the information bar moves it between the
// bottom and the top of the frame. The information bar object is the
// program's; the help bar destroys only its window. User-interface thread
// only.
#pragma once

#include "platform/framework/ControlBar.h"

class CFrameWnd;
class CInfoBarCtrl;

class CHelpBar : public CControlBar {
 public:
  // The help bar's control id.
  static constexpr UINT kControlId = 59393;

  explicit CHelpBar(CInfoBarCtrl& bar) : bar_(bar) {}
  ~CHelpBar() override;
  // The bar window in the frame with the window text, and the information
  // bar's window inside it; false when either cannot be made.
  bool Create(CFrameWnd* frame, DWORD style, const char* text);
  CInfoBarCtrl& GetInfoBar() const { return bar_; }
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  CInfoBarCtrl& bar_;
};
