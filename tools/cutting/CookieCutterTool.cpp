// The cookie cutter tool.
#include "tools/cutting/CookieCutterTool.h"
#include "tools/cutting/ToolSettings.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "geometry/RectTests.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/CookieCut.h"
#include "ui/propbars/cutting/CookieCutPropBar.h"

namespace {

// Shows a cut shape live over the layout and takes its area out of other graphics as one undo
// step. Start hides the chosen cutter and makes a working copy, from which Recalc derives the
// preview at the current offset. Mouse drags and the bar's offset field change the offset or move
// the copy, and both end in Recalc. Process cuts with a shape built from the same copy and offset,
// so the original cutter is not altered by the cut. The hidden state set in Start has to be undone
// on each way out: EndTool, Cancel and OnDestroy.
constexpr const char* kSource = "CookieCut";
constexpr int kCursorNormal = 23;
constexpr int kCursorDrag = 1211;
constexpr int kHintNormal = 7772;
constexpr int kHintDrag = 7774;
constexpr UINT kEnChange = 0x300;
// Outline modes of the cutting shape and of the preview.
constexpr std::uint64_t kShapeOutline = 0x10000;
constexpr std::uint64_t kPreviewOutline = 0x11000;
// The copy flag of the working copies.
constexpr DWORD kCopyWorking = 0x400000;
// The weld flag of the cut of one graphic.
constexpr DWORD kCutWeld = 0x10000;

// Does not own the tool. Start sets it only once the cutter has passed its checks; the destructor
// and OnDestroy clear it only while it still names their own instance, so a later tool's entry
// survives.
CCookieCutterTool* g_cookieTool = nullptr;

// The SHORT casts keep the sign: a low word of 0xFFFF becomes -1, not 65535. Such coordinates
// occur during a captured drag, when the pointer goes left of or above the window.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// The start point of an element: the end of the element before it.
FPOINT StartOf(VECLIST& list, VEC* v) {
  // An element stores only its end, so the start comes from its predecessor. Without one, the
  // element's own end is returned, which gives a zero length to callers.
  VEC* before = list.GetPrev(v);
  return before ? before->end : v->end;
}

// A graphic the cut can take: a part with vectors, not locked.
bool CanBeCut(CGraphic* g) {
  return g && g->Vecs && g->Vecs->GetCount() > 0 && !CBaseGraphic::IsLocked(g) &&
         !g->IsContourCutPath();
}

}  // namespace

CCookieCutterTool* GetCookieCutterTool() { return g_cookieTool; }

// Distance of the point from the element, positive to the left of its direction. For a line from
// (0,0) to (10,0) and the point (3,2), cross is 10*2 - 0*3 = 20, and 20 / 10 gives 2; the point
// (3,-2) gives -2.
double CCookieCutterTool::SignedDistance(const VEC& element, const FPOINT& start,
                                         const FPOINT& point) {
  if (element.flags & VT_ARC) {
    // Radius less the point's distance from the centre, so positive inside the circle; a negative
    // sweep flips it. With radius 5 and a point 7 from the centre, d is -2 and a negative sweep
    // answers 2.
    const FPOINT c = element.GetCentre();
    const double d = c.DistanceTo(element.end) - c.DistanceTo(point);
    return element.GetSweep() < 0 ? -d : d;
  }
  const double dx = element.end.x - start.x, dy = element.end.y - start.y;
  const double length = std::hypot(dx, dy);
  // A line without length has no side and would divide by zero, so the plain, unsigned distance is
  // returned.
  if (length == 0) return start.DistanceTo(point);
  // The foot of the perpendicular, and the side by the turn's sign.
  const double cross = dx * (point.y - start.y) - dy * (point.x - start.x);
  return cross / length;
}

CCookieCutterTool::CCookieCutterTool() {
  remainActive = ToolSettingInt("m_bCCModal", "0");
  selectionOnly = ToolSettingInt("m_bCCSelOnly", "0");
}

CCookieCutterTool::~CCookieCutterTool() {
  if (g_cookieTool == this) g_cookieTool = nullptr;
}

