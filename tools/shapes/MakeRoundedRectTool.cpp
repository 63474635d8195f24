// CMakeRoundedRectTool: the first drag, the regeneration of the shape, its
// handle test and its three drag modes.
#include "tools/shapes/MakeRoundedRectTool.h"

#include <cmath>
#include <cstdio>

#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "geometry/veclist.h"
#include "geometry/curves/Lines.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "tools/shapes/ShapeStrings.h"
#include "ui/propbars/PolygonPropBar.h"

namespace {

// Draws rounded rectangles and polygons and edits them through their nodes and edges. The shape's
// values live in the graphic's text spacing fields: WordSpacing is the corner radius, CharSpacing
// the number of sides, LineSpacing the first inline's negative depth and SecondInline the second's
// further depth. A press picks a drag mode from what it hits, the mode changes one or two of these
// values on each move, and RegenRR rebuilds the outline from them. A press that hits nothing
// starts a new shape through the rectangle tool, except while an existing rounded rectangle is
// being edited.
constexpr DWORD kRopBlackness = 0x00000042;
constexpr DWORD kRopWhiteness = 0x00FF0062;
constexpr UINT kMsgShowPropBar = 2106;
// The window length within which an inline counts as hit.
constexpr float kInlinePickPixels = 10;

// Brings an angle, typically the difference of two directions, into -pi to pi, so that 3.5 becomes
// about -2.78. Both limits themselves are left as they are.
double Wrapped(double turn) {
  while (turn > kPi) turn -= kTwoPi;
  while (turn < -kPi) turn += kTwoPi;
  return turn;
}

double Direction(const FPOINT& a, const FPOINT& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// The distance of the point from the segment ab.
double SegmentDistance(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // A segment without length has no direction to project on and would divide by zero below.
  if (length2 == 0) return p.DistanceTo(a);
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  // Beyond an end the distance runs to that end: for a (0,0), b (10,0) and p (13,4), t is cut from
  // 1.3 to 1 and the result is 5.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return p.DistanceTo(FPOINT(static_cast<float>(a.x + t * dx), static_cast<float>(a.y + t * dy)));
}

bool IsArc(const VEC* v) { return v && (v->flags & VT_ARC); }

}  // namespace

// ---- The modes.

class CMakeRoundedRectTool::CInlineMove : public CRR_Mode {
 public:
  // The edge's ends are kept as copies in local coordinates, because every move rebuilds the
  // vectors they were read from.
  CInlineMove(CMakeRoundedRectTool* tool, const FPOINT& from, const FPOINT& to, int choice)
      : CRR_Mode(tool), m_From(from), m_To(to), m_Choice(choice) {}
  void OnMouseMove(WPARAM flags, const FPOINT& cursor) override {
    CGraphic* g = m_pTool->m_pCreated;
    if (!g) return;
    // The area is taken before the shape changes, so that the redraw after the drag step can cover
    // the old outline too.
    g->GetEffectDeviceRectAll(m_pTool->m_Dirty, 0);
    const FPOINT local = g->LayoutToLocal(cursor);
    const FPOINT foot = local.ProjectedOntoLine(m_From, m_To);
    const float d = static_cast<float>(local.DistanceTo(foot));
    // Shift moves the second inline whichever one was picked; without it, choices 0 and 1 both
    // move the first.
    if ((flags & MK_SHIFT) || m_Choice == 2) {
      TraceMsg("SetInlineAmt2(%f)", d);
      // The second depth counts from the first inline: with LineSpacing -0.25 and the pointer 0.4
      // from the edge, SecondInline becomes -0.15.
      g->SecondInline = -(d + g->LineSpacing);
    } else {
      TraceMsg("SetInlineAmt(%f)", d);
      g->LineSpacing = -d;
    }
    m_pTool->RegenRR(false, false, false, true);
    m_pTool->RedrawAfterDrag(false);
    m_pTool->UpdatePropBar();
  }

