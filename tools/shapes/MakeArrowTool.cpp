// CMakeArrowTool: the first drag, the handle test and the drag modes of
// the arrow.
#include "tools/shapes/MakeArrowTool.h"

#include <cmath>

#include "bitmaps/DefaultColors.h"
#include "core/GeomConstants.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/shapes/ShapeStrings.h"
#include "ui/propbars/ArrowPropBar.h"

namespace {

// The three values are the Windows raster operations PATINVERT, BLACKNESS and WHITENESS. PATINVERT
// combines with what is on the screen, so painting it twice restores the pixels. The other two
// ignore what is there, so repeating them changes nothing.
constexpr DWORD kGdiPatInvert = 0x005A0049;
constexpr DWORD kRopBlackness = 0x00000042;
constexpr DWORD kRopWhiteness = 0x00FF0062;
constexpr UINT kMsgShowPropBar = 2106;

// The direction from a to b, folded from atan2's range of -pi to pi into 0 to 2 pi, the range
// SnapDirection works with. From (0,0) to (0,-1), atan2 gives -pi/2 and the result is 3 pi/2. Two
// equal points give 0.
double AngleFrom(const FPOINT& a, const FPOINT& b) {
  double angle = std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
  if (angle < 0) angle += kTwoPi;
  return angle;
}

FPOINT Moved(const FPOINT& from, double angle, double distance) {
  return FPOINT(static_cast<float>(from.x + distance * std::cos(angle)),
                static_cast<float>(from.y + distance * std::sin(angle)));
}

// On when there is no settings store and when the store has no such entry; only a stored 0 turns
// it off.
bool Constrained() {
  return !CurrentSettingsStore || CurrentSettingsStore->GetIntDefault("ArrowConstrain", 1) != 0;
}

// The new length in the graphic's own units.
float OwnLength(const CGraphic& g, double layoutLength) {
  // A layout length of 100 at scale 2 becomes 50; a scale of 0 would divide by zero, so the length
  // is then taken unconverted.
  return static_cast<float>(g.scale != 0 ? layoutLength / g.scale : layoutLength);
}

}  // namespace

// ---- The modes.

int CMakeArrowTool::CArrowMode::Cursor() const { return kShapeCursorNode; }

// The common frame of every handle drag: a mode supplies only Change. The device rectangle has to
// be taken before Change, while the graphic still has its old shape, or the area it is leaving
// would not be known to the redraw.
void CMakeArrowTool::CArrowMode::OnMouseMove(WPARAM flags, const FPOINT& cursor) {
  CGraphic* g = m_pTool->GetCreated();
  if (!g) return;
  SetCursor(LoadResCursor(static_cast<unsigned>(Cursor())));
  g->GetEffectDeviceRectAll(m_pTool->m_Dirty, 0);
  Change(*g, flags, cursor);
  m_pTool->RedrawAfterDrag(false);
  m_pTool->UpdatePropBar();
}

// The tip stays at the anchor, the tail follows the pointer.
class CMakeArrowTool::CTotalLengthMoveFromTail : public CArrowMode {
 public:
  using CArrowMode::CArrowMode;
  // The tip is read from m_Anchor, which must be set to it before the drag starts. Unlike the
  // other modes this one never calls Reanchor: that would put the tail into m_Anchor, and the next
  // move would take the tail for the tip.
  void Change(CGraphic& g, WPARAM flags, const FPOINT& cursor) override {
    const FPOINT tip = m_pTool->m_Anchor;
    double angle = AngleFrom(cursor, tip);
    if (flags & MK_CONTROL) angle = SnapDirection(angle);
    g.Arrow.Angle = angle;
    g.Arrow.InnerLength = OwnLength(g, cursor.DistanceTo(tip));
    g.Arrow.Build(g);
    g.SetOrigin(cursor.x, cursor.y);
    g.RecalcBoundsDefault();
  }
};

