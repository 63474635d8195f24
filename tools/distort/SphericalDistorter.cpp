/*
 * Lets the user place a sphere effect on the graphic with one drag and set its viewing distance in
 * the bar. The press only stores its point and sets newCentre_; the first move places the centre
 * there, and that move and later ones set the radius. Anchor and Amount are relative to the bounds
 * of the source copy, and HandleCentre and HandleRadius turn them back into preview units for
 * drawing and for GetBounds.
 */
#include "tools/distort/SphericalDistorter.h"

#include <cmath>
#include <cstdlib>

#include "core/GeomConstants.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "geometry/vec.h"
#include "platform/windows/FocusCapture.h"
#include "tools/distort/DistortionTool.h"
#include "ui/propbars/SpherePropBar.h"

namespace {

CSphericalDistorter* g_liveSphere = nullptr;

constexpr unsigned kCursorDistort = 407;
constexpr int kHintPlace = 7096;
constexpr int kHintDrag = 7097;
constexpr WPARAM kEditChange = 768;

}  // namespace

CSphericalDistorter* GetLiveSphericalDistorter() { return g_liveSphere; }

CSphericalDistorter::CSphericalDistorter(CGraphic* target, CDistortionTool* tool) {
  Init(tool, target, "Sphere", true, kCursorDistort);
  auto effect = std::make_unique<CSphereEffect>(0.0f, 0.0f, 0.0f, 3.0f);
  effect_ = effect.get();
  effect_->LoadFromGraphic(target);
  SetEffect(std::move(effect));
  if (CSpherePropBar* bar = GetSpherePropBar()) {
    m_PropBar = bar;
    if (tool) bar->SetTool(tool, true);
  }
  if (tool) tool->m_PropBarId = kSpherePropBarShowId;
  g_liveSphere = this;
  if (tool_) tool_->ShowHint(kHintPlace);
}

CSphericalDistorter::~CSphericalDistorter() {
  if (g_liveSphere == this) g_liveSphere = nullptr;
}

// The anchor is a fraction of the bounds, counted from the left and the bottom: with left 100 and
// width 200, an x of 150 gives 0.25. A side without extent gets 0.5 instead of a division by zero.
// The amount restarts at 0, for which DrawHandles draws nothing, and newCentre_ is cleared so that
// later moves keep this centre.
void CSphericalDistorter::PlaceCentre(const FPOINT& at) {
  const FRECT b = GetSourceCopy().GetVectorBounds();
  dragStart_ = at;
  effect_->Anchor = FPOINT(b.Width() != 0 ? (at.x - b.left) / b.Width() : 0.5f,
                           b.Height() != 0 ? (at.y - b.bottom) / b.Height() : 0.5f);
  effect_->Amount = 0;
  newCentre_ = 0;
}

void CSphericalDistorter::DragRadiusTo(const FPOINT& at) {
  const FRECT b = GetSourceCopy().GetVectorBounds();
  effect_->SetRadius(static_cast<float>(dragStart_.DistanceTo(at)), b.Width());
}

int CSphericalDistorter::OnLButtonDown(UINT, POINT point) {
  dragStart_ = WindowToPreview(point);
  // A press released before any move leaves the old centre and radius in place.
  newCentre_ = 1;
  m_Dragging = 1;
  if (tool_ && tool_->GetEditor()) SetCapture(tool_->GetEditor()->GetWorkWindow());
  return 0;
}

int CSphericalDistorter::OnMouseMove(UINT, POINT point) {
  ShowCursor();
  if (!m_Dragging) {
    if (tool_) tool_->ShowHint(kHintPlace);
    return 0;
  }
  // The centre goes to the press point, not to the current one, so the radius below is measured
  // from where the drag began.
  if (newCentre_) PlaceCentre(dragStart_);
  if (tool_) tool_->ShowHint(kHintDrag);
  DragRadiusTo(WindowToPreview(point));
  return 0;
}

int CSphericalDistorter::OnLButtonUp(UINT, POINT) {
  m_Dragging = 0;
  ReleaseCapture();
  return 0;
}

namespace {
// The commands the distorter's command slot takes, beside it: the bar's
// distance box.
const bool kSphereCommandsListed = RegisterLayoutSwitchCommands(
    {"CSphericalDistorter::OnCommand",
     {kSphereDistanceItem},
     &RunDistorterCommandHook<kDistortSphere>, 0, 0, {}, &KeepDistorterSceneHook<kDistortSphere>});
}  // namespace

LRESULT CSphericalDistorter::OnCommand(WPARAM command, LPARAM value) {
  if (LOWORD(command) == kSphereDistanceItem && HIWORD(command) == kEditChange && !m_Dragging) {
    const float s = m_PropBar ? m_PropBar->GetItemValue(kSphereDistanceItem, 0, 1000) : 0;
    OnDragStep();
    SetDistance(s);
    CalcPreview(0);
    DrawPreview(true, 16);
    return 0;
  }
  return CDistorter::OnCommand(command, value);
}

float CSphericalDistorter::HandleRadius() const {
  return const_cast<CSphericalDistorter*>(this)->GetSourceCopy().GetVectorBounds().Width() *
         effect_->Amount;
}

// Reverses the fraction made by PlaceCentre: 0.25 of a width of 200, from a left edge of 100, is
// 150 again.
FPOINT CSphericalDistorter::HandleCentre() const {
  const FRECT b = const_cast<CSphericalDistorter*>(this)->GetSourceCopy().GetVectorBounds();
  return FPOINT(b.left + b.Width() * effect_->Anchor.x, b.bottom + b.Height() * effect_->Anchor.y);
}

void CSphericalDistorter::DrawHandles() {
  if (effect_->Amount == 0) return;
  const float rho = HandleRadius();
  const FPOINT c = HandleCentre();
  CGraphic& preview = GetPreview();
  // A full circle of half the radius, as two half arcs.
  FPOINT start(c.x + rho / 2, c.y);
  // Each figure starts with a start element, which moves the pen.
  preview.DrawVecRubberBand(VEC(VT_START, start.x, start.y), start);
  VEC half;
  // The first half ends at the left point and the second at the right one, where the figure began,
  // so the two close the circle. With a handle radius of 40 the circle has radius 20 and the arms
  // are 10 long.
  half.SetArc(FPOINT(c.x - rho / 2, c.y), c, kPi, VT_ARC);
  preview.DrawVecRubberBand(half, start);
  half.SetArc(FPOINT(c.x + rho / 2, c.y), c, kPi, VT_ARC);
  preview.DrawVecRubberBand(half, start);
  for (const FPOINT& arm :
       {FPOINT(rho / 4, 0), FPOINT(-rho / 4, 0), FPOINT(0, -rho / 4), FPOINT(0, rho / 4)}) {
    FPOINT from = c;
    preview.DrawVecRubberBand(VEC(VT_START, c.x, c.y), from);
    const VEC line(VT_LINE, c.x + arm.x, c.y + arm.y);
    preview.DrawVecRubberBand(line, from);
  }
}

// Uses the full radius, twice that of the drawn circle; with an amount of 0 the rectangle shrinks
// to the centre point.
FRECT CSphericalDistorter::GetBounds() {
  const float rho = HandleRadius();
  const FPOINT c = HandleCentre();
  FRECT r;
  r.left = c.x - rho;
  r.right = c.x + rho;
  r.bottom = c.y - rho;
  r.top = c.y + rho;
  return r;
}

void CSphericalDistorter::UpdatePropBar() { CDistorter::UpdatePropBar(); }