// False when there is no current part or it has no vectors. Both tests come before the cutter is
// hidden and the global pointer is set, so the caller can simply delete the refused tool.
bool CCookieCutterTool::Start(CPartEditor* editor) {
  m_pParts = editor;
  CBaseGraphic* current = editor->GetCurrentObject();
  cutter = current ? current->GetAsPart() : nullptr;
  if (!cutter || !cutter->Vecs) return false;
  m_pGraphic = cutter;
  m_pPart = cutter;
  m_Type = kCookieCutToolType;
  m_ToolId = kCookieCutToolType;
  m_HelpTopic = "c/IDH_COOKIECUTTER";
  m_PropBarId = 66;
  m_hCursor = LoadResCursor(kCursorNormal);
  g_cookieTool = this;
  cutter->SetNoDraw(0);
  cutter->Update(1024, 0);
  editor->ShowHint(kHintNormal);
  // Offsets and moves work on this copy, normalized and reordered here, so the cutter in the
  // layout keeps its own placement and loop order.
  moving = std::make_unique<CGraphic>(*cutter, kCopyWorking);
  moving->NormalizePart(0x8000, false);
  // In nesting order the outer loops run clockwise: the signed distance of
  // a dragged edge is positive outward.
  moving->ReorderLoops(0, 0);
  preview = std::make_unique<CGraphic>(*moving, kCopyWorking);
  Recalc();
  if (CCookieCutPropBar* bar = GetCookieCutPropBar()) bar->SetTool(this, true);
  return true;
}

void CCookieCutterTool::OnToolCreated() {
  if (m_pParts) m_pParts->ActivatePropBar(kCookieCutBarId, 1, false);
  if (CCookieCutPropBar* bar = GetCookieCutPropBar()) {
    bar->SetTool(this, true);
    bar->ValuesToControls();
  }
}

void CCookieCutterTool::Recalc() {
  TraceMsg("Recalc()");
  if (!moving) return;
  // The preview starts again from the unoffset copy each time, so offsets do not add up: 2
  // followed by 3 gives 3, not 5. Any VEC pointer into the old preview is invalid after this line.
  preview = std::make_unique<CGraphic>(*moving, kCopyWorking);
  if (offset != 0) {
    preview->OffsetOutline(offset, kPreviewOutline, -1.0f, 1, 0, nullptr, 0);
    preview->FlagRegen(0, 0, 0, 0);
  }
  // Start hides the cutter before the copies are taken from it; the flag is cleared on both
  // because OnPaint draws them in its place.
  preview->ClearNoDraw(0);
  moving->ClearNoDraw(0);
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
}

void CCookieCutterTool::OnPaint() {
  if (!m_pParts) return;
  // The preview of the cutting shape, and the cutter copy itself while the
  // offset does not shrink it.
  if (preview) {
    preview->FlagRegen(0, 0, 0, 0);
    preview->Refresh(0);
  }
  if (moving && offset >= 0) {
    moving->FlagRegen(0, 0, 0, 0);
    moving->Refresh(0);
  }
  if (singleTarget) DrawSelectionHandles(singleTarget, m_pParts, 0, false);
}