// The tail slides along the axis; the head keeps its size.
class CMakeArrowTool::CBaseMove : public CArrowMode {
 public:
  // Both ends are kept as they were at the press, so the axis the pointer is projected onto stays
  // the same for the whole drag, although the arrow is rebuilt at each move.
  CBaseMove(CMakeArrowTool* tool, const CGraphic& g)
      : CArrowMode(tool), m_Tail(g.Arrow.GetTailPoint(g)), m_Tip(g.Arrow.GetTipPoint(g)) {}
  void Change(CGraphic& g, WPARAM, const FPOINT& cursor) override {
    // With the tail at (0,0), the tip at (100,0) and the pointer at (40,30), the foot is (40,0)
    // and the new length 60; at scale 2 InnerLength becomes 30.
    const FPOINT foot = cursor.ProjectedOntoLine(m_Tail, m_Tip);
    const FPOINT tip = g.Arrow.GetTipPoint(g);
    const double length = foot.DistanceTo(tip);
    if (length == 0) return;
    // The shares are adjusted from the old length to the new one, so this has to come before
    // InnerLength is overwritten.
    g.Arrow.ScaleShares(g.Arrow.GetLength(g), static_cast<float>(length));
    g.Arrow.Angle = AngleFrom(foot, tip);
    g.SetOrigin(foot.x, foot.y);
    g.Arrow.InnerLength = OwnLength(g, length);
    g.Arrow.Build(g);
    g.RecalcBoundsDefault();
    m_pTool->Reanchor();
  }

 private:
  FPOINT m_Tail;
  FPOINT m_Tip;
};

// The arrow turns about its tip.
class CMakeArrowTool::CRotation : public CArrowMode {
 public:
  using CArrowMode::CArrowMode;
  // The angle runs from the pointer to the tip, so the tail lies on the pointer's side at the
  // unchanged length. With the tip at (100,100), length 50 and the pointer at (100,40), the angle
  // is pi/2 and the tail lands at (100,50). As the length stays, no shares need scaling.
  void Change(CGraphic& g, WPARAM flags, const FPOINT& cursor) override {
    const FPOINT tip = g.Arrow.GetTipPoint(g);
    double angle = AngleFrom(cursor, tip);
    TraceMsg("angle = %.3f", angle * kRadToDeg);
    if (flags & MK_CONTROL) angle = SnapDirection(angle);
    TraceMsg("angle2 = %.3f", angle * kRadToDeg);
    const FPOINT tail = Moved(tip, angle + kPi, g.Arrow.GetLength(g));
    if (CPartEditor* parts = m_pTool->Parts()) parts->PatBltSquare(tail, 6, kGdiPatInvert, true);
    g.Arrow.Angle = angle;
    g.SetOrigin(tail.x, tail.y);
    g.Arrow.Build(g);
    g.RecalcBoundsDefault();
    m_pTool->Reanchor();
  }
};

// The tail stays, the tip follows: the head keeps its size.
class CMakeArrowTool::CTipMove : public CArrowMode {
 public:
  using CArrowMode::CArrowMode;
  // The new length is the pointer's full distance from the tail, not its projection onto the axis:
  // a tail at (0,0) and a pointer at (60,80) give 100. A zero length is skipped, leaving the arrow
  // as it was.
  void Change(CGraphic& g, WPARAM, const FPOINT& cursor) override {
    const FPOINT tail = g.Arrow.GetTailPoint(g);
    const double length = cursor.DistanceTo(tail);
    if (length == 0) return;
    g.Arrow.ScaleShares(g.Arrow.GetLength(g), static_cast<float>(length));
    g.Arrow.InnerLength = OwnLength(g, length);
    g.Arrow.Build(g);
    g.RecalcBoundsDefault();
    m_pTool->Reanchor();
  }
};

