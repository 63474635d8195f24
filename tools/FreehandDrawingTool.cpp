// CFreehandDrawingTool: sampling, the running Bezier fit, continuing and
// closing loops, and the painting of the stroke under way.
#include "tools/FreehandDrawingTool.h"

#include <cmath>
#include <memory>

#include "bitmaps/Color6.h"
#include "core/LibSettings.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "geometry/curves/BezierFit.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "render/DrawRequest.h"
#include "render/TempGdiObjects.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/propbars/drawing/FreehandDrawingPropBar.h"

namespace {

constexpr const char* kSourceFile = "FreehandDrawing";
constexpr unsigned kFreehandCursor = 475;
// Pixels within which a press continues a loop end and a release closes
// the loop.
constexpr float kSnapPixels = 10;
constexpr double kSmoothJoin = 0.7853981635;  // 45 degrees
constexpr double kFullPi = 3.14159265358979323846;
constexpr DWORD kInvertRop = 0x550009;   // DSTINVERT
constexpr DWORD kPatCopyRop = 0xF00021;  // PATCOPY
constexpr COLORREF kSampleGrey = RGB(0xC8, 0xC8, 0xC8);

// The tool initialised last. A tool clears this only while it still points to itself, so an older
// tool going away does not unregister a newer one.
CFreehandDrawingTool* g_currentFreehandTool = nullptr;

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

FPOINT ToF(const DPOINT& p) { return FPOINT(static_cast<float>(p.x), static_cast<float>(p.y)); }

double Distance(const FPOINT& a, const FPOINT& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The smallest angle between two directions, radians.
double AngleBetween(double a, double b) {
  // Differences above half a turn are measured the other way round: 350 and 10 degrees differ by
  // 340, which becomes 20.
  double d = std::fmod(std::fabs(a - b), 2 * kFullPi);
  return d > kFullPi ? 2 * kFullPi - d : d;
}

}  // namespace

CFreehandDrawingTool* GetCurrentFreehandDrawingTool() { return g_currentFreehandTool; }

CFreehandDrawingTool::~CFreehandDrawingTool() {
  if (g_currentFreehandTool == this) g_currentFreehandTool = nullptr;
}

int CFreehandDrawingTool::Init(CGraphicsEditor* editor) {
  CEditTool::Init(editor);
  // Null when the editor is not a part editor; the uses of parts_ below check for that.
  parts_ = dynamic_cast<CPartEditor*>(editor);
  minimumStep_ = 10;
  float tolerance = 0.3f;
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&tolerance, kFreehandToleranceKey, ".3");
  // A setting that is zero, negative or not finite leaves the tolerance as it was.
  if (std::isfinite(tolerance) && tolerance > 0) tolerance_ = tolerance;
  closeMarker_ = nullptr;
  continued_ = nullptr;
  points_.clear();
  curves_.clear();
  g_currentFreehandTool = this;
  DrawStart(nullptr, nullptr, kDrawWholeLayout | kDrawTrackClient);
  m_PropBarId = kFreehandDrawingBarId;
  if (parts_) parts_->ActivatePropBar(kFreehandDrawingBarId, 1, false);
  if (CFreehandDrawingPropBar* bar = GetFreehandDrawingPropBar()) {
    bar->SetTool(this, true);
    bar->UpdateBar();
  }
  HCURSOR cursor = LoadResCursor(kFreehandCursor);
  m_hCursor = cursor ? cursor : LoadCursor(nullptr, IDC_CROSS);
  SetCursor(m_hCursor);
  return 0;
}

// Undoes what Init and a press set up. The capture is released only if a stroke is under way and
// the work window still holds it, and the bar is detached only if it is showing this tool.
void CFreehandDrawingTool::OnDestroy() {
  if (buttonDown_ && GetCapture() == (m_pEditor ? m_pEditor->GetWorkWindow() : nullptr))
    ReleaseCapture();
  if (CFreehandDrawingPropBar* bar = GetFreehandDrawingPropBar())
    if (bar->GetTool() == this) bar->SetTool(nullptr, false);
  if (g_currentFreehandTool == this) g_currentFreehandTool = nullptr;
  CEditTool::OnDestroy();
}

// Looks for the design by comparing pointers along the layout's graphics, so design_ is not
// dereferenced until it has been found there. When it is gone, continued_ and closeMarker_ go too,
// since they point into its outline. Call this before using design_ after anything that may have
// changed the layout.
void CFreehandDrawingTool::ValidateDesign() {
  if (!design_ || !parts_) return;
  void* position = nullptr;
  while (CGraphic* g = parts_->GetNextGraphic(position))
    if (g == design_ && CGraphic::IsValidGraphic(g)) return;
  design_ = nullptr;
  continued_ = nullptr;
  closeMarker_ = nullptr;
}

