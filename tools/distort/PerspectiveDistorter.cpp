/*
 * Turns mouse drags and edits in the bar's three boxes into the angles and the distance of one
 * perspective effect. The press stores its point; each move with the left button held passes the
 * difference to DragBy and becomes the start of the next, so a drag adds up from small steps. Both
 * routes write through effect_ and then call Recalc.
 */
#include "tools/distort/PerspectiveDistorter.h"

#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "platform/windows/FocusCapture.h"
#include "tools/distort/DistortionTool.h"
#include "ui/propbars/PerspectivePropBar.h"

namespace {

CPerspectiveDistorter* g_currentPerspective = nullptr;

constexpr unsigned kCursorDistort = 22;
constexpr double kXStep = 0.1;
constexpr double kYStep = 0.1;
constexpr double kDistanceStep = 0.2;
constexpr WPARAM kEditChange = 0x300;
constexpr UINT kCtrlKeys = 0x8;

}  // namespace

CPerspectiveDistorter* GetCurrentPerspectiveDistorter() { return g_currentPerspective; }

CPerspectiveDistorter::CPerspectiveDistorter(CGraphic* target, CDistortionTool* tool) {
  Init(tool, target, "Perspective", true, kCursorDistort);
  auto effect = std::make_unique<CPerspectiveEffect>();
  // The raw pointer is taken before the move below empties the unique_ptr; it is for access only
  // and must not be deleted here.
  effect_ = effect.get();
  effect_->LoadFromGraphic(target);
  SetEffect(std::move(effect));
  if (CPerspectivePropBar* bar = GetPerspectivePropBar()) {
    m_PropBar = bar;
    if (tool) bar->SetTool(tool, true);
  }
  if (tool) tool->m_PropBarId = kPerspectivePropBarShowId;
  g_currentPerspective = this;
}

CPerspectiveDistorter::~CPerspectiveDistorter() {
  // A newer distorter may already have registered itself, and its entry must survive the end of an
  // older one.
  if (g_currentPerspective == this) g_currentPerspective = nullptr;
}

int CPerspectiveDistorter::OnLButtonDown(UINT, POINT point) {
  last_ = point;
  if (tool_ && tool_->GetEditor()) SetCapture(tool_->GetEditor()->GetWorkWindow());
  return 0;
}

// One step changes one value. With dx 10 and dy 5 the slope is 0 and XAngle falls by 1; with dx 2
// and dy 9 it is 4 and, without Ctrl, YAngle falls by 0.9. A dx of 0 skips the division and takes
// 100, which leads to the second branch unless dy is 0 as well.
void CPerspectiveDistorter::DragBy(int dx, int dy, UINT keys) {
  // The slope is an integer division truncated towards zero.
  const int slope = dx != 0 ? dy / dx : 100;
  if (dx != 0 && slope < 2) {
    effect_->XAngle += -dx * kXStep;
    TraceMsg("PerspXAxis = %f", effect_->XAngle);
  } else if (dy != 0 && slope > 0.5) {
    if (!(keys & kCtrlKeys)) {
      effect_->YAngle += -dy * kYStep;
    } else {
      // From a distance of 1, a dy of 6 would give -0.2, so the old distance stays.
      const double distance = effect_->Distance - dy * kDistanceStep;
      if (distance > 0) effect_->Distance = distance;
    }
  }
}

int CPerspectiveDistorter::OnMouseMove(UINT keys, POINT point) {
  ShowCursor();
  if (!(keys & MK_LBUTTON)) return 1;
  DragBy(point.x - last_.x, point.y - last_.y, keys);
  m_Dragging = 1;
  last_ = point;
  UpdatePropBar();
  Recalc(0, false);
  return 0;
}

int CPerspectiveDistorter::OnLButtonUp(UINT, POINT) {
  m_Dragging = 0;
  ReleaseCapture();
  return 0;
}

namespace {
// The commands the distorter's command slot takes, beside it: the bar's boxes.
const bool kPerspectiveCommandsListed = RegisterLayoutSwitchCommands(
    {"CPerspectiveDistorter::OnCommand",
     {kPerspectiveXItem, kPerspectiveYItem, kPerspectiveDistanceItem},
     &RunDistorterCommandHook<kDistortPerspective>, 0, 0, {}, &KeepDistorterSceneHook<kDistortPerspective>});
}  // namespace

LRESULT CPerspectiveDistorter::OnCommand(WPARAM command, LPARAM value) {
  const UINT id = LOWORD(command);
  if (HIWORD(command) == kEditChange && m_Updating == 0 && m_PropBar &&
      (id == kPerspectiveXItem || id == kPerspectiveYItem || id == kPerspectiveDistanceItem)) {
    const float v = m_PropBar->GetItemValue(static_cast<int>(id), -1e6f, 1e6f);
    if (id == kPerspectiveXItem) effect_->XAngle = v;
    if (id == kPerspectiveYItem) effect_->YAngle = v;
    if (id == kPerspectiveDistanceItem && v > 0) effect_->Distance = v;
    Recalc(0, true);
    return 0;
  }
  return CDistorter::OnCommand(command, value);
}