 private:
  FPOINT m_From;
  FPOINT m_To;
  int m_Choice;
};

class CMakeRoundedRectTool::CCornerMove : public CRR_Mode {
 public:
  // The corner point is worked out once, before the first move rebuilds the nodes, and stays the
  // fixed reference for the whole drag. Needs m_pSelected set by the hit test.
  explicit CCornerMove(CMakeRoundedRectTool* tool) : CRR_Mode(tool) {
    tool->ReadBoxFromGraphic();
    tool->m_CornerPoint = tool->CornerPointOf(tool->m_pSelected);
    tool->m_CornerDrag = 1;
  }
  void OnMouseMove(WPARAM, const FPOINT& cursor) override {
    CGraphic* g = m_pTool->m_pCreated;
    if (!g) return;
    TraceMsg("CCornerMove::OnMouseMove");
    g->GetEffectDeviceRectAll(m_pTool->m_Dirty, 0);
    const FPOINT local = g->LayoutToLocal(cursor);
    // The radius is the pointer's distance from the unrounded corner: corner (4,3) and pointer
    // (3,3) give 1.
    m_pTool->m_RadiusDrag = static_cast<float>(local.DistanceTo(m_pTool->m_CornerPoint));
    // The radius keeps its sign: notched corners stay notched.
    g->WordSpacing = g->WordSpacing < 0 ? -m_pTool->m_RadiusDrag : m_pTool->m_RadiusDrag;
    // Clamped before the rebuild, as RegenRR takes the radius from WordSpacing.
    g->ClampCornerRadius();
    TraceMsg("Internal corner radius = %f", g->WordSpacing);
    if (++m_Moves % 10 == 0) TraceMsg("cornermove RegenRR()");
    m_pTool->RegenRR(false, false, false, false);
    m_pTool->RedrawAfterDrag(false);
    m_pTool->UpdatePropBar();
  }
  // Moves build the outline without inlines, so the release builds once more with them. The flag
  // is cleared first, so that this redraw no longer asks for the corner marker.
  void OnLButtonUp(WPARAM, const FPOINT&) override {
    m_pTool->m_CornerDrag = 0;
    m_pTool->RegenRR(false, false, true, true);
  }

 private:
  int m_Moves = 0;
};

class CMakeRoundedRectTool::CMidPointAdjust : public CRR_Mode {
 public:
  // Holds the midpoint's index and not its node, since each move replaces the nodes but the
  // midpoint is looked up again at the same place.
  CMidPointAdjust(CMakeRoundedRectTool* tool, int index) : CRR_Mode(tool), m_Index(index) {
    tool->ReadBoxFromGraphic();
  }
  void OnMouseMove(WPARAM flags, const FPOINT& cursor) override {
    CGraphic* g = m_pTool->m_pCreated;
    if (!g || !g->Vecs) return;
    TraceMsg("CMidPointAdjust::OnMouseMove");
    auto* mid = static_cast<VEC*>(g->Vecs->GetAt(m_Index));
    // The elements on either side of the midpoint end at the two corners of its side; without both
    // there is nothing to measure against.
    VEC* first = mid ? g->Vecs->GetPrev(mid) : nullptr;
    VEC* second = mid ? g->Vecs->GetNext(mid) : nullptr;
    if (!first || !second) return;
    g->GetEffectDeviceRectAll(m_pTool->m_Dirty, 0);
    FPOINT local = g->LayoutToLocal(cursor);
    const FPOINT a = first->end;
    const FPOINT b = second->end;
    const double side = Direction(a, b);
    const double length = a.DistanceTo(b);
    // A side without length would make the ratio below divide by zero.
    if (length == 0) return;
    if (flags & MK_CONTROL) {
      // With Ctrl the pointer is projected onto the side's perpendicular through its middle. The
      // 10 units merely give that line a second point; they do not limit the drag.
      const FPOINT middle((a.x + b.x) / 2, (a.y + b.y) / 2);
      const FPOINT away(static_cast<float>(middle.x + 10 * std::cos(side - kHalfPi)),
                        static_cast<float>(middle.y + 10 * std::sin(side - kHalfPi)));
      const FPOINT constrained = local.ProjectedOntoLine(middle, away);
      TraceMsg("constrained cursor (%f,%f => %f,%f): %f,%f", middle.x, middle.y, away.x, away.y,
               constrained.x, constrained.y);
      local = constrained;
    }
    // The loop runs clockwise: a positive offset would point outwards.
    double offset = Wrapped(Direction(a, local) - side);
    // A pointer on the outer side is treated as lying on the side's own line, at its distance from
    // the first corner.
    if (offset > 0) offset = 0;
    g->SideMidAngle = static_cast<float>(offset);
    // The midpoint is stored relative to its side, as an angle and a share of the length: corners
    // (0,0) and (10,0) with the pointer at (5,-2) give about -0.38 and 0.54.
    g->SideMidRatio = static_cast<float>(a.DistanceTo(local) / length);
    m_pTool->RegenRR(false, false, false, false);
    m_pTool->RedrawAfterDrag(false);
    m_pTool->UpdatePropBar();
  }
  void OnLButtonUp(WPARAM, const FPOINT&) override { m_pTool->RegenRR(false, false, true, true); }