// Cuts one graphic and records it as one deep action. Locked, empty, contour cut path and
// non-overlapping graphics, and the cutter itself, are left untouched with no action recorded.
void CCookieCutterTool::CutGraphic(CGraphic* dough, const CGraphic& shape,
                                   const FRECT& cutterBounds, int cutterIndex, bool& warn) {
  (void)cutterIndex;
  if (!CanBeCut(dough) || dough == cutter) return;
  if (!FRECT_Overlaps(dough->GetRotatedBounds(), cutterBounds)) return;
  // Each dough needs a fresh knife, because CookieCut changes its cutter: it smooths the outline,
  // merges lines and reverses the loops. A second cut with the same copy would start from reversed
  // loops.
  CGraphic knife(shape, kCopyWorking);
  // A cut that fails is not written back: the dough gets its state again
  // and no step is recorded for it.
  CGraphic saved(*dough, 0);
  auto* deep = new COVDeepAction("Cookie Cut", dough, false, 0, __LINE__, kSource);
  dough->NormalizePart(0x8000, false);
  const bool sound = CookieCut(dough, &knife, kCutWeld, nullptr, false, warn);
  // Passed by reference, so only the first dough that reaches CookieCut in a run can raise the
  // self-intersection warnings.
  warn = false;
  if (!sound) {
    // The action is dropped without Commit. The state is then restored from the copy taken before
    // NormalizePart, since that call and CookieCut's preparation have already changed the dough.
    delete deep;
    dough->RestoreFrom(saved);
    dough->FlagRegen(0, 0, 0, 0);
    return;
  }
  // CookieCut leaves the vectors in layout units, so an origin left over from before would shift
  // them a second time.
  dough->Org = FPOINT(0, 0);
  CGraphic::RecalcBoundsKeepPlace(dough);
  dough->FlagRegen(0, 0, 0, 0);
  dough->Update(0, 0);
  deep->Commit();
}

// Ignores the mode and always answers 1. All cuts and deletions lie between StartActionGroup and
// StopActionGroup, which makes them one undo step.
int CCookieCutterTool::Process(UINT) {
  if (!m_pParts || !moving || !preview) return 1;
  const FRECT bounds = preview->GetRotatedBounds();
  const int cutterIndex = GraphicListIndex(*m_pParts, cutter);
  StartActionGroup("Cookie Cut", __LINE__, kSource);
  bool warn = true;
  CGraphic shape(*moving, kCopyWorking);
  if (offset != 0) shape.OffsetOutline(offset, kShapeOutline, -1.0f, 1, 0, nullptr, 0);
  // The targets are gathered before the first cut, so the deletions further down do not happen
  // while the editor's list is being walked.
  std::vector<CGraphic*> dough;
  if (singleTarget) {
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(singleTarget, position))
      if (CGraphic* g = part->GetAsPart()) dough.push_back(g);
  } else {
    void* position = nullptr;
    int index = 0;
    CBaseGraphic* current = m_pParts->GetCurrentObject();
    // The object order runs from the top of the drawing down: the dough is
    // what lies at or below the cutter.
    while (CGraphic* g = m_pParts->GetNextGraphic(position)) {
      // With cutterIndex 2, entries 0 to 2 pass and 3 onward are skipped. The cutter's own entry
      // passes too, and CutGraphic turns it away. An index of -1 lets nothing through.
      if (index++ > cutterIndex) continue;
      if (selectionOnly && g != current) continue;
      dough.push_back(g);
    }
  }
  for (CGraphic* g : dough) CutGraphic(g, shape, bounds, cutterIndex, warn);
  // A dough graphic the cut emptied leaves the layout in the same step.
  for (CGraphic* g : dough)
    if (g != cutter && g->Vecs && g->Vecs->GetCount() == 0) {
      // Cleared before the deletion, because OnPaint and the next Process would otherwise use a
      // deleted graphic.
      if (g == singleTarget) singleTarget = nullptr;
      m_pParts->DeleteGraphic(g, false, true);
    }
  m_pParts->RecalcLayout(false, true);
  StopActionGroup(__LINE__, kSource);
  m_pParts->DBUpdate(kRedrawAll, nullptr);
  return 1;
}

