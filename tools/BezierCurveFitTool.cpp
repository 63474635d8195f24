// The fit inspector of the developer mode.
#include "tools/BezierCurveFitTool.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/DeveloperMode.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "tools/ToolStart.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

// Lets a developer watch and steer the curve-fitting engine on one graphic. Keys arrive in
// OnCommand, which changes the engine's settings, runs it or steps it, while the mouse handlers
// edit the engine's current curve directly; Invalidate then asks for a repaint and OnPaint draws
// the state with inverting marks. The engine's results are the shared state: Convert fills them,
// MakeOutput turns them into a graphic in the layout, and Reset drops both. The tolerance and
// thinning keys therefore call Reset first and convert again unless the user is stepping.
constexpr int kCursorInspector = 404;
constexpr unsigned kInspectorKeys = 504;
constexpr float kPickPixels = 20.0f;
constexpr double kCornerTurn = 0.5235987756666667;
constexpr UINT kCmdNodeEditTool = 161;

LRESULT InspectorProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                      LPARAM lParam);

}  // namespace

CBezierCurveFitTool::CBezierCurveFitTool(CGraphic* graphic) : engine(graphic) {}

CBezierCurveFitTool::~CBezierCurveFitTool() = default;

void CBezierCurveFitTool::Start(CPartEditor* editor) {
  m_pParts = editor;
  m_pPart = engine.GetSource();
  engine.debugWnd = editor;
  engine.Init(true, false, 1.0f);
  // Set after Init, so this value holds whatever tolerance Init leaves behind.
  engine.tolerance = 0.001f;
  m_hCursor = LoadResCursor(kCursorInspector);
}

void CBezierCurveFitTool::Invalidate() {
  if (m_pParts && m_pParts->GetWorkWindow()) InvalidateRect(m_pParts->GetWorkWindow(), nullptr, 0);
}