 private:
  int m_Index;
};

// ---- The tool.

CMakeRoundedRectTool::CMakeRoundedRectTool(CPartEditor* editor, int kind)
    : CMakeRectTool(kShapeCursorBox, kind == 4 ? kCmdMakeRoundedRect : kCmdMakePolygon,
                    "Rectangle", kHintRoundedRect, editor),
      m_Kind(kind) {
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  CGraphic* part = CBaseGraphic::GetAsPartSafe(current);
  // A selected rounded rectangle or polygon is taken over for editing, and its own number of sides
  // replaces the kind passed in.
  if (part && (part->Flags2 & (PF2_ROUNDEDRECT | PF2_POLYGON))) {
    m_pCreated = part;
    part->MarkNoSoftShadow(2);
    part->Update(0, 0);
    ReadBoxFromGraphic();
    // Set for rounded rectangles alone: with a polygon, a press away from the handles still starts
    // a new shape.
    m_EditingExisting = (part->Flags2 & PF2_ROUNDEDRECT) ? 1 : 0;
    m_Kind = static_cast<int>(part->CharSpacing);
  }
  m_KeepGraphic = 1;
  m_PropBarId = kPolygonPropBarId;
  if (CPolygonPropBar* bar = GetPolygonPropBar()) bar->SetTool(this, true);
}

// A mode still running is dropped without its release step. After OnToolDestroy the pointer is
// already null and the delete does nothing.
CMakeRoundedRectTool::~CMakeRoundedRectTool() {
  delete m_pMode;
  m_pMode = nullptr;
}

void CMakeRoundedRectTool::ReadBoxFromGraphic() {
  if (m_pCreated) m_Box = m_pCreated->Actual;
}

void CMakeRoundedRectTool::OnToolCreated() {
  if (m_pParts) m_pParts->PostMessage(kMsgShowPropBar, 1, kPolygonPropBarId);
  if (m_pCreated) {
    // The undo step is renewed before the regeneration below touches the part.
    RenewAction("Edit Shape");
    if (HasExtent()) m_pCreated->Refresh(0);
    RegenRR(false, false, true, true);
    m_pCreated->Refresh(0);
    ReadBoxFromGraphic();
  }
  UpdatePropBar();
}

void CMakeRoundedRectTool::UpdatePropBar() {
  if (m_pPropBar) m_pPropBar->UpdateBar();
}

namespace {
// The commands the tool's command slot takes, beside its switch: the
// polygon bar's regenerate command and the Y-axis mirror.
const bool kRoundedRectCommandsListed = RegisterLayoutSwitchCommands(
    {"CMakeRoundedRectTool::OnCommand",
     {kCmdRegenShape, kCmdMirrorY},
     [](CLayoutEditor& editor, UINT command) {
       CMakeRoundedRectTool tool(&editor, 4);
       return RunToolCommand(tool, editor, command);
     }});
}  // namespace

LRESULT CMakeRoundedRectTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case kCmdRegenShape:
      TraceMsg("RegenRR");
      // The command's high word carries the fit-height switch. The box is passed as already set,
      // so the values in m_Box decide the new size.
      RegenRR(true, HIWORD(id) != 0, true, true);
      return 0;
    case kCmdMirrorY:
      if (m_pCreated) {
        m_pCreated->NormalizePart(0x8400, false);
        m_pCreated->Update(0, 0);
        if (m_pParts) m_pParts->UpdateNow();
        m_pCreated->RebuildShape(0, true, false);
      }
      return 0;
    default:
      return CMakeRectTool::OnCommand(id, lParam);
  }
}

