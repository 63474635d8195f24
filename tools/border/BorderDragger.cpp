// The border tool's drag helpers.
#include "tools/border/BorderDragger.h"

#include <cmath>

#include "tools/border/BorderTool.h"
#include "ui/propbars/loops/BorderPropBar.h"

namespace {

// Thickness mode: the box shows the distance from the side the drag began
// at; a value of 0 or more is the thickness.
void SetThickness(CBorderTool* tool, float distance) {
  // While m_Updating is set, CBorderTool::OnCommand ignores the box's EN_CHANGE, so the number
  // written here is not taken for a typed one.
  if (CBorderPropBar* bar = GetBorderPropBar(); bar && bar->AreItemsBuilt()) {
    tool->m_Updating = true;
    bar->ShowItemValue(kBorderThickness, distance < 0 ? -distance : distance, 1, 0, 0, 0);
    tool->m_Updating = false;
  }
  // The sign does not matter: SetThicknessValue stores the negated magnitude, so 5 and -5 both
  // leave -5 in the record.
  tool->SetThicknessValue(distance);
}

}  // namespace

CBorderDragger::CBorderDragger(CBorderTool* tool, bool thicknessMode)
    : tool_(tool), graphic_(tool ? tool->GetGraphic() : nullptr), thicknessMode_(thicknessMode) {}

CBorderLeftDragger::CBorderLeftDragger(CBorderTool* tool, bool thicknessMode)
    : CBorderDragger(tool, thicknessMode) {
  // Kept from the press, because each rebuild may replace m_Rect and the distance must be measured
  // from a fixed line.
  start_.x = tool->m_Rect.left;
}

void CBorderLeftDragger::Move(float x, float) {
  // Inward is positive: from a left side at 10, a pointer at 14 gives 4.
  if (thicknessMode_) return SetThickness(tool_, x - start_.x);
  tool_->m_Rect.left = x;
  tool_->Redraw(false);
}

CBorderTopDragger::CBorderTopDragger(CBorderTool* tool, bool thicknessMode)
    : CBorderDragger(tool, thicknessMode) {
  start_.y = tool->m_Rect.top;
}

void CBorderTopDragger::Move(float, float y) {
  // The layout's y grows upward, so inward from the top is start minus pointer: 20 - 17 gives 3.
  if (thicknessMode_) return SetThickness(tool_, start_.y - y);
  tool_->m_Rect.top = y;
  tool_->Redraw(false);
}

CBorderRightDragger::CBorderRightDragger(CBorderTool* tool, bool thicknessMode)
    : CBorderDragger(tool, thicknessMode) {
  start_.x = tool->m_Rect.right;
}

void CBorderRightDragger::Move(float x, float) {
  if (thicknessMode_) return SetThickness(tool_, start_.x - x);
  tool_->m_Rect.right = x;
  tool_->Redraw(false);
}

CBorderBottomDragger::CBorderBottomDragger(CBorderTool* tool, bool thicknessMode)
    : CBorderDragger(tool, thicknessMode) {
  start_.y = tool->m_Rect.bottom;
}

void CBorderBottomDragger::Move(float, float y) {
  if (thicknessMode_) return SetThickness(tool_, y - start_.y);
  tool_->m_Rect.bottom = y;
  tool_->Redraw(false);
}

// The handle numbers follow the order RecalcHandles gives them. base_ is the inner line of the
// corner and stays fixed for the whole drag: with left 10 and corner width 2 it is 12, so a
// pointer at x 9 gives a width of 3.
CBorderCornerDragger::CBorderCornerDragger(CBorderTool* tool, int handle)
    : CBorderDragger(tool, false),
      vertical_(handle == 2 || handle == 3 || handle == 6 || handle == 7) {
  const FRECT& r = tool->m_Rect;
  const BORDERREC& b = tool->m_Border;
  if (handle <= 1)
    base_ = r.left + b.cornerWidth;
  else if (handle <= 3)
    base_ = r.top - b.cornerHeight;
  else if (handle <= 5)
    base_ = r.right - b.cornerWidth;
  else
    base_ = r.bottom + b.cornerHeight;
}

void CBorderCornerDragger::Move(float x, float y) {
  BORDERREC& b = tool_->m_Border;
  CBorderPropBar* bar = GetBorderPropBar();
  const bool shown = bar && bar->AreItemsBuilt();
  tool_->m_Updating = true;
  if (vertical_) {
    const float h = std::fabs(y - base_);
    // An unchanged or zero size causes no rebuild. The flag was raised above, so this early return
    // must lower it, or typed values would stay ignored.
    if (h == b.cornerHeight || !(h > 0)) {
      tool_->m_Updating = false;
      return;
    }
    // Written straight to the record, since SetCornerHeight would also change the width through
    // m_Aspect.
    b.cornerHeight = h;
    if (shown) bar->ShowItemValue(kBorderCornerHeight, h, 1, 0, 0, 0);
  } else {
    const float w = std::fabs(x - base_);
    if (w == b.cornerWidth || !(w > 0)) {
      tool_->m_Updating = false;
      return;
    }
    b.cornerWidth = w;
    if (shown) bar->ShowItemValue(kBorderCornerWidth, w, 1, 0, 0, 0);
  }
  tool_->m_Updating = false;
  tool_->Redraw(false);
}
