#include "platform/framework/ControlBar.h"

SIZE CControlBar::CalcFixedLayout(bool stretch, bool horizontal) {
  (void)stretch;
  (void)horizontal;
  RECT r = GetClientRect();
  return SIZE{r.right - r.left, r.bottom - r.top};
}