// Rebuilds the whole outline from m_Box and the graphic's fields, then puts it back in place.
// Despite its name, refreshBox true keeps the box the caller has set; false, or a box of zeros,
// reads it from the graphic. The optional redraws come before and after, to cover both the old and
// the new area.
void CMakeRoundedRectTool::RegenRR(bool refreshBox, bool fitHeight, bool redraw, bool inlines) {
  CGraphic* g = m_pCreated;
  if (!g) return;
  if (redraw) RedrawShape();
  if (!refreshBox || (m_Box.left == 0 && m_Box.top == 0 && m_Box.right == 0 && m_Box.bottom == 0))
    m_Box = g->Actual;
  const FPOINT lowerLeft(m_Box.left, m_Box.bottom);
  // The place is read while the old vectors still exist; they are cleared just below.
  const FRECT rotated = g->GetRotatedBounds();
  const FPOINT centre((rotated.left + rotated.right) / 2, (rotated.bottom + rotated.top) / 2);
  g->ClearVectorsAndCaches();
  TraceMsg("RegenRR(): scale = %f", g->scale);
  const int sides = static_cast<int>(g->CharSpacing);
  g->BuildShapeOutline(m_Box, g->WordSpacing, sides, fitHeight);
  if (sides == 4) {
    g->SetName("Rounded Rectangle");
    g->Flags2 |= PF2_ROUNDEDRECT;
  } else {
    char name[64];
    std::snprintf(name, sizeof name, "%d-sided polygon", sides);
    g->SetName(name);
    g->Flags2 |= PF2_POLYGON;
  }
  if (inlines) g->AppendInlines(true);
  CGraphic::RecalcBoundsKeepPlace(g);
  // During the first drag the box's lower left corner is held. Later edits hold the centre of the
  // rotated bounds instead, so a turned shape does not wander as its outline changes.
  if (m_UseOrigin) {
    g->SetOrigin(lowerLeft.x, lowerLeft.y);
    TraceMsg("pGraphic->Org = %s", g->Org.Format());
  } else {
    g->MoveCenterTo(centre);
  }
  TraceMsg("RegenRR() 2: height = %f", g->GetHeight());
  if (redraw) RedrawShape();
}

// Sets the box from the drag and regenerates without inlines or redraw. The result is false on
// every path, also after the outline was rebuilt.
bool CMakeRoundedRectTool::TrackCursor(WPARAM flags, const FPOINT& cursor) {
  if (!m_pCreated) return false;
  m_Size = FPOINT(cursor.x - m_Start.x, cursor.y - m_Start.y);
  if (m_Kind == 4) {
    FPOINT origin = m_Start;
    NormalizeAndSnap(origin, m_Size, cursor, flags);
    m_Box.InitLBRT(origin.x, origin.y, origin.x + m_Size.x, origin.y + m_Size.y);
  } else {
    // A polygon grows from its centre in a square box.
    const float half = std::fmax(std::fabs(m_Size.x), std::fabs(m_Size.y));
    // The larger of the two distances is half the box's side: a drag of (3,-2) from (5,5) gives a
    // box from 2 to 8 on both axes.
    m_Size = FPOINT(half, half);
    m_Box.InitLBRT(m_Start.x - half, m_Start.y - half, m_Start.x + half, m_Start.y + half);
  }
  if (m_Size.x == 0 || m_Size.y == 0) return false;
  // Has to precede RegenRR, which reads the number of sides from this field.
  m_pCreated->CharSpacing = static_cast<float>(m_Kind);
  TraceMsg("Org = %s", m_pCreated->Org.Format());
  RegenRR(true, m_Size.x < m_Size.y, false, false);
  UpdatePropBar();
  return false;
}