float CFreehandDrawingTool::PixelsToLayout(float pixels) const {
  return m_pEditor ? m_pEditor->WindowToRealLength(pixels) : pixels;
}

bool CFreehandDrawingTool::StraightMode(WPARAM flags) const {
  return (flags & MK_CONTROL) != 0 || IsAltKeyDown();
}

// Takes the first loop end or start, in list order, that lies within the snap distance of the
// press. The 10 pixels are converted to layout units and then to the design's own units, because
// the element coordinates are local. On a hit the press itself becomes the first sample; otherwise
// continued_ stays null and the stroke will open a new loop.
void CFreehandDrawingTool::PickContinuation(const FPOINT& at) {
  ValidateDesign();
  if (!design_ || !design_->Vecs) return;
  VECLIST& vecs = *design_->Vecs;
  const FPOINT local = design_->LayoutToLocal(at);
  const double snap = design_->LayoutToLocalDistance(PixelsToLayout(kSnapPixels));
  for (VEC* v = vecs.GetFirst(); v; v = vecs.GetNext(v)) {
    if (v->IsEnd() && Distance(v->end, local) < snap) {
      continued_ = v;
    } else if (v->IsStart() && Distance(v->end, local) < snap) {
      // The loop is walked the other way, so that its start becomes the
      // end the stroke continues.
      vecs.ReverseLoop(v);
      continued_ = vecs.FindLoopEnd(v);
    } else {
      continue;
    }
    points_.push_back(DPOINT(at));
    return;
  }
}

LRESULT CFreehandDrawingTool::OnLButtonDown(WPARAM flags, LPARAM lParam) {
  const POINT p = PointOf(lParam);
  buttonDown_ = true;
  lastDevice_ = p;
  fitStart_ = 0;
  points_.clear();
  curves_.clear();
  continued_ = nullptr;
  closeMarker_ = nullptr;
  // Remembered so that the stroke still ends as a straight line if the key is let go before the
  // button.
  straightAtPress_ = StraightMode(flags);
  if (!m_pEditor) return 0;
  lastLayout_ = m_pEditor->WindowToReal(p.x, p.y);
  if (HWND work = m_pEditor->GetWorkWindow()) SetCapture(work);
  PickContinuation(lastLayout_);
  // A straight line starts at the press; a freehand stroke at its first
  // move.
  if (!continued_ && straightAtPress_) points_.push_back(DPOINT(lastLayout_));
  return 0;
}

// Marks the start of the continued loop while the pointer is within 10 pixels of it. A stroke that
// opens a new loop gets no marker during the drag, because its start element is created only at
// the release.
void CFreehandDrawingTool::FindCloseMarker(const FPOINT& at) {
  closeMarker_ = nullptr;
  if (!continued_ || !design_ || !design_->Vecs || !m_pEditor) return;
  VEC* start = design_->Vecs->FindLoopStart(continued_);
  if (!start) return;
  const FPOINT local = design_->LayoutToLocal(at);
  const float pixels =
      design_->LocalDistanceToPixels(static_cast<float>(Distance(start->end, local)), *m_pEditor);
  if (pixels < kSnapPixels) closeMarker_ = start;
}