// Converts in the units of the work copy while there is one, else of the source. OnLButtonDown and
// OnPaint make the same choice, which keeps the pointer, the pick distance and the drawn points in
// one coordinate system.
FPOINT CBezierCurveFitTool::Local(LPARAM point) const {
  CGraphic* g = engine.GetWork() ? engine.GetWork() : engine.GetSource();
  if (!g || !m_pParts) return FPOINT(0, 0);
  // The casts to SHORT keep the sign of positions left of or above the window: a low word of
  // 0xFFFB becomes -5, not 65531.
  const POINT at{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
  return g->WindowToLocal(at, *m_pParts);
}

// Starts the search at the distance limit itself, so a handle must lie strictly inside it, and the
// lower index wins a tie. With a limit of 5 and distances 7, 3, 4 and 9 the answer is 1. dragPoint
// then points into engine.bez, so writing through it reshapes the engine's curve at once.
int CBezierCurveFitTool::PickHandle(const FPOINT& point, float distance) {
  FPOINT* points[4] = {&engine.bez.p0, &engine.bez.p1, &engine.bez.p2, &engine.bez.p3};
  handle = -1;
  dragPoint = nullptr;
  double nearest = distance;
  for (int i = 0; i < 4; ++i) {
    const double d = point.DistanceTo(*points[i]);
    if (d < nearest) {
      nearest = d;
      handle = i;
    }
  }
  if (handle >= 0) dragPoint = points[handle];
  return handle;
}

// Has no distance limit: any position finds a point as long as the engine has some. Of points
// equally near, the first one wins. Without points nothing is changed, so callers must test for -1
// before they index with segStart or segEnd.
int CBezierCurveFitTool::NearestFitPoint(const FPOINT& point, bool asEnd) {
  int best = -1;
  double nearest = DBL_MAX;
  for (size_t i = 0; i < engine.points.size(); ++i) {
    const double d = point.DistanceTo(engine.points[i].pt);
    if (d < nearest) {
      nearest = d;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return best;
  (asEnd ? engine.segEnd : engine.segStart) = best;
  engine.curIndex = best;
  return best;
}

void CBezierCurveFitTool::ShowTolerance() {
  char text[256];
  std::snprintf(text, sizeof text,
                "Tolerance set to %.5f %% of height, NodeSkip: %d, TotalSqrt: %d  Total calls to "
                "CalcScore(): %d",
                static_cast<double>(engine.tolerance), engine.nodeSkip, engine.distanceCount,
                engine.scoreCount);
  SetInfoBarText(text, 0, 0);
}

// The output belongs to the layout, so it is deleted through the editor and the pointer cleared
// with it. The stepping flag is left alone, because the tolerance and thinning keys read it after
// this call.
void CBezierCurveFitTool::Reset() {
  engine.ClearMarks();
  if (output && m_pParts) m_pParts->DeleteGraphic(output, true, false);
  output = nullptr;
  engine.results.clear();
  engine.segEnds.clear();
  Invalidate();
}

void CBezierCurveFitTool::MakeOutput(float dx, float dy) {
  if (!m_pParts) return;
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  for (const VEC& v : engine.results) made.AddVector(v, false, false, false);
  // The appended elements need an end mark on the last one to finish the outline; with no results
  // there is no element to mark.
  if (made.Vecs && made.Vecs->GetCount() > 0) made.Vecs->GetLast()->flags |= VT_END;
  made.CalcBoundsFromVectors();
  made.RecalcBoundsAndOrigin(0, 0, nullptr);
  made.SetName("Bezier Vectorized");
  const float height = made.GetBoundsHeight();
  // The height must be known by now, since the tolerance is a fraction of it: a height of 10 and a
  // tolerance of 0.001 give a stroke 0.02 wide, 0.01 to each side of the curve.
  made.SetStrokeWidth(height * 2 * engine.tolerance, true, false);
  made.SetStroke(CColor6("", "", RGB(190, 190, 190)), false, -1);
  made.ClearFill();
  made.TranslateXY(made.GetBoundsWidth() * dx, height * dy);
  // The former output goes before the new one is added, so repeated calls leave one output in the
  // layout.
  if (output) m_pParts->DeleteGraphic(output, true, false);
  output = m_pParts->AppendGraphic(made);
  Invalidate();
}

void CBezierCurveFitTool::Convert(float dx, bool replace) {
  // The range is at least 1 even when the engine has no points yet. The meter member only borrows
  // this object, which the local pointer owns and destroys.
  auto progress = std::make_unique<CBottomProgress>(
      "Converting", std::max<int>(1, static_cast<int>(engine.points.size())));
  meter = progress.get();
  engine.Run(0, meter, true, false, 1.0f, nullptr);
  MakeOutput(dx, 0);
  if (CGraphic* work = engine.GetWork()) work->SetFillCOLORREF(RGB(220, 220, 220), false, false);
  if (replace && output && m_pParts) {
    if (CGraphic* work = engine.GetWork()) work->SetEditable(false);
    // Selected before the command goes out, because the command itself carries no graphic.
    m_pParts->SelectGraphic(output);
    if (m_pParts->GetWorkWindow())
      SendMessage(m_pParts->GetWorkWindow(), WM_COMMAND, kCmdNodeEditTool, 0);
  }
  meter = nullptr;
}

// Walks on from the current index and marks the points it passes as visited. The index is raised
// before the test, so it ends one past the corner found and the next call continues behind that
// corner. Without a further corner it ends at the point count, where OnPaint enlarges no point.
void CBezierCurveFitTool::NextCorner() {
  int i = std::max(0, engine.curIndex);
  const int n = static_cast<int>(engine.points.size());
  while (i < n) {
    FITPT& p = engine.points[i];
    ++i;
    if ((p.flags & FP_HASTURN) && std::fabs(p.turn) > kCornerTurn) break;
    p.flags |= FP_VISITED;
  }
  engine.curIndex = i;
  Invalidate();
}

LRESULT CBezierCurveFitTool::OnLButtonDown(WPARAM keys, LPARAM point) {
  if (!m_pParts) return 0;
  CGraphic* g = engine.GetWork() ? engine.GetWork() : engine.GetSource();
  // The reach is fixed in window pixels and converted to graphic units, so a handle is equally
  // easy to hit at any zoom. Without a graphic it is 0 and PickHandle finds nothing.
  const float distance = g ? g->LayoutToLocalLength(m_pParts->WindowToRealLength(kPickPixels)) : 0;
  const FPOINT at = Local(point);
  if (PickHandle(at, distance) < 0) {
    const bool shift = (keys & MK_SHIFT) != 0;
    NearestFitPoint(at, shift);
    if (shift) engine.FitTangents(15);
  }
  Invalidate();
  return 0;
}

// While a handle is held, Ctrl moves it freely. Without Ctrl an end point jumps to the nearest fit
// point and has its tangent fitted again, and a control point passes on only its distance from its
// end: with p0 at (0, 0) and the pointer at (3, 4), the first arm becomes 5 long. With no handle
// held, Shift alone makes the segment's end follow the pointer.
LRESULT CBezierCurveFitTool::OnMouseMove(WPARAM keys, LPARAM point) {
  if (m_hCursor) SetCursor(m_hCursor);
  const FPOINT at = Local(point);
  bool changed = false;
  if (dragPoint) {
    changed = true;
    if (keys & MK_CONTROL) {
      *dragPoint = at;
    } else {
      switch (handle) {
        case 0:
          if (NearestFitPoint(at, false) >= 0) {
            engine.bez.p0 = engine.points[engine.segStart].pt;
            engine.FitTangents(1);
          }
          break;
        case 1:
          engine.bez.SetArm1Length(engine.bez.p0.DistanceTo(at));
          break;
        case 2:
          engine.bez.SetArm2Length(engine.bez.p3.DistanceTo(at));
          break;
        case 3:
          if (NearestFitPoint(at, true) >= 0) {
            engine.bez.p3 = engine.points[engine.segEnd].pt;
            engine.FitTangents(2);
          }
          break;
        default:
          break;
      }
    }
  } else if (keys & MK_SHIFT) {
    if (NearestFitPoint(at, true) >= 0) {
      engine.FitTangents(15);
      changed = true;
    }
  }
  if (changed) Invalidate();
  return 0;
}

LRESULT CBezierCurveFitTool::OnLButtonUp(WPARAM, LPARAM) {
  // Only the pointer is cleared; handle keeps its old number, which OnMouseMove reads only while
  // dragPoint is set.
  dragPoint = nullptr;
  return 0;
}

void CBezierCurveFitTool::OnPaint() {
  if (!m_pParts) return;
  CGraphic* g = engine.GetWork() ? engine.GetWork() : engine.GetSource();
  if (!g) return;
  auto layout = [g](const FPOINT& p) { return g->LocalToLayoutPoint(p.x, p.y); };
  if (engine.showPoints) {
    for (size_t i = 0; i < engine.points.size(); ++i) {
      const FITPT& p = engine.points[i];
      int size = 4;
      // The order of the tests decides: the current point shows large even when visited, and a
      // visited corner shows small instead of as a corner.
      if (static_cast<int>(i) == engine.curIndex)
        size = 10;
      else if (p.flags & FP_VISITED)
        size = 2;
      else if ((p.flags & FP_CORNER) && engine.showCorners)
        size = 12;
      m_pParts->PatBltSquare(layout(p.pt), size, DSTINVERT, false);
    }
  }
  const BEZ& b = engine.bez;
  // A curve whose ends coincide gets neither handles nor control lines.
  if (!(b.p0 == b.p3)) {
    m_pParts->PatBltSquare(layout(b.p1), 6, DSTINVERT, false);
    m_pParts->PatBltSquare(layout(b.p2), 6, DSTINVERT, false);
    BEZ shown(layout(b.p0), layout(b.p1), layout(b.p2), layout(b.p3));
    shown.DrawControlLines(m_pParts, 3);
    if (dragPoint) m_pParts->PatBltSquare(layout(*dragPoint), 10, DSTINVERT, false);
  }
  // Starts at 1 because an element stores only its own end; its beginning is the end of the
  // element before it. Start elements draw nothing and only supply that position.
  for (size_t i = 1; i < engine.results.size(); ++i) {
    const VEC& v = engine.results[i];
    if (v.IsStart()) continue;
    g->DrawVecXOR(&v, &engine.results[i - 1], nullptr);
  }
  if (output) output->DrawNodeMarkers(false, DSTINVERT);
}

LRESULT CBezierCurveFitTool::OnCommand(WPARAM id, LPARAM lParam) {
  const UINT command = LOWORD(id);
  // The command numbers have gaps, so a value inside this range can still reach the default case.
  // Both ways answer 1 for a command that is not handled, and handled ones answer 0.
  if (command < kNextCorner || command > kCornerNarrower) return 1;
  switch (command) {
    case kNextCorner:
      NextCorner();
      break;
    case kReset:
      Reset();
      break;
    case kStep:
      if (!engine.results.empty()) Reset();
      engine.FitNextBezier(engine.tolerance);
      // From now on the tolerance and thinning keys only clear the results and show the values,
      // until a full conversion such as F clears the flag.
      stepping = true;
      engine.CalcScore(&engine.bez, -1, -1);
      break;
    case kTolUp:
    case kTolDown:
      Reset();
      engine.tolerance = command == kTolUp ? engine.tolerance * 1.3f : engine.tolerance / 1.3f;
      MessageBeep(MB_OK);
      if (!stepping) Convert(0, false);
      ShowTolerance();
      return 0;
    case kArmsUp:
      engine.ScaleArms(&engine.bez, armFactor);
      break;
    case kArmsDown:
      engine.UnscaleArms(&engine.bez, armFactor);
      break;
    case kSkipUp:
    case kSkipDown:
      Reset();
      // The thinning never drops below 1 here: at 1 the key changes nothing, though the fit is
      // still reset.
      if (command == kSkipUp)
        ++engine.nodeSkip;
      else if (engine.nodeSkip > 1)
        --engine.nodeSkip;
      if (!stepping) Convert(0, false);
      ShowTolerance();
      return 0;
    case kConvert:
      Reset();
      Convert(0, false);
      stepping = false;
      return 0;
    case kMakeOutput:
      MakeOutput(0, 0);
      return 0;
    case kUndoSegment:
      if (engine.segEnds.empty()) break;
      engine.segEnds.pop_back();
      if (!engine.results.empty()) engine.results.pop_back();
      // The first result only places the start, so fewer than two means no segment is left.
      // Otherwise the curve is rebuilt from the last segment: with three results before the step,
      // it runs from results[0].end along results[1].
      if (engine.results.size() < 2) {
        engine.bez = BEZ();
      } else if (engine.results.back().flags & VT_BEZIER) {
        engine.bez =
            BEZ::FromVec(engine.results[engine.results.size() - 2].end, engine.results.back());
      } else {
        engine.bez = BEZ();
      }
      break;
    case kDebugDraw: {
      engine.debugDraw = !engine.debugDraw;
      char text[96];
      std::snprintf(text, sizeof text, "BVDebug mode: %s",
                    engine.debugDraw ? "Enabled" : "Disabled");
      AppMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
      return 0;
    }
    case kParallel: {
      engine.parallel = !engine.parallel;
      char text[96];
      std::snprintf(text, sizeof text, "Parallel Mode: %s",
                    engine.parallel ? "Enabled" : "Disabled");
      AppMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
      Convert(0, false);
      stepping = false;
      return 0;
    }
    case kConvertReplace:
      Convert(0, true);
      stepping = false;
      return 0;
    case kShowPoints:
      engine.showPoints = !engine.showPoints;
      break;
    case kCornerWider:
    case kCornerNarrower:
      // The steps differ, so the two keys do not cancel out: from 3, C gives 5 and Ctrl+C then
      // gives 4.
      engine.cornerWindow += command == kCornerWider ? 2 : -1;
      // A window of no points confirms no corner.
      engine.cornerWindow = std::max(1, engine.cornerWindow);
      Reset();
      Convert(0, false);
      engine.showCorners = true;
      break;
    default:
      (void)lParam;
      return 1;
  }
  Invalidate();
  return 0;
}

HACCEL CBezierCurveFitTool::ToolAccelTableHandle() const {
  // Loaded on the first call and shared by every later instance of the tool.
  static const HACCEL keys = LoadResAccelerators(kInspectorKeys);
  return keys;
}

LRESULT CBezierCurveFitTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_MOUSEMOVE:
      return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(wParam, lParam);
    case WM_LBUTTONUP:
      return OnLButtonUp(wParam, lParam);
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

namespace {

// For the create message lParam carries the graphic that StartBezierCurveFitTool passed in, and an
// answer of 0 means that no tool was made. Other messages go to the existing tool.
LRESULT InspectorProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    auto* graphic = reinterpret_cast<CGraphic*>(lParam);
    if (!parts || !graphic) return 0;
    auto* made = new CBezierCurveFitTool(graphic);
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CBezierCurveFitTool>(tool, message, wParam, lParam);
}

}  // namespace

bool StartBezierCurveFitTool(CPartEditor* editor, CGraphic* graphic) {
  if (!editor || !graphic || !IsDeveloperMode()) return false;
  return ReplaceEditTool<CBezierCurveFitTool>(editor, &InspectorProc,
                                              reinterpret_cast<LPARAM>(graphic)) != nullptr;
}