// Finds the element to drag and stores it in grabbed_. The preview is tried first, then the
// working copy. False leaves grabbed_ null, and no drag begins.
bool CCookieCutterTool::HitTestPreview(const FPOINT& at) {
  if (!moving || !preview || !m_pParts) return false;
  const double tolerance = m_pParts->GetProximityDistance(1.0f);
  grabbed_ = nullptr;
  FPOINT target = at;
  if (VEC* near = preview->HitTestVector(at, tolerance, nullptr, 0, nullptr, 0, nullptr)) {
    // The pointer moved by the offset across the element finds the
    // matching element of the cutter itself.
    if (near->flags & VT_ARC) {
      // Undoes the offset along the radius. For a negative sweep, s is -1 and the point moves
      // toward the centre: at offset 2, a hit on a preview arc of radius 7 is looked up at radius
      // 5.
      const FPOINT c = near->GetCentre();
      const double s = near->GetSweep() >= 0 ? 1.0 : -1.0;
      const double a = at.AngleTo(c);
      target = FPOINT(static_cast<float>(at.x - s * offset * std::cos(a)),
                      static_cast<float>(at.y - s * offset * std::sin(a)));
    } else {
      const FPOINT start = StartOf(*preview->Vecs, near);
      // A quarter turn to the right of the line's direction, opposite to the side SignedDistance
      // counts as positive. For a line running along +x with offset 2, the point moves by (0,-2).
      const double a = start.AngleTo(near->end) - kPi / 2;
      target = FPOINT(static_cast<float>(at.x + offset * std::cos(a)),
                      static_cast<float>(at.y + offset * std::sin(a)));
    }
    // The search radius grows by the offset, for example from 0.1 to 2.1 at offset 2, as corners
    // and joins need not map back exactly.
    grabbed_ = moving->HitTestVector(target, tolerance + std::fabs(offset), nullptr, 0, nullptr, 0,
                                     nullptr);
    if (!grabbed_) return false;
  } else {
    grabbed_ = moving->HitTestVector(at, tolerance, nullptr, 0, nullptr, 0, nullptr);
    if (!grabbed_) return false;
    // The pointer missed the preview but met the unoffset outline, so the drag starts from zero.
    offset = 0;
  }
  // grabbed_ points into the working copy, which Recalc leaves in place, so it stays valid for the
  // whole drag.
  grabbedStart_ = StartOf(*moving->Vecs, grabbed_);
  Recalc();
  return true;
}

void CCookieCutterTool::DragStep(const FPOINT& at) {
  if (!grabbed_) return;
  const double d = SignedDistance(*grabbed_, grabbedStart_, at);
  // Dragging inward stops at 0: a distance of -3 gives offset 0. Negative offsets come only from
  // the bar's field.
  offset = d < 0 ? 0.0f : static_cast<float>(d);
  ++updating_;
  UpdatePropBar();
  --updating_;
  Recalc();
}

// Ctrl picks the single target, and a click on the cutter or on nothing clears it. Otherwise, in
// remain-active mode the press cuts at once; in the normal mode it can only start an offset drag.
LRESULT CCookieCutterTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!m_pParts) return 1;
  buttonDown_ = true;
  const POINT pixel = PointOf(lParam);
  const FPOINT at = m_pParts->WindowToReal(pixel.x, pixel.y);
  if (keys & MK_CONTROL) {
    CBaseGraphic* hit = m_pParts->HitTestGraphics(pixel.x, pixel.y, 0, 0xFFFFFFFF);
    if (singleTarget) singleTarget->Update(1024, 0);
    singleTarget = hit && hit != cutter ? hit->GetAsPart() : nullptr;
    if (singleTarget) singleTarget->Update(1024, 0);
    m_pParts->DBUpdate(kRedrawAll, nullptr);
    return 0;
  }
  if (remainActive) {
    Process(0);
    m_pParts->DBUpdate(kRedrawAll, nullptr);
    return 0;
  }
  if (!HitTestPreview(at)) return 0;
  m_pParts->ShowHint(kHintDrag);
  if (HWND work = m_pParts->GetWorkWindow()) SetCapture(work);
  if (HCURSOR drag = LoadResCursor(kCursorDrag)) SetCursor(drag);
  offsetDrag_ = true;
  return 0;
}

LRESULT CCookieCutterTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!m_pParts) return 1;
  const POINT pixel = PointOf(lParam);
  const FPOINT at = m_pParts->WindowToReal(pixel.x, pixel.y);
  if (buttonDown_ && (keys & MK_LBUTTON)) {
    if (offsetDrag_) {
      m_pParts->ShowHint(kHintDrag);
      if (HCURSOR drag = LoadResCursor(kCursorDrag)) SetCursor(drag);
      DragStep(at);
    } else if (remainActive && moving) {
      // Moved without telling the editor: the working copy is no graphic
      // of the layout.
      const FPOINT centre = moving->GetCenterPoint();
      // Moves by the difference, so the shape's centre lands on the pointer: centre (2,3) and
      // pointer (5,3) give a move of (3,0).
      moving->Translate(at.x - centre.x, at.y - centre.y, 0);
      Recalc();
    }
    return 0;
  }
  m_pParts->ShowHint(kHintNormal);
  if (m_hCursor) SetCursor(m_hCursor);
  return 0;
}