LRESULT CFreehandDrawingTool::OnMouseMove(WPARAM flags, LPARAM lParam) {
  if (!(flags & MK_LBUTTON) || !buttonDown_ || !m_pEditor)
    return CEditTool::OnMouseMove(flags, lParam);
  SetCursor(m_hCursor);
  closeMarker_ = nullptr;
  const POINT p = PointOf(lParam);
  FPOINT at = m_pEditor->WindowToReal(p.x, p.y);
  const bool straight = StraightMode(flags);
  if (straight) {
    // A straight line keeps only its first sample, so the point added below makes two at most.
    // Fitting has to restart from zero, as fitStart_ may refer to samples just dropped.
    if (points_.size() > 1) points_.resize(1);
    bool constrain = parts_ && (parts_->GetViewFlags() & kViewAutoSquare) != 0;
    // With Alt alone the view flag decides about squaring; with Ctrl held the opposite applies.
    if (flags & MK_CONTROL) constrain = !constrain;
    if (constrain && !points_.empty()) {
      const FPOINT first = ToF(points_.front());
      double a =
          std::atan2(static_cast<double>(at.y) - first.y, static_cast<double>(at.x) - first.x);
      if (a < 0) a += 2 * kFullPi;
      const double window = GetSnapAngle() * kFullPi / 180.0;
      const double degrees90 = kFullPi / 2;
      // Near vertical the x of the first point is taken over, near horizontal the y. With a snap
      // angle of 5 degrees and a line from (0,0) to (1,20), the direction is about 87 degrees, so
      // x becomes 0.
      if (AngleBetween(a, degrees90) < window || AngleBetween(a, 3 * degrees90) < window)
        at.x = first.x;
      else if (AngleBetween(a, 0) < window || AngleBetween(a, kFullPi) < window)
        at.y = first.y;
    }
    curves_.clear();
    fitStart_ = 0;
  }
  if (!points_.empty()) {
    // The step is measured in window pixels, so sampling density on screen does not depend on the
    // zoom. In straight mode the last point is the line's start, so the line must itself be at
    // least minimumStep_ long.
    const POINT last = m_pEditor->RealToWindow(ToF(points_.back()));
    const POINT now = m_pEditor->RealToWindow(at);
    if (std::hypot(static_cast<double>(now.x) - last.x, static_cast<double>(now.y) - last.y) <
        minimumStep_)
      return 0;
  }
  points_.push_back(DPOINT(at));
  FitCurves((flags & MK_SHIFT) != 0, flags);
  FindCloseMarker(at);
  Draw(nullptr, 0);
  return 0;
}

// Refits only the tail of the stroke on each new sample. fitStart_ is the sample where the last
// curve in curves_ begins, and earlier curves stay as they are. The two must be reset together
// whenever the points are cleared or cut.
void CFreehandDrawingTool::FitCurves(bool close, WPARAM flags) {
  // A usable value in the bar overrides the tolerance, and the result is written back to the
  // settings on each fit.
  if (CFreehandDrawingPropBar* bar = GetFreehandDrawingPropBar()) {
    const float fromBar = bar->GetItemValue(kFreehandToleranceItem, 0, 0);
    if (std::isfinite(fromBar) && fromBar > 0) tolerance_ = fromBar;
  }
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat(kFreehandToleranceKey, tolerance_);
  const bool straight = StraightMode(flags);
  bool appended = false;
  DPOINT replaced;
  bool hasReplaced = false;
  // Closing alters the samples only for the length of this fit. A freehand stroke gets a copy of
  // its first point at the end, while a straight line has its last point moved to the start of the
  // continued loop. Both changes are taken back at the bottom, so the next sample follows the real
  // pointer path.
  if (close && !points_.empty()) {
    if (!straight) {
      points_.push_back(points_.front());
      appended = true;
    } else if (continued_ && design_ && design_->Vecs) {
      if (VEC* start = design_->Vecs->FindLoopStart(continued_)) {
        const FPOINT at = design_->LocalToLayoutPoint(start->end.x, start->end.y);
        replaced = points_.back();
        hasReplaced = true;
        points_.back() = DPOINT(at);
      }
    }
  }
  const int n = static_cast<int>(points_.size());
  // The fit takes the squared tolerance: 0.3 is passed as 0.09.
  const double squared = static_cast<double>(tolerance_) * tolerance_;
  bool removed = false;
  int i = fitStart_;
  // Each pass fits one curve from sample i and learns how many samples it covered. With 10 samples
  // and a first fit covering 6 (0 to 5), the next pass starts at 4; if that covers the remaining
  // 6, i becomes 8 and the loop ends with fitStart_ at 4. The next mouse move then drops that last
  // curve and fits again from sample 4.
  do {
    if (i < 0) i = 0;
    Curve curve;
    const int k = FitBezierCurves(curve.data(), points_.data() + i, n - i, squared);
    // Leaving before fitStart_ is set keeps it on a start that did produce a curve.
    if (k == 0) break;
    fitStart_ = i;
    // The last curve of the former pass is fitted again from its start.
    if (!removed && !curves_.empty()) {
      curves_.pop_back();
      removed = true;
    }
    curves_.push_back(curve);
    // Consecutive curves share two points; a fit that covered fewer than
    // three points of a longer run makes no progress.
    if (k < 3 && k < n - i) break;
    i += k - 2;
  } while (i < n - 2);
  if (appended) points_.pop_back();
  if (hasReplaced) points_.back() = replaced;
}