// The tail and the head's base stay; only the head grows or shrinks.
class CMakeArrowTool::CMoveTipOnly : public CArrowMode {
 public:
  using CArrowMode::CArrowMode;
  void Change(CGraphic& g, WPARAM, const FPOINT& cursor) override {
    const FPOINT tail = g.Arrow.GetTailPoint(g);
    const FPOINT tip = g.Arrow.GetTipPoint(g);
    const FPOINT p = cursor.ProjectedOntoLine(tail, tip);
    // The head's base is read before anything changes, since the new head length is measured from
    // it.
    const FPOINT base = g.Arrow.GetHeadBasePoint(g);
    const double total = tail.DistanceTo(p);
    const double trunk = tail.DistanceTo(base);
    if (total == 0) return;
    const double ratio = trunk / total;
    TraceMsg("new_tip_base_length_ratio %f (%f / %f)", ratio, trunk, total);
    // A head shorter than a tenth of the arrow is refused.
    if (ratio >= 0.9) return;
    const double old = g.Arrow.GetLength(g);
    if (old != 0) {
      // Width and StrokeWidth are shares of the arrow's length, so they shrink as it grows and the
      // drawn widths stay. From length 100 to 140, a Width of 0.4 becomes about 0.286, which is 40
      // units both times.
      g.Arrow.Width = static_cast<float>(g.Arrow.Width / (total / old));
      g.Arrow.StrokeWidth = static_cast<float>(g.Arrow.StrokeWidth / (total / old));
    }
    g.Arrow.InnerLength = OwnLength(g, total);
    // The head's length is also a share of the whole: a base at 70 and a tip at 140 give 0.5.
    g.Arrow.TipLength = static_cast<float>(base.DistanceTo(p) / total);
    g.Arrow.Build(g);
    g.RecalcBoundsDefault();
    m_pTool->Reanchor();
  }
};

// Drags a joint between shaft and head. The tail serves as the anchor: the press sets it and
// Reanchor renews it after each move.
class CMakeArrowTool::CTipLengthMove : public CArrowMode {
 public:
  using CArrowMode::CArrowMode;
  void Change(CGraphic& g, WPARAM, const FPOINT& cursor) override {
    g.Arrow.DragTrunkJoint(g, cursor, m_pTool->m_Anchor);
    g.RecalcBoundsDefault();
    m_pTool->Reanchor();
  }
};

class CMakeArrowTool::CTipWidthMove : public CArrowMode {
 public:
  using CArrowMode::CArrowMode;
  void Change(CGraphic& g, WPARAM flags, const FPOINT& cursor) override {
    g.Arrow.DragHeadWidth(g, cursor, m_pTool->m_Anchor);
    // While the constraint is on, a plain drag changes the head's width alone and Shift frees its
    // length too. With the constraint off, both follow the pointer whether Shift is held or not.
    if (!(Constrained() && !(flags & MK_SHIFT))) g.Arrow.DragTipLength(g, cursor, m_pTool->m_Anchor);
    g.RecalcBoundsDefault();
    m_pTool->Reanchor();
  }
};

class CMakeArrowTool::CTrunkWidthMove : public CArrowMode {
 public:
  using CArrowMode::CArrowMode;
  void Change(CGraphic& g, WPARAM, const FPOINT& cursor) override {
    g.Arrow.DragTrunkWidth(g, cursor, m_pTool->m_Anchor);
    g.RecalcBoundsDefault();
    m_pTool->Reanchor();
  }
};

class CMakeArrowTool::CMove : public CArrowMode {
 public:
  CMove(CMakeArrowTool* tool, const FPOINT& press, const CGraphic& g)
      : CArrowMode(tool), m_Press(press), m_Origin(g.Org) {}
  int Cursor() const override { return kShapeCursorMove; }
  void Change(CGraphic& g, WPARAM, const FPOINT& cursor) override {
    // Each position is computed from the press and the origin saved then, so rounding does not add
    // up over many moves. Origin (10,10), press (50,50) and pointer (65,45) give (25,5).
    g.SetOrigin(m_Origin.x + cursor.x - m_Press.x, m_Origin.y + cursor.y - m_Press.y);
    m_pTool->Reanchor();
  }

 private:
  FPOINT m_Press;
  FPOINT m_Origin;
};

// ---- The tool.

