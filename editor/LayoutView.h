// CLayoutView, the view of the layout template: the child of the main frame
// in which the layout editor will work. What stands so far is what the
// start-up calls: the view passes "KV_ACTIVATE" on to its frame and takes
// the modeless-window message; the layout editor and its commands come with
// their own parts. User-interface thread only.
#pragma once

#include "platform/framework/View.h"

class CLayoutView : public CView {
 public:
  CLayoutView() = default;
  ~CLayoutView() override = default;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