// Builds the finished shape once more, now with the inlines that tracking left out, and renews the
// undo step so that later handle drags are recorded as edits.
void CMakeRoundedRectTool::AfterShapeDone() {
  if (!m_pCreated) return;
  const float width = m_Box.right - m_Box.left;
  const float height = m_Box.top - m_Box.bottom;
  RegenRR(true, width < height, false, true);
  m_pCreated->Update(0, 0);
  UpdatePropBar();
  RedrawShape();
  RenewAction("Edit Shape");
}

// Finds where the corner would be without its rounding, by extending the straight edges on both
// sides of the arc until they meet. With an edge from (0,0) to (0,3), an arc ending at (1,4) and
// an edge on to (5,4), that is (0,4). Returns the node's own point if there is no arc or no usable
// crossing, and (0,0) without a shape or node.
FPOINT CMakeRoundedRectTool::CornerPointOf(VEC* node) const {
  CGraphic* g = m_pCreated;
  if (!g || !g->Vecs || !node) return FPOINT(0, 0);
  VECLIST* vecs = g->Vecs;
  // A loop's start stands for the loop's last element.
  if (node->IsStart())
    if (VEC* last = vecs->FindLoopEnd(node)) node = last;
  VEC* next = vecs->GetNext(node);
  if (next && next->IsStart()) next = nullptr;
  // The node may be either end of the arc: an arc element ends at its far end, while the element
  // before it ends where the arc begins.
  VEC* arc = IsArc(node) ? node : (IsArc(next) ? next : nullptr);
  if (!arc) return node->end;
  VEC* before = vecs->GetPrev(arc);
  VEC* beforeThat = before ? vecs->GetPrev(before) : nullptr;
  VEC* after = vecs->GetNext(arc);
  // The loop's last arc is followed by the first edge after the start.
  if (!after || after->IsStart()) {
    VEC* start = vecs->FindLoopStart(arc);
    after = start ? vecs->GetNext(start) : nullptr;
  }
  if (!before || !beforeThat || !after) return node->end;
  const FPOINT p = LineIntersection(beforeThat->end, before->end, arc->end, after->end);
  // A crossing this far out is treated as none, as for edges that run almost parallel.
  if (p.x >= 10000000.0f) return node->end;
  return p;
}