CMakeArrowTool::CMakeArrowTool(CPartEditor* editor)
    : CShapeTool(kShapeCursorArrow, kCmdMakeArrow, "Arrow", kHintArrow, editor) {
  // An arrow that is already current is adopted for editing, so its handles work before anything
  // is drawn. Reanchor then brings its tail to its own origin, which the modes build on.
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  CGraphic* part = CBaseGraphic::GetAsPartSafe(current);
  if (part && part->IsArrow()) {
    m_pCreated = part;
    part->Update(0, 0);
    part->MarkNoSoftShadow(2);
    Reanchor();
  }
  m_KeepGraphic = 1;
  m_PropBarId = kArrowPropBarId;
  if (CArrowPropBar* bar = GetArrowPropBar()) bar->SetTool(this, true);
  CGraphicsEditor::EnableCommand(static_cast<UINT>(kCmdMakeArrow));
}

// OnToolDestroy may already have deleted the mode; it leaves null behind, so the second delete
// does nothing.
CMakeArrowTool::~CMakeArrowTool() {
  delete m_pMode;
  m_pMode = nullptr;
}

// Expects an angle from 0 to 2 pi. 50 degrees becomes 90 and 350 becomes 0; an angle exactly on a
// diagonal, such as 45, matches no branch and comes back unchanged.
double CMakeArrowTool::SnapDirection(double angle) {
  const double degrees = angle * kRadToDeg;
  if (degrees > 315 || degrees < 45) return 0;
  if (degrees > 45 && degrees < 135) return kHalfPi;
  if (degrees > 135 && degrees < 225) return kPi;
  if (degrees > 225 && degrees < 315) return kThreeHalfPi;
  return angle;
}

bool CMakeArrowTool::HasExtent() const {
  // The outline is built at the first move: a press and release without
  // one drew nothing.
  return m_pCreated && m_pCreated->Vecs && m_pCreated->Vecs->GetCount() > 0 &&
         m_pCreated->Arrow.InnerLength != 0;
}

void CMakeArrowTool::Reanchor() {
  CGraphic* g = m_pCreated;
  if (!g || !g->Vecs || !g->Vecs->GetFirst()) return;
  // The tail's layout position is taken before the vectors move, because it becomes the new Org
  // below.
  m_Anchor = g->Arrow.GetTailPoint(*g);
  // The outline is rebuilt with the tail at the own origin. An arrow whose
  // bounds were taken again in place (the tool's end) has its tail
  // elsewhere: the vectors are moved so that the tail is the own origin and
  // the graphic so that the tail stays where it is drawn, the blend points
  // kept where they are.
  const FPOINT own = g->Vecs->GetFirst()->end;
  if (own.x != 0 || own.y != 0)
    KeepBlendPointsInPlace(*g, [&] {
      g->Vecs->Offset(-own.x, -own.y);
      g->Org = m_Anchor;
      g->RecalcBoundsDefault();
    });
  // Done even when nothing was moved, so the stored angle is brought up to date after every drag
  // step that ends here.
  g->Arrow.RecalcAngle(*g);
}

// Returns a node's index, one of the two middle handles, or -1. The middle handles are tested
// first, so they win over nodes where a small arrow brings them together. Only a call with select
// records the node hit; hovering leaves m_pHitNode alone.
int CMakeArrowTool::HitTest(const FPOINT& point, bool select) {
  CGraphic* g = m_pCreated;
  if (!g || !g->Vecs) return -1;
  const float tolerance = g->PixelsToLocal(0) * g->scale;
  if (point.DistanceTo(g->Arrow.GetMiddle(*g)) <= tolerance) return kMoveHandle;
  if (point.DistanceTo(g->Arrow.GetShaftMiddle(*g)) <= tolerance) return kRotationHandle;
  int index = 0;
  int best = -1;
  double nearest = 1e7;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v), ++index) {
    const double d = point.DistanceTo(g->LocalToLayoutPoint(v->end.x, v->end.y));
    // The strict comparison lets the earlier of two equally near nodes win.
    if (d <= tolerance && d < nearest) {
      nearest = d;
      best = index;
      if (select) m_pHitNode = v;
    }
  }
  // The closing element lies on the tail: it stands for node 0.
  if (best == 8) best = 0;
  return best;
}

// Takes ownership of the mode and drops one left from before. The capture keeps moves and the
// release coming when the pointer leaves the work window.
void CMakeArrowTool::StartMode(CArrowMode* mode) {
  delete m_pMode;
  m_pMode = mode;
  if (m_pMode && m_pParts)
    if (HWND work = m_pParts->GetWorkWindow()) SetCapture(work);
}