// Answers null when there is no part editor or the insertion fails; the caller then closes its
// action group and drops the design.
CGraphic* CFreehandDrawingTool::MakeDesign() {
  if (!parts_) return nullptr;
  CGraphic work;
  work.Create(nullptr, dynamic_cast<CGraphicHost*>(parts_), false);
  work.ClearFill();
  work.SetStrokeWidth(0.01f, true, false);
  work.SetStrokeColor(CColor6(nullptr, nullptr, RGB(0, 0, 0)));
  CGraphic* design = parts_->InsertPart(work, "Add Freehand Design", false, 0);
  if (design) design->ClearFill();
  return design;
}

// Uses continued_ as the insertion point: each new element goes after it and then becomes it. On
// return it is the last element of the loop. All coordinates are converted from layout to the
// design's local units on the way in.
void CFreehandDrawingTool::AppendToDesign(const FPOINT& release, bool close, bool curveMode) {
  if (curves_.empty() || !design_) return;
  if (!design_->Vecs) design_->Vecs = new VECLIST();
  VECLIST& vecs = *design_->Vecs;
  const FPOINT strokeStart = design_->LayoutToLocal(ToF(curves_.front()[0]));
  bool haveTangent = false;
  double tangent = 0;
  if (continued_) {
    // The old end is about to become an inner element, so it loses its end flag; the last element
    // inserted receives it below. The direction in which the old outline arrives is kept for
    // smoothing the join.
    continued_->flags &= ~VT_END;
    if (VEC* prev = vecs.GetPrev(continued_)) {
      tangent = continued_->GetEndTangent(prev);
      haveTangent = tangent != VEC::kNoDirection;
    }
  } else {
    // A new loop needs a start element first, placed at the beginning of the first curve.
    continued_ = design_->AddVector(VEC(VT_START, strokeStart.x, strokeStart.y), true, true, true);
    if (!continued_) return;
  }
  // A closed loop ends exactly on its start.
  VEC* loopStart = vecs.FindLoopStart(continued_);
  FPOINT closing = loopStart ? loopStart->end : strokeStart;
  if (loopStart && m_pEditor) {
    const FPOINT local = design_->LayoutToLocal(release);
    const float pixels = design_->LocalDistanceToPixels(
        static_cast<float>(Distance(loopStart->end, local)), *m_pEditor);
    // Releasing near the loop's start closes it even without Shift. This holds for a loop begun by
    // this very stroke too, whose start was added just above.
    if (pixels < kSnapPixels) close = true;
  }
  if (curveMode) {
    // Only control points 1 to 3 of a curve are stored, because an element begins where the one
    // before it ends.
    for (std::size_t c = 0; c < curves_.size(); ++c) {
      FPOINT cp1 = design_->LayoutToLocal(ToF(curves_[c][1]));
      const FPOINT cp2 = design_->LayoutToLocal(ToF(curves_[c][2]));
      FPOINT end = design_->LayoutToLocal(ToF(curves_[c][3]));
      // Using the stored start coordinates instead of the fitted end leaves no gap in the closed
      // loop.
      if (c + 1 == curves_.size() && close) end = closing;
      if (c == 0 && haveTangent) {
        const FPOINT from = continued_->end;
        const double direction =
            std::atan2(static_cast<double>(cp1.y) - from.y, static_cast<double>(cp1.x) - from.x);
        // If the stroke sets off within 45 degrees of the old direction, its first handle is moved
        // onto the tangent line, making the join smooth. Arriving along the x axis at (0,0), a
        // handle at (10,3) is about 17 degrees off and becomes (10,0); one at (3,10) is about 73
        // degrees off and keeps its corner.
        if (AngleBetween(direction, tangent) < kSmoothJoin) {
          const FPOINT along(from.x + static_cast<float>(std::cos(tangent)),
                             from.y + static_cast<float>(std::sin(tangent)));
          cp1.ProjectOntoLine(from, along);
        }
      }
      VEC element;
      element.SetBezier(cp1, cp2, end);
      continued_ = static_cast<VEC*>(vecs.InsertAfter(continued_, &element));
    }
  } else {
    // A straight stroke needs only its final point, whatever the fitted handles are.
    const FPOINT end = close ? closing : design_->LayoutToLocal(ToF(curves_.back()[3]));
    VEC element(VT_LINE | (close ? VT_END : 0), end.x, end.y);
    continued_ = static_cast<VEC*>(vecs.InsertAfter(continued_, &element));
  }
  if (continued_) continued_->flags |= VT_END;
  design_->RecalcBoundsAndOrigin(0, 0, nullptr);
  design_->OnVectorPathChanged(0);
  design_->FlagRegen(0, 0, 0, 0);
}