// Finds the nearest node or edge within tolerance and reports type 1 for a node, 3 for an edge and
// 0 for neither. A node wins over an edge even if the edge is nearer. With select the hit is
// remembered in m_pSelected, and for an edge the inline choice is made too; m_HitFlags and
// m_pSelLine change in either case.
bool CMakeRoundedRectTool::IsHandleOrEdgeSelected(LPARAM point, int* type, bool select,
                                                  float slop) {
  CGraphic* g = m_pCreated;
  if (type) *type = 0;
  if (!g || !g->Vecs || !m_pParts) return false;
  const FPOINT cursor = ToLayout(point);
  TraceMsg("o csr = %f,%f", cursor.x, cursor.y);
  if (slop != 0) TraceMsg("internalSlop = %f", slop);
  if (select) TraceMsg("set sel");
  const FPOINT local = g->LayoutToLocal(cursor);
  const float nodeTolerance = g->PixelsToLocal(0);
  // The caller's slop widens the reach of edges to the inlines' depth plus a tenth, so that a
  // press on an inline still finds its edge.
  const float lineTolerance = slop != 0 ? std::fabs(slop) * 1.1f : nodeTolerance;
  VEC* node = nullptr;
  double nodeBest = 1e7;
  VEC* edge = nullptr;
  double edgeBest = 1e7;
  VEC* previous = nullptr;
  for (VEC* v = g->Vecs->GetFirst(); v; previous = v, v = g->Vecs->GetNext(v)) {
    const double dn = local.DistanceTo(v->end);
    if (dn <= nodeTolerance && dn < nodeBest) {
      nodeBest = dn;
      node = v;
    }
    // A start element opens a new loop, so no edge joins it to the element before. Arcs are
    // measured along their chord.
    if (v->IsStart() || !previous) continue;
    const double de = SegmentDistance(local, previous->end, v->end);
    if (de <= lineTolerance && de < edgeBest) {
      edgeBest = de;
      edge = v;
    }
  }
  // Cleared before the node case returns, so no edge from an earlier test is left behind.
  m_pSelLine = nullptr;
  if (node) {
    m_HitFlags = node->flags;
    if (type) *type = 1;
    if (select) m_pSelected = node;
    TraceMsg("IsHandleOrEdgeSelected(SEL_END) = TRUE");
    return true;
  }
  if (!edge) return false;
  VEC* before = g->Vecs->GetPrev(edge);
  if (select && before) {
    // The inlines lie at their depths inside the edge; compared in window
    // pixels so that the nearer one wins at any zoom.
    const double d = local.DistanceTo(local.ProjectedOntoLine(before->end, edge->end));
    const double a1 = g->LineSpacing;
    const double a2 = g->SecondInline;
    // The depths are negative, so adding them gives the gap to each inline: with d 0.38,
    // LineSpacing -0.25 and SecondInline -0.15 the gaps are 0.13 and 0.02, and the second is
    // picked if it is within reach. A tie goes to the first.
    const double toFirst = g->LocalDistanceToPixels(static_cast<float>(std::fabs(d + a1)), *m_pParts);
    const double toSecond =
        g->LocalDistanceToPixels(static_cast<float>(std::fabs(d + a1 + a2)), *m_pParts);
    TraceMsg("dist = %f", d);
    TraceMsg("dist_to_first = %f", toFirst);
    TraceMsg("dist_to_second = %f", toSecond);
    if (toFirst <= toSecond && toFirst <= kInlinePickPixels)
      m_InlineChoice = 1;
    else if (toSecond <= kInlinePickPixels)
      m_InlineChoice = 2;
    else
      m_InlineChoice = 0;
  }
  m_HitFlags = edge->flags;
  if (type) *type = 3;
  // An edge of an inline stands for the parallel edge of the outline.
  VEC* firstLoopStart = g->Vecs->GetFirst();
  if (g->Vecs->FindLoopStart(edge) != firstLoopStart && before) {
    const double direction = Direction(before->end, edge->end);
    VEC* prev = nullptr;
    for (VEC* v = g->Vecs->GetFirst(); v; prev = v, v = g->Vecs->GetNext(v)) {
      if (v->IsStart() || !prev || !v->IsLine()) continue;
      // The direction has to agree as well as the slope: the opposite side of a rectangle runs the
      // other way, differs by pi and is passed over.
      if (std::fabs(Wrapped(Direction(prev->end, v->end) - direction)) < kOneDegree) {
        edge = v;
        break;
      }
    }
  }
  m_pSelLine = edge;
  if (select) m_pSelected = edge;
  TraceMsg("IsHandleOrEdgeSelected(SEL_LINE) = TRUE");
  return true;
}