// A press on a handle starts the matching mode: 0 is the tail, 4 the tip, 2 and 6 the joints of
// shaft and head, 3 and 5 the head's corners, 1 and 7 the shaft's sides. A press elsewhere may
// begin a new arrow.
LRESULT CMakeArrowTool::OnLButtonDown(WPARAM flags, LPARAM point) {
  const FPOINT press = ToLayout(point);
  if (m_pCreated) {
    const int hit = HitTest(press, true);
    CGraphic& g = *m_pCreated;
    const bool shift = (flags & MK_SHIFT) != 0;
    switch (hit) {
      case kMoveHandle:
        StartMode(new CMove(this, press, g));
        return 0;
      case kRotationHandle:
        StartMode(new CRotation(this));
        return 0;
      case 0:
        if (shift) {
          // This mode holds whatever m_Anchor contains as the tip, whereas Reanchor left the tail
          // there.
          m_Anchor = g.Arrow.GetTipPoint(g);
          StartMode(new CTotalLengthMoveFromTail(this));
        } else {
          StartMode(new CBaseMove(this, g));
        }
        return 0;
      case 4:
        if (shift)
          StartMode(new CTipMove(this));
        else
          StartMode(new CMoveTipOnly(this));
        return 0;
      case 2:
      case 6:
        m_Anchor = g.Arrow.GetTailPoint(g);
        StartMode(new CTipLengthMove(this));
        return 0;
      case 3:
      case 5:
        m_Anchor = g.Arrow.GetTailPoint(g);
        StartMode(new CTipWidthMove(this));
        return 0;
      case 1:
      case 7:
        m_Anchor = g.Arrow.GetTailPoint(g);
        StartMode(new CTrunkWidthMove(this));
        return 0;
      default:
        break;
    }
  }
  // Once this tool has drawn an arrow, a press off the handles draws another only with Alt held or
  // with modal shape tools on. An adopted arrow is not counted, so the first new one can still be
  // drawn beside it.
  if (m_ArrowsMade > 0 && !IsAltKeyDown() && !Globals.ModalShapeTools) return 1;
  // A new arrow: its tip at the press, its tail following the pointer.
  CommitAction();
  CShapeTool::OnLButtonDown(flags, point);
  // Read again after the base class has handled the press, since the arrow edited before may no
  // longer be the current one.
  CGraphic* g = m_pCreated;
  if (!g) return 0;
  g->Arrow = ARROW();
  g->Arrow.InitFromDefaults(1);
  g->SetName("Arrow");
  g->Flags4 |= PF4_ARROW;
  g->Flags2 &= ~PF2_POLYGON;
  if (Globals.FillNewShapes) {
    CColor6 fill;
    CColor6 stroke;
    GetDefaultFillColor(fill);
    GetDefaultStrokeColor(stroke);
    g->SetFillColor(fill, 0);
    g->SetStrokeColor(stroke);
  } else {
    g->FillColor.Clear();
  }
  ++m_ArrowsMade;
  m_Anchor = press;
  StartMode(new CTotalLengthMoveFromTail(this));
  return 0;
}

