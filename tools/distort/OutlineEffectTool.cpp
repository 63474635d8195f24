#include "tools/distort/OutlineEffectTool.h"

#include <algorithm>
#include <cmath>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/distort/DistortionTool.h"
#include "ui/propbars/OutlineEffectPropBar.h"

namespace {

COutlineEffectTool* g_runningOutline = nullptr;

constexpr unsigned kCursorOutline = 22;
constexpr unsigned kCursorDrag = 404;
constexpr WPARAM kEditChange = 0x300;
constexpr double kHalfTurn = 1.5707963267948966;
// The slope of a vertical line.
constexpr double kVerticalSlope = 10000000.0;

double SlopeOf(const FPOINT& a, const FPOINT& b) {
  if (a.x == b.x) return kVerticalSlope;
  return (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
}

}  // namespace

COutlineEffectTool* GetRunningOutlineEffectTool() { return g_runningOutline; }

float SignedDistance(const VEC* element, const VEC* predecessor, const FPOINT& point) {
  if (!element) return 0;
  if (element->flags & VT_ARC) {
    const FPOINT c = element->GetCentre();
    const double sigma = element->GetSweep() >= 0 ? 1.0 : -1.0;
    return static_cast<float>((c.DistanceTo(point) - c.DistanceTo(element->end)) * -sigma);
  }
  if (!predecessor) return 0;
  const FPOINT p = predecessor->end;
  const FPOINT e = element->end;
  const double normal = AddAngles(element->GetEndTangent(predecessor), kHalfTurn);
  FPOINT q = point;
  q += FPOLAR(normal, 10.0f);
  FPOINT foot = point;
  if (!LineSlopeIntersection(foot, e, SlopeOf(p, e), point, SlopeOf(point, q))) return 0;
  const double side = AngleDifference(p.AngleTo(point), p.AngleTo(e));
  return static_cast<float>(point.DistanceTo(foot) * (side >= 0 ? 1.0 : -1.0));
}

COutlineEffectTool::COutlineEffectTool(CGraphic* target, CDistortionTool* tool) {
  auto effect = std::make_unique<COutlineEffect>();
  effect_ = effect.get();
  Init(tool, target, "Outline", false, kCursorOutline);
  g_runningOutline = this;
  effect_->LoadFromGraphic(target);
  SetEffect(std::move(effect));
  // The lengths follow the percentages of the reference height.
  effect_->SetOutlinePct(effect_->m_nOutlinePct);
  effect_->SetOutline2Pct(effect_->m_nOutline2Pct);
  effect_->CacheGraphic = &GetSourceCopy();
  effect_->PreviewGraphic = &GetResult();
  m_AuxGraphic = COutlineEffect::FindOutlineGraphic(target);
  if (COutlineEffectPropBar* bar = GetOutlineEffectPropBar()) {
    m_PropBar = bar;
    if (tool) bar->SetTool(tool, true);
  }
  if (tool) tool->m_PropBarId = kOutlineEffectPropBarShowId;
}

COutlineEffectTool::~COutlineEffectTool() {
  ShowExistingOutline();
  if (effect_) {
    effect_->CacheGraphic = nullptr;
    effect_->CacheElement = nullptr;
    effect_->PreviewGraphic = nullptr;
  }
  if (g_runningOutline == this) g_runningOutline = nullptr;
}

void COutlineEffectTool::ShowExistingOutline() {
  if (!hidOutline_) return;
  hidOutline_ = false;
  if (m_AuxGraphic && CGraphic::IsValidGraphic(static_cast<CGraphic*>(m_AuxGraphic)))
    m_AuxGraphic->ClearNoDraw(0);
}

CBaseGraphic* COutlineEffectTool::GetPreviewGraphic() {
  if (!target_ || !(target_->Type & EO_PART)) return nullptr;
  if (CGraphic* dependant = target_->FindDependant(0)) {
    GetResult().Delete();
    dependant->CloneTo(GetResult(), 0);
    // The copy shown is no graphic of the layout: it is never handed to
    // the editor's tool.
    GetResult().OwnerEditor = nullptr;
  }
  return &GetResult();
}

int COutlineEffectTool::OnPrePaint() {
  GetResult().FlagRegen(0, 0, 0, 0);
  if (m_AuxGraphic && !hidOutline_ &&
      CGraphic::IsValidGraphic(static_cast<CGraphic*>(m_AuxGraphic))) {
    m_AuxGraphic->SetNoDraw(0);
    hidOutline_ = true;
  }
  return 1;
}

void COutlineEffectTool::CalcPreview(DWORD) { CDistorter::CalcPreview(4); }

FRECT COutlineEffectTool::GetBounds() {
  return effect_->TestFlag(OUTLINE_LEAVE_ORIGINAL) ? GetResult().GetRotatedBounds()
                                                   : GetPreview().GetRotatedBounds();
}

bool COutlineEffectTool::InsetVanishes() {
  // Combined with the original the result keeps the original's vectors.
  if (m_Remove || effect_->m_nOutline >= 0 || effect_->TestFlag(OUTLINE_COMBINE)) return false;
  CGraphic& source = GetSourceCopy();
  if (!source.Vecs || source.Vecs->GetCount() == 0) return false;
  // The first distance alone: a second outline drawn round the original
  // does not make up for an inset that is gone.
  COutlineEffect first;
  first.CopyFrom(*effect_);
  first.m_nOutline2 = 0;
  CGraphic probe;
  source.CloneTo(probe, 0);
  first.OutlineEffect(&probe, false, nullptr);
  const bool vanished = !probe.Vecs || probe.Vecs->GetCount() == 0 ||
                        probe.Vecs->Compare(source.Vecs, false, nullptr, 1e-6, false);
  probe.Delete();
  return vanished;
}

void COutlineEffectTool::ApplyEffect() {
  if (InsetVanishes()) {
    AppMessageBeep(MB_OK);
    TraceMsg("Outline effect tool: the inset leaves nothing, not applied");
    if (!finishing_) return;
    // The tool ends: its undo group closes with the graphic as it was.
    ShowExistingOutline();
    if (target_) target_->ClearNoDraw(0);
    StopActionGroup(__LINE__, __FILE__);
    if (tool_) tool_->m_Applied = 1;
    return;
  }
  ShowExistingOutline();
  CDistorter::ApplyEffect();
}

void COutlineEffectTool::Finish() {
  finishing_ = true;
  CDistorter::Finish();
  finishing_ = false;
}

float COutlineEffectTool::OutwardSign(const VEC* before) const {
  CGraphic& source = const_cast<COutlineEffectTool*>(this)->GetSourceCopy();
  if (!picked_ || !source.Vecs) return 1;
  // The side a positive signed distance lies on (the left of the element's
  // direction), looked at just beside the element's point nearest the
  // press: inside the fill there, a positive distance is an inset.
  FPOINT foot = click_;
  double left;
  if (picked_->flags & VT_ARC) {
    const FPOINT c = picked_->GetCentre();
    picked_->NearestPoint(c, click_, foot);
    const double outward = c.AngleTo(foot);
    left = picked_->GetSweep() >= 0 ? AddAngles(outward, 2 * kHalfTurn) : outward;
  } else if (before) {
    picked_->NearestPoint(before->end, click_, foot);
    left = AddAngles(before->end.AngleTo(picked_->end), kHalfTurn);
  } else {
    return 1;
  }
  const FRECT bounds = source.Vecs->GetBounds();
  FPOINT probe = foot;
  probe += FPOLAR(left, std::max(bounds.Width(), bounds.Height()) * 0.002f);
  return source.Vecs->IsPointInside(probe.x, probe.y) ? -1.0f : 1.0f;
}

// ---- The bar's values.

void COutlineEffectTool::Show(UINT id, float value) {
  if (!m_PropBar) return;
  ++m_UpdatingControls;
  m_PropBar->ShowItemValue(static_cast<int>(id), value, 0, 0, 0, 0);
  --m_UpdatingControls;
}

void COutlineEffectTool::SetItem(UINT id, float value) {
  switch (id) {
    case kOutlinePercentItem:
      // A percentage of 0 leaves the distance as it is.
      if (value == 0) return;
      effect_->SetOutlinePct(value);
      Show(kOutlineAmountItem, effect_->m_nOutline);
      break;
    case kOutlineAmountItem:
      effect_->m_nOutline = value;
      Show(kOutlinePercentItem, effect_->GetOutlinePct());
      break;
    case kOutline2PercentItem:
      if (value == 0) return;
      effect_->SetOutline2Pct(value);
      Show(kOutline2AmountItem, effect_->m_nOutline2);
      break;
    case kOutline2AmountItem:
      effect_->m_nOutline2 = value;
      Show(kOutline2PercentItem, effect_->GetOutline2Pct());
      break;
    default:
      return;
  }
  Recalc(4, true);
}

void COutlineEffectTool::SetCheck(UINT id, bool on) {
  // The third box only shows its flag: a stored effect relies on it as it is.
  if (id == kOutlineLeaveOriginal)
    effect_->SetFlag(OUTLINE_LEAVE_ORIGINAL, on);
  else if (id == kOutlineCombine)
    effect_->SetFlag(OUTLINE_COMBINE, on);
  else
    return;
  Recalc(4, true);
}

namespace {
// The commands the distorter's command slot takes, beside it: the bar's
// boxes and buttons.
const bool kOutlineEffectCommandsListed = RegisterLayoutSwitchCommands(
    {"COutlineEffectTool::OnCommand",
     {kOutlineAmountItem, kOutlinePercentItem, kOutline2AmountItem, kOutline2PercentItem,
      kOutlineLeaveOriginal, kOutlineCombine, kOutlineRemove},
     &RunDistorterCommandHook<kDistortOutline>, 0, 0, {}, &KeepDistorterSceneHook<kDistortOutline>});
}  // namespace

// A command taken answers 0, as the tool's command slot does: the bar and
// the editor then stop it, and do not run it a second time.
LRESULT COutlineEffectTool::OnCommand(WPARAM command, LPARAM value) {
  const UINT id = LOWORD(command);
  // Every notice of the boxes stays here: their ids are commands of the
  // layout window too, which a notice passed on would start.
  if (id == kOutlineAmountItem || id == kOutlinePercentItem || id == kOutline2AmountItem ||
      id == kOutline2PercentItem) {
    if (HIWORD(command) == kEditChange && !m_UpdatingControls && m_PropBar)
      SetItem(id, m_PropBar->GetItemValue(static_cast<int>(id), -1e6f, 1e6f));
    return 0;
  }
  if (id == kOutlineLeaveOriginal || id == kOutlineCombine) {
    if (!m_UpdatingControls)
      SetCheck(id, m_PropBar ? m_PropBar->IsItemChecked(static_cast<int>(id)) != 0 : false);
    return 0;
  }
  if (id == kOutlineRemove) {
    ApplyNow();
    return 0;
  }
  return CDistorter::OnCommand(command, value);
}

int COutlineEffectTool::OnColorPicked(WPARAM, LPARAM record) {
  if (!record) return 1;
  effect_->OutlineColor = *reinterpret_cast<const CColor6*>(record);
  Recalc(4, true);
  return 0;
}

// ---- Dragging an edge.

int COutlineEffectTool::OnLButtonDown(UINT, POINT point) {
  CGraphicsEditor* editor = tool_ ? tool_->GetEditor() : nullptr;
  if (!editor) return 1;
  CGraphic& source = GetSourceCopy();
  const FPOINT at = editor->WindowToReal(point.x, point.y);
  const double tolerance = source.PixelsToLocal(0);
  int code = 0;
  VEC* onPreview = GetPreview().HitTestVector(at, tolerance, &code, 0, nullptr, 0, nullptr);
  picked_ = source.HitTestVector(at, tolerance, &code, 0, nullptr, 0, nullptr);
  effect_->CacheElement = picked_;
  if (!onPreview && !picked_) return 1;
  click_ = source.WindowToLocal(point, *editor);
  current_ = click_;
  if (picked_) outward_ = OutwardSign(source.PrevVector(picked_));
  if (picked_)
    if (VEC* before = source.PrevVector(picked_)) {
      dragOffset_ = outward_ * SignedDistance(picked_, before, click_);
      TraceMsg("Outline effect tool: press offset = %f", dragOffset_);
    }
  if (HWND window = editor->GetWorkWindow()) SetCapture(window);
  SetCursor(LoadResCursor(kCursorDrag));
  dragging_ = 1;
  return 0;
}

int COutlineEffectTool::OnMouseMove(UINT keys, POINT point) {
  ShowCursor();
  CGraphicsEditor* editor = tool_ ? tool_->GetEditor() : nullptr;
  if (!(keys & MK_LBUTTON) || !dragging_ || !editor) return 1;
  SetCursor(LoadResCursor(kCursorDrag));
  CGraphic& source = GetSourceCopy();
  current_ = source.WindowToLocal(point, *editor);
  VEC* before = picked_ ? source.PrevVector(picked_) : nullptr;
  if (picked_ && (picked_->flags & VT_ARC))
    dragAngle_ = picked_->GetCentre().AngleTo(current_);
  else if (picked_)
    dragAngle_ = AddAngles(picked_->GetEndTangent(before), kHalfTurn);
  dragOffset_ = outward_ * SignedDistance(picked_, before, current_);
  TraceMsg("Outline effect tool: drag offset = %f", dragOffset_);
  // The offset in the graphic's units, measured as a layout length along
  // the drag direction (the graphic may be scaled or rotated).
  const POINT a = source.LocalToWindow(click_, *editor);
  const POINT b = source.LocalToWindow(click_ + FPOLAR(dragAngle_, dragOffset_), *editor);
  const FPOINT ra = editor->WindowToReal(a.x, a.y);
  const FPOINT rb = editor->WindowToReal(b.x, b.y);
  float v = static_cast<float>(ra.DistanceTo(rb));
  if (dragOffset_ < 0) v = -v;
  if (v != 0) {
    effect_->m_nOutline = v;
    Show(kOutlineAmountItem, v);
    Show(kOutlinePercentItem, effect_->GetOutlinePct());
  }
  lastMouse_ = point;
  UpdatePropBar();
  Recalc(4, true);
  return 0;
}

int COutlineEffectTool::OnLButtonUp(UINT, POINT) {
  ReleaseCapture();
  dragging_ = 0;
  Recalc(0, true);
  return 0;
}