// A hit on the existing shape starts a drag mode: an edge moves an inline, a node flagged
// VT_POLYMIDPT reshapes the sides and any other node changes the corner radius. Otherwise a new
// shape is begun.
LRESULT CMakeRoundedRectTool::OnLButtonDown(WPARAM flags, LPARAM point) {
  if (m_pCreated) {
    int type = 0;
    const float slop =
        -m_pCreated->LayoutToLocalDistance(m_pCreated->LineSpacing + m_pCreated->SecondInline);
    if (IsHandleOrEdgeSelected(point, &type, true, slop)) {
      delete m_pMode;
      m_pMode = nullptr;
      if (type == 3 && m_pSelLine) {
        VEC* before = m_pCreated->Vecs->GetPrev(m_pSelLine);
        if (before)
          m_pMode = new CInlineMove(this, before->end, m_pSelLine->end, m_InlineChoice);
      } else if (m_HitFlags & VT_POLYMIDPT) {
        m_pMode = new CMidPointAdjust(this, m_pCreated->Vecs->GetIndex(m_pSelected));
      } else {
        m_pMode = new CCornerMove(this);
      }
      // With the capture, moves and the release reach the window even outside it; EndMode gives it
      // back.
      if (m_pMode && m_pParts)
        if (HWND work = m_pParts->GetWorkWindow()) SetCapture(work);
      return 0;
    }
    if (m_EditingExisting) return 0;
  }
  // Makes RegenRR hold the lower left corner until the button is released.
  m_UseOrigin = 1;
  CMakeRectTool::OnLButtonDown(flags, point);
  if (m_pCreated) {
    // The new shape starts with sharp corners and neither kind flag; RegenRR sets the flag that
    // fits the number of sides.
    m_pCreated->WordSpacing = 0;
    m_pCreated->CharSpacing = static_cast<float>(m_Kind);
    m_pCreated->Flags2 &= ~(PF2_ROUNDEDRECT | PF2_POLYGON);
  }
  return 0;
}