// Turns the finished stroke into design elements. A release without a press handled here answers 1
// and changes nothing.
LRESULT CFreehandDrawingTool::OnLButtonUp(WPARAM flags, LPARAM lParam) {
  if (!buttonDown_) return 1;
  buttonDown_ = false;
  if (m_pEditor && GetCapture() == m_pEditor->GetWorkWindow()) ReleaseCapture();
  const bool straight = StraightMode(flags) || straightAtPress_;
  // A freehand stroke needs two samples to have a length.
  if (curves_.empty() || (!straight && points_.size() < 2)) {
    points_.clear();
    curves_.clear();
    fitStart_ = 0;
    return 0;
  }
  closeMarker_ = nullptr;
  const POINT p = PointOf(lParam);
  const FPOINT release = m_pEditor ? m_pEditor->WindowToReal(p.x, p.y) : lastLayout_;
  // The design may have left the layout since the press. In that case continued_ is cleared as
  // well, and the stroke opens a loop in a new design.
  ValidateDesign();
  const bool first = design_ == nullptr;
  if (first) {
    // The design enters the layout with its first stroke, in one step.
    StartActionGroup("Add Freehand Design", __LINE__, kSourceFile);
    design_ = MakeDesign();
    if (!design_) {
      StopActionGroup(__LINE__, kSourceFile);
      return 0;
    }
    DrawStart(design_, nullptr, kDrawWholeLayout | kDrawTrackClient);
  }
  // The undo action is created before the outline changes and committed after it, so the edit must
  // stay between the two. Giving up the pointer at the commit means nothing here deletes the
  // action.
  auto action =
      std::make_unique<COVDeepAction>("Add Freehand Nodes", design_, false, 0, 544, kSourceFile);
  AppendToDesign(release, (flags & MK_SHIFT) != 0, !straight);
  fitStart_ = 0;
  points_.clear();
  curves_.clear();
  action.release()->Commit();
  // Matches the group opened above, which exists only for the stroke that created the design.
  if (first) StopActionGroup(__LINE__, kSourceFile);
  if (parts_) parts_->OnGraphicsChanged(0);
  Draw(nullptr, 0);
  return 0;
}

void CFreehandDrawingTool::OnPaint() {
  if (!m_pEditor) return;
  HDC dc = m_pEditor->GetDeviceContext();
  if (!dc) return;
  // Must come first, as the design and its elements are read below.
  ValidateDesign();
  if (design_) {
    DRAWREQUEST request;
    GetClientRect(m_pEditor->GetWorkWindow(), &request.rect);
    design_->DrawViaEngine(dc, request, 0);
    if (design_->Vecs) {
      for (VEC* v = design_->Vecs->GetFirst(); v; v = design_->Vecs->GetNext(v)) {
        if (!v->IsStart() && !v->IsEnd()) continue;
        const FPOINT at = design_->LocalToLayoutPoint(v->end.x, v->end.y);
        // Two inversions cancel out, so the 8 and 10 pixel squares together leave only a thin
        // frame around each loop start and end.
        m_pEditor->PatBltSquare(at, 8, kInvertRop, false);
        m_pEditor->PatBltSquare(at, 10, kInvertRop, false);
      }
    }
  }
  {
    CTempBrush grey(dc, kSampleGrey);
    for (const DPOINT& p : points_) m_pEditor->PatBltSquare(ToF(p), 6, kPatCopyRop, false);
  }
  if (!curves_.empty()) {
    std::vector<FPOINT> device;
    // Each curve contributes its four points in turn, so three curves give 12 points.
    device.reserve(curves_.size() * 4);
    for (const Curve& c : curves_)
      for (const DPOINT& p : c) device.push_back(m_pEditor->RealToWindowF(ToF(p)));
    Gdiplus::Graphics graphics(dc);
    StrokeDeviceBeziers(&graphics, device.data(), static_cast<int>(device.size()), 1.0f,
                        RGB(0, 0, 0));
    if (closeMarker_ && design_)
      m_pEditor->PatBltSquare(design_->LocalToLayoutPoint(closeMarker_->end.x, closeMarker_->end.y),
                              10, kInvertRop, false);
  }
}

// On creation the new tool's address is returned as the result, or 0 when the editor is not a part
// editor. Every other message is passed on to the existing tool.
LRESULT FreehandDrawingToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    if (!dynamic_cast<CPartEditor*>(editor)) return 0;
    auto* made = new CFreehandDrawingTool();
    made->Init(editor);
    made->m_ToolId = 99;
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CFreehandDrawingTool>(tool, message, wParam, lParam);
}

void InstallFreehandDrawingTool() {
  SetLayoutToolFactory(kCmdFreehandDraw, &FreehandDrawingToolProc);
}