LRESULT CMakeArrowTool::OnMouseMove(WPARAM flags, LPARAM point) {
  CGraphicsEditor::EnableCommand(static_cast<UINT>(m_ToolId));
  // The coordinates are signed: with the mouse captured, a pointer left of the window sends
  // 0xFFF6, which must read as -10 and not as 65526.
  m_LastCursor = POINT{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
  if (m_pMode) {
    m_pMode->OnMouseMove(flags, ToLayout(point));
    return 0;
  }
  TraceMsg("CMakeArrowTool::OnMouseMove");
  if (!m_ButtonDown && m_pCreated) {
    const int hit = HitTest(ToLayout(point), false);
    if (hit >= 0) {
      SetCursor(LoadResCursor(hit == kMoveHandle ? kShapeCursorMove : kShapeCursorNode));
      return 0;
    }
  }
  if (m_hCursor) SetCursor(m_hCursor);
  return CShapeTool::OnMouseMove(flags, point);
}

LRESULT CMakeArrowTool::OnLButtonUp(WPARAM flags, LPARAM point) {
  UpdatePropBar();
  if (m_pMode) {
    CArrowMode* mode = m_pMode;
    // The member is cleared before the capture is released, so code that runs during the release
    // finds no mode active. The local pointer keeps the mode alive for its own release handler.
    m_pMode = nullptr;
    ReleaseCapture();
    mode->OnLButtonUp(flags, ToLayout(point));
    delete mode;
    // A handle drag ends here. The first drag of a new arrow also went through the base class's
    // press handler, so its release has to go on to the base class.
    if (!m_ButtonDown) {
      // A handle drag on the arrow: one step.
      RenewAction("Edit Arrow");
      return 0;
    }
  }
  return CShapeTool::OnLButtonUp(flags, point);
}

LRESULT CMakeArrowTool::OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) {
  if (m_pMode) return 1;
  if (!m_pCreated) return CShapeTool::OnColorPicked(flags, record);
  if (!record) return 1;
  // Closes the step in progress first, so that the colour change is not mixed into a preceding
  // handle edit.
  CommitAction();
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pParts))
    layout->SetColor(reinterpret_cast<const CColor6*>(record), static_cast<DWORD>(flags),
                     m_pCreated);
  return 0;
}

void CMakeArrowTool::AfterShapeDone() {
  if (!m_pCreated) return;
  m_pCreated->Update(0, 0);
  UpdatePropBar();
  RedrawShape();
  RenewAction("Edit Shape");
}

void CMakeArrowTool::OnToolCreated() {
  // Posted, so the bar is asked for only after the current message; UpdatePropBar therefore has to
  // cope with a bar that does not exist yet.
  if (m_pParts) m_pParts->PostMessage(kMsgShowPropBar, 1, kArrowPropBarId);
  if (m_pCreated) {
    RenewAction("Edit Arrow");
    m_pCreated->Refresh(0);
  }
  UpdatePropBar();
}

void CMakeArrowTool::UpdatePropBar() {
  if (m_pPropBar) m_pPropBar->UpdateBar();
}

// A drag may still be under way, so its mode is dropped before the shape is kept and the base
// class ends the tool.
void CMakeArrowTool::OnToolDestroy() {
  delete m_pMode;
  m_pMode = nullptr;
  KeepEditedShape();
  CShapeTool::OnToolDestroy();
}

void CMakeArrowTool::DrawHandles() {
  CGraphic* g = m_pCreated;
  if (!g || !g->Vecs || g->Vecs->GetCount() == 0 || !m_pParts) return;
  auto mark = [this](const FPOINT& p) {
    // Drawn over, not inverted: the editor repaints only the changed
    // area before the tool paints its handles, so an inverted square
    // outside that area would toggle off.
    m_pParts->PatBltSquare(p, 8, kRopBlackness, false);
    // The smaller white square over the black one leaves a dark rim, visible on light and dark
    // artwork alike.
    m_pParts->PatBltSquare(p, 6, kRopWhiteness, false);
  };
  // The start element gets no mark of its own; the closing element on the same spot marks the
  // tail.
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
    if (!v->IsStart()) mark(g->LocalToLayoutPoint(v->end.x, v->end.y));
  mark(g->Arrow.GetMiddle(*g));
  mark(g->Arrow.GetShaftMiddle(*g));
}

void CMakeArrowTool::SelectShape() {
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
}

void CMakeArrowTool::DrawShapeMarkers() {
  if (m_pCreated) DrawHandles();
}

LRESULT MakeArrowToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  // Creation comes before any tool exists, so the new tool itself is the result. An editor of
  // another kind becomes null in the cast, which the constructor's lookup of the current object
  // allows for.
  if (message == kToolMsgCreate)
    return reinterpret_cast<LRESULT>(new CMakeArrowTool(dynamic_cast<CPartEditor*>(editor)));
  return ShapeToolMessages(tool, message, wParam, lParam);
}