LRESULT CCookieCutterTool::OnLButtonUp(WPARAM, LPARAM) {
  if (m_pParts && GetCapture() == m_pParts->GetWorkWindow()) ReleaseCapture();
  buttonDown_ = false;
  offsetDrag_ = false;
  return 0;
}

void CCookieCutterTool::OnEditChange(WPARAM wParam) {
  // The notification code is in the high word. A nonzero updating_ means the tool itself is
  // writing the field; without this test, a drag's value would come back as if typed.
  if (HIWORD(wParam) != kEnChange || updating_) return;
  CCookieCutPropBar* bar = GetCookieCutPropBar();
  if (!bar) return;
  offset = bar->GetItemValue(kCCOffset, -1e9f, 1e9f);
  Recalc();
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CCookieCutterTool::OnCommand",
     {kCCOffset},
     &RunToolCommandHook<CCookieCutterTool>});
}  // namespace

LRESULT CCookieCutterTool::OnCommand(WPARAM id, LPARAM lParam) {
  if (LOWORD(id) == kCCOffset) {
    OnEditChange(id);
    return 0;
  }
  return CEditTool::OnCommand(id, lParam);
}

void CCookieCutterTool::UpdatePropBar() {
  CCookieCutPropBar* bar = GetCookieCutPropBar();
  if (!bar || bar->GetTool() != this || !bar->AreItemsBuilt()) return;
  ++bar->m_nUpdating;
  // Counters rather than flags, because DragStep has already raised updating_: it goes 1, 2, 1
  // here and reaches 0 only in DragStep.
  ++updating_;
  bar->ShowItemValue(kCCOffset, offset, 0, -1e9f, 1e9f, 0);
  bar->SetItemCheck(kCCRemainActive, remainActive != 0);
  --updating_;
  --bar->m_nUpdating;
}

// Runs the cut with the current offset, then asks for the layout tool unless the tool is to remain
// active. Cancel leaves without cutting.
void CCookieCutterTool::EndTool() {
  if (cutter) cutter->ClearNoDraw(0);
  Process(0);
  if (!remainActive && m_pParts) m_pParts->PostCommand(kCmdLayoutTool);
}

void CCookieCutterTool::Cancel() {
  if (cutter) cutter->ClearNoDraw(0);
  if (m_pParts) {
    m_pParts->PostCommand(kCmdLayoutTool);
    m_pParts->RecalcLayout(false, true);
  }
}

void CCookieCutterTool::OnDestroy() {
  // The cutter may have been deleted while the tool ran. GraphicListIndex only compares pointers,
  // so the cutter is touched only if the editor still lists it.
  if (cutter && m_pParts && GraphicListIndex(*m_pParts, cutter) >= 0) cutter->ClearNoDraw(0);
  if (m_pParts && GetCapture() == m_pParts->GetWorkWindow()) ReleaseCapture();
  if (CCookieCutPropBar* bar = GetCookieCutPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  moving.reset();
  preview.reset();
  if (g_cookieTool == this) g_cookieTool = nullptr;
  CEditTool::OnDestroy();
}

// The create message answers the new tool as an LRESULT, or 0 when the editor is no part editor,
// nothing is current or Start refuses. Other messages go to the existing tool.
LRESULT CookieCutterToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                             LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CCookieCutterTool();
    made->Init(editor);
    if (!made->Start(parts)) {
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CCookieCutterTool>(tool, message, wParam, lParam);
}

void InstallCookieCutterTool() { SetLayoutToolFactory(kCmdCookieCutter, &CookieCutterToolProc); }