LRESULT CMakeRoundedRectTool::OnMouseMove(WPARAM flags, LPARAM point) {
  CGraphicsEditor::EnableCommand(static_cast<UINT>(m_ToolId));
  // The cast to SHORT keeps coordinates left of or above the window negative while the mouse is
  // captured.
  m_LastCursor = POINT{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
  if (m_pMode) {
    m_pMode->OnMouseMove(flags, ToLayout(point));
    return 0;
  }
  if (!m_ButtonDown && m_pCreated) {
    int type = 0;
    // Tested without select, so hovering changes the pointer's look but not the remembered node.
    if (IsHandleOrEdgeSelected(point, &type, false, 0)) {
      SetCursor(LoadResCursor(type == 1 ? kShapeCursorNode : kShapeCursorEdge));
      return 0;
    }
  }
  return CMakeRectTool::OnMouseMove(flags, point);
}

// Finishes the running drag; m_pMode must not be null. The mode's last regeneration comes before
// the undo step is renewed, so it belongs to the drag it completes.
void CMakeRoundedRectTool::EndMode(WPARAM flags, const FPOINT& cursor) {
  CRR_Mode* mode = m_pMode;
  // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once, and messages handled
  // meanwhile should find no mode.
  m_pMode = nullptr;
  ReleaseCapture();
  mode->OnLButtonUp(flags, cursor);
  delete mode;
  RenewAction("Edit Shape");
  UpdatePropBar();
  // The corner drag changed the outline's elements: the info bar counts
  // them again.
  if (m_pParts && m_pCreated) DrawSelInfo(*m_pParts, m_pCreated, m_pCreated, false, true, 0);
}

LRESULT CMakeRoundedRectTool::OnLButtonUp(WPARAM flags, LPARAM point) {
  if (!m_pMode) {
    CMakeRectTool::OnLButtonUp(flags, point);
    // Cleared after the base class has handled the release, which still belongs to the first drag;
    // later regenerations keep the centre.
    m_UseOrigin = 0;
    return 0;
  }
  EndMode(flags, ToLayout(point));
  return 0;
}

void CMakeRoundedRectTool::OnToolDestroy() {
  if (m_pMode) {
    delete m_pMode;
    m_pMode = nullptr;
  }
  // Comes after the mode is gone and before the base class ends the tool.
  KeepEditedShape();
  CMakeRectTool::OnToolDestroy();
}

void CMakeRoundedRectTool::DrawHandles() {
  CGraphic* g = m_pCreated;
  if (!g || !g->Vecs || !m_pParts) return;
  VEC* start = g->Vecs->GetFirst();
  for (VEC* v = start ? g->Vecs->GetNext(start) : nullptr; v; v = g->Vecs->GetNext(v)) {
    // Handles belong to the first loop, the outline; the next start opens an inline. The outline's
    // own start is skipped, as the closing element ends at the same point.
    if (v->IsStart()) break;
    const FPOINT p = g->LocalToLayoutPoint(v->end.x, v->end.y);
    // Drawn over, not inverted: the editor repaints only the changed
    // area before the tool paints its handles, so an inverted square
    // outside that area would toggle off.
    m_pParts->PatBltSquare(p, 8, kRopBlackness, false);
    m_pParts->PatBltSquare(p, 6, kRopWhiteness, false);
    if (v->IsEnd()) break;
  }
}

void CMakeRoundedRectTool::DrawCornerMarker() {
  if (!m_pCreated || !m_pParts) return;
  // The corner point is kept in local coordinates, so it is converted at each paint and follows
  // the graphic's current place.
  const FPOINT p = m_pCreated->LocalToLayoutPoint(m_CornerPoint.x, m_CornerPoint.y);
  m_pParts->PatBltSquare(p, 6, kRopBlackness, false);
}

void CMakeRoundedRectTool::DrawShapeMarkers() {
  DrawHandles();
  if (m_CornerDrag) DrawCornerMarker();
}

// Recognizes a closed loop of five nodes whose first side is vertical, such as (0,0), (0,2),
// (3,2), (3,0), (0,0). The coordinates are compared exactly, and a loop that begins with a
// horizontal side does not count.
bool IsPlainRectangle(const CGraphic* graphic) {
  if (!graphic || !graphic->Vecs || graphic->Vecs->GetCount() != 5) return false;
  VECLIST* vecs = graphic->Vecs;
  FPOINT p[5];
  VEC* v = vecs->GetFirst();
  for (int i = 0; i < 5 && v; ++i, v = vecs->GetNext(v)) p[i] = v->end;
  return p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[4] == p[0];
}

namespace {

LRESULT Messages(CEditTool* tool, UINT message, WPARAM wParam, LPARAM lParam) {
  return ShapeToolMessages(tool, message, wParam, lParam);
}

}  // namespace

// Asks what must be settled before the tool opens; true means go on. Refusing to edit a
// vector-edited part stops it, and so does accepting the conversion, which another command then
// carries out. Without a part there is nothing to ask.
bool ConfirmShapeEdit(CPartEditor* parts, CGraphic* part, bool offerConversion) {
  if (!part) return true;
  if ((part->Type & EO_VECEDIT) &&
      AppMessageBox(GetResString(kPromptVectorEdited), nullptr, MB_YESNO | MB_ICONQUESTION) ==
          IDNO)
    return false;
  if (offerConversion && !(part->Blender && part->Blender->IsActive()) && IsPlainRectangle(part) &&
      AppMessageBox(GetResString(kPromptConvertRectangle), nullptr, MB_YESNO | MB_ICONQUESTION) ==
          IDYES) {
    // Posted and not sent, so the conversion runs after this tool's creation has been given up.
    if (parts) parts->PostMessage(WM_COMMAND, kCmdConvertToRoundedRect, 0);
    return false;
  }
  return true;
}

LRESULT MakeRoundedRectToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam) {
  if (message != kToolMsgCreate) return Messages(tool, message, wParam, lParam);
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  CGraphic* part = parts ? CBaseGraphic::GetAsPartSafe(parts->GetCurrentObject()) : nullptr;
  // A rounded rectangle is not offered the conversion into one.
  if (!ConfirmShapeEdit(parts, part, part && !(part->Flags2 & PF2_ROUNDEDRECT))) return 0;
  return reinterpret_cast<LRESULT>(new CMakeRoundedRectTool(parts, 4));
}

LRESULT MakePolygonToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                            WPARAM wParam, LPARAM lParam) {
  if (message != kToolMsgCreate) return Messages(tool, message, wParam, lParam);
  // New polygons start with five sides; a selected shape's own number replaces this in the
  // constructor.
  return reinterpret_cast<LRESULT>(new CMakeRoundedRectTool(dynamic_cast<CPartEditor*>(editor), 5));
}
