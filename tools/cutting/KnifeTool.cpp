// The knife tool.
#include "tools/cutting/KnifeTool.h"
#include "tools/cutting/ToolSettings.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "geometry/RectTests.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/CalcGroupBoundsAction.h"
#include "tools/cutting/CookieCut.h"
#include "ui/propbars/cutting/KnifePropBar.h"

namespace {

constexpr const char* kSource = "KnifeTool";
constexpr int kCursorKnife = 23242;
constexpr int kCursorDrag = 248;
constexpr int kCursorPick = 22;
constexpr int kHintIdle = 7771;
constexpr int kHintDrag = 7773;
// The value of the Windows EN_CHANGE notification, which an edit control sends in the high word of
// wParam.
constexpr UINT kEnChange = 0x300;
// The weld flag of the knife's cookie cut.
constexpr DWORD kKnifeWeld = 0x10000;

// Set by Start and cleared by OnDestroy or the destructor. It does not own the tool.
CKnifeTool* g_knifeTool = nullptr;

// The casts through SHORT keep the sign: while the mouse is captured the pointer can be left of or
// above the window, and its coordinates are then negative.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

FPOINT Moved(const FPOINT& p, double angle, double length) {
  return FPOINT(static_cast<float>(p.x + std::cos(angle) * length),
                static_cast<float>(p.y + std::sin(angle) * length));
}

// Points on the edge count as inside. Layout y grows upwards, so bottom is the smaller value; an
// inverted box contains no point.
bool Contains(const FRECT& box, const FPOINT& p) {
  return p.x >= box.left && p.x <= box.right && p.y >= box.bottom && p.y <= box.top;
}

void IncludeRect(FRECT& box, const FRECT& r) {
  box.left = std::min(box.left, r.left);
  box.right = std::max(box.right, r.right);
  box.bottom = std::min(box.bottom, r.bottom);
  box.top = std::max(box.top, r.top);
}

// The outermost loops of the list (the pieces it would fall apart into),
// counted on a copy put in nesting order.
int CountOuterLoops(VECLIST* list) {
  if (!list) return 0;
  VECLIST* copy = list->Clone();
  copy->ReorderLoops(nullptr, 0, nullptr, nullptr);
  int outer = 0;
  for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v))
    if ((v->flags & VT_END) && (v->flags & VT_NEWPOLY)) ++outer;
  VECLIST::Destroy(copy);
  return outer;
}

// A null graphic, one without a vector list and one with an empty list all count as having no
// elements. Cut therefore has to test for groups separately before it deletes what this reports as
// empty.
bool HasElements(const CGraphic* g) {
  if (!g || !g->Vecs) return false;
  return g->Vecs->GetCount() > 0;
}

}  // namespace

CKnifeTool* GetKnifeTool() { return g_knifeTool; }

// Keeps the cutter from having no width: 0, negative values and 0.0005 all become 0.002, while
// 0.0015 stays as it is.
float EffectiveAmount(float x) { return x < 0.001f ? 0.002f : x; }

bool LineCrossesBox(const FRECT& box, const FPOINT& start, const FPOINT& end, bool firstPass) {
  if (Contains(box, start) || Contains(box, end)) return true;
  if (!firstPass) return false;
  for (int i = 1; i <= 9; ++i) {
    const float t = static_cast<float>(i) / 10.0f;
    if (Contains(box, FPOINT(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t)))
      return true;
  }
  return false;
}

// For a box from 0 to 10 on both axes, p1 (4, 5) and p2 (6, 5) become (0, 5) and (10, 5). Two
// equal points give no direction and are left alone.
void MapLineToRect(const FRECT& box, FPOINT& p1, FPOINT& p2) {
  TraceMsg("MapLineToRect(%s, %s, %s)", box.Format(), p1.Format(), p2.Format());
  FPOINT through;
  if (Contains(box, p1))
    through = p1;
  else if (Contains(box, p2))
    through = p2;
  else
    return;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  if (dx == 0 && dy == 0) return;
  FPOINT a, b;
  if (!MapToRectAsLine(through, box.left, box.top, box.right, box.bottom, std::atan2(dy, dx), a,
                       b))
    return;
  // The edge points keep the line's direction, from p1's side to p2's.
  if ((b.x - a.x) * dx + (b.y - a.y) * dy < 0) std::swap(a, b);
  p1 = a;
  p2 = b;
}

// With p (0, 0), q (10, 0), w 1 and o -0.125 the line first drops to y -0.125. The rectangle then
// spans y -1.125 to -0.125, and p and q end on its midline at y -0.625. Callers that need the
// original line must pass copies.
void BuildCutter(CGraphic& graphic, FPOINT& p, FPOINT& q, float w, float o, bool shorten) {
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  graphic.Vecs->RemoveAll();
  const double a = p.AngleTo(q);
  if (shorten) {
    p = Moved(p, a, w);
    q = Moved(q, a, -w);
  }
  p = Moved(p, a + kPi / 2, o);
  q = Moved(q, a + kPi / 2, o);
  // A and B keep the shifted line as one long edge, because p and q move on to the midline in the
  // next two lines.
  const FPOINT A = p, B = q;
  p = Moved(p, a - kPi / 2, w / 2);
  q = Moved(q, a - kPi / 2, w / 2);
  const FPOINT C = Moved(A, a - kPi / 2, w), D = Moved(B, a - kPi / 2, w);
  VECLIST& list = *graphic.Vecs;
  list.AddVec(VEC(VT_START, A.x, A.y));
  list.AddVec(VEC(VT_LINE, C.x, C.y));
  list.AddVec(VEC(VT_LINE, D.x, D.y));
  list.AddVec(VEC(VT_LINE, B.x, B.y));
  list.AddVec(VEC(VT_LINE | VT_END, A.x, A.y));
  graphic.CalcBoundsFromVectors();
}

// Only the sign of each node's turned y counts, not its distance, and nodes exactly on the line
// are ignored. A tie gives -1: two nodes above and two below answer -1, not 0.
int CalcWhichSide(const CGraphic& graphic, VEC* start, const FPOINT& p, const FPOINT& q) {
  VECLIST& list = *graphic.Vecs;
  const double a = p.AngleTo(q);
  TraceMsg("CalcWhichSide: aLine = %g", a * 180.0 / kPi);
  const double c = std::cos(-a), s = std::sin(-a);
  int pos = 0, neg = 0;
  for (VEC* v = start; v; v = list.GetNext(v)) {
    // The walk covers one loop: it stops at the next start element, or after the element that
    // carries VT_END, which is still counted.
    if (v != start && v->IsStart()) break;
    const FPOINT at = graphic.LocalToLayoutPoint(v->end.x, v->end.y);
    const double y = (at.x - p.x) * s + (at.y - p.y) * c;
    if (y > 0)
      ++pos;
    else if (y < 0)
      ++neg;
    if (v->flags & VT_END) break;
  }
  if (pos == 0 && neg == 0) {
    TraceMsg("GetSign() == 0");
    return 0;
  }
  TraceMsg("GetSign() : PosCnt %d,  NegCnt %d", pos, neg);
  return pos > neg ? 1 : -1;
}

// Works in three passes: gather the loop starts, judge every loop, then delete. Deleting during
// the walk would remove elements that the walk still has to step through.
int RemoveSide(CGraphic& graphic, const FPOINT& p, const FPOINT& q, int side) {
  if (!graphic.Vecs) return 0;
  VECLIST& list = *graphic.Vecs;
  std::vector<VEC*> starts;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->IsStart()) starts.push_back(v);
  std::vector<VEC*> doomed;
  for (VEC* start : starts)
    if (CalcWhichSide(graphic, start, p, q) == side) doomed.push_back(start);
  for (VEC* start : doomed) list.DeleteLoop(start, true);
  return static_cast<int>(doomed.size());
}

// Members are moved whole by the centre of their rotated bounds; nothing is cut here. A centre
// exactly on the line goes to the lower group.
void SplitGroupBySide(CPartEditor& editor, CGroup* group, const FPOINT& p, const FPOINT& q) {
  if (!group) return;
  // Taken as a copy, since attaching a member to another group changes the membership of this one.
  const std::vector<CBaseGraphic*> members = group->GetMembers();
  CGroup* above = editor.AddNewGroup(false);
  CGroup* below = editor.AddNewGroup(false);
  if (!above || !below) return;
  // Any point on the line would give the same signs; the midpoint just serves as the origin for
  // the turned y.
  const FPOINT m((p.x + q.x) / 2, (p.y + q.y) / 2);
  const double a = p.AngleTo(q);
  const double c = std::cos(-a), s = std::sin(-a);
  for (CBaseGraphic* member : members) {
    const FRECT b = member->GetRotatedBounds();
    const double cx = (b.left + b.right) / 2 - m.x, cy = (b.top + b.bottom) / 2 - m.y;
    const double y = cx * s + cy * c;
    CBaseGraphic::AttachGraphic(y > 0 ? above : below, member, false, true, true, true);
  }
  for (CGroup* g : {above, below}) {
    g->SetName("Group");
    g->RecalcBounds(true, true, false, false, false);
  }
}

CKnifeTool::~CKnifeTool() {
  // The pointer is cleared only if it still names this tool, so destroying an old tool cannot wipe
  // out the entry of a newer one.
  if (g_knifeTool == this) g_knifeTool = nullptr;
}

void CKnifeTool::Start(CPartEditor* editor) {
  m_pParts = editor;
  m_pGraphic = editor->GetCurrentObject();
  m_pPart = m_pGraphic ? m_pGraphic->GetAsPart() : nullptr;
  m_Type = kKnifeToolType;
  m_ToolId = kKnifeToolType;
  m_hCursor = LoadResCursor(kCursorKnife);
  m_HelpTopic = "c/IDH_KNIFE";
  m_PropBarId = kKnifeBarId;
  editor->ShowHint(kHintIdle);
  gapAmount = ToolSettingFloat("m_nKnifeGapAmt", "0.002");
  overlapAmount = ToolSettingFloat("m_nKnifeOverlapAmt", "0.25");
  overlapMode = ToolSettingInt("m_bKnifeOverlapMode", "0");
  selectedOnly = ToolSettingInt("m_bKnifeSelOnly", "1");
  simple = 1;
  // All four points start out equal, so DrawKnifeLine and Cut do nothing until a drag has given
  // the line a length.
  lineStart = lineEnd = cutStart = cutEnd = editor->GetCursorRealPos();
  g_knifeTool = this;
  DrawSelection();
  if (CKnifePropBar* bar = GetKnifePropBar()) bar->SetTool(this, true);
}

void CKnifeTool::DrawSelection() {
  if (m_pGraphic && m_pParts) DrawSelectionHandles(m_pGraphic, m_pParts, 0, false);
}

void CKnifeTool::OnToolCreated() {
  if (m_pParts) m_pParts->ActivatePropBar(kKnifeBarId, 1, false);
  // Start could attach only a bar that already existed. After the activation the bar is looked up
  // again, attached and filled from the tool's values.
  if (CKnifePropBar* bar = GetKnifePropBar()) {
    bar->SetTool(this, true);
    bar->ValuesToControls();
  }
}

void CKnifeTool::OnPaint() {
  if (m_pGraphic && selectedOnly) DrawSelection();
}

// Uses m_pParts without a test; the mouse handlers return early when it is null, and a new caller
// has to do the same.
FPOINT CKnifeTool::PointerToLayout(LPARAM lParam, bool snap) const {
  const POINT at = PointOf(lParam);
  FPOINT p = m_pParts->WindowToReal(at.x, at.y);
  if (snap) {
    FPOINT companion = p;
    m_pParts->SnapPoint(companion, p, p.x, p.y, 0, 0, nullptr);
  }
  return p;
}

LRESULT CKnifeTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!m_pParts) return 1;
  // Alt turns the click into a pick and starts no drag. A hit that is not a part is refused, so
  // after a pick m_pGraphic and m_pPart refer to the same object.
  if (GetKeyState(VK_MENU) < 0) {
    const POINT at = PointOf(lParam);
    CBaseGraphic* hit = m_pParts->HitTestGraphics(at.x, at.y, 0, 0xFFFFFFFF);
    if (!hit || !hit->GetAsPart()) return 1;
    DrawSelection();
    m_pParts->SelectGraphic(hit, false, false, 0, 0, 0, true, true);
    m_pGraphic = hit;
    m_pPart = hit->GetAsPart();
    return 0;
  }
  (void)keys;
  lineStart = PointerToLayout(lParam, true);
  lineEnd = cutStart = cutEnd = lineStart;
  dragging_ = true;
  // With the capture held, the moves and the button release still arrive when the pointer leaves
  // the work window.
  if (HWND work = m_pParts->GetWorkWindow()) SetCapture(work);
  if (HCURSOR drag = LoadResCursor(kCursorDrag)) SetCursor(drag);
  return 0;
}

LRESULT CKnifeTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!m_pParts) return 1;
  if (GetKeyState(VK_MENU) < 0) {
    if (HCURSOR pick = LoadResCursor(kCursorPick)) SetCursor(pick);
    return 1;
  }
  if ((keys & MK_LBUTTON) && dragging_) {
    m_pParts->ShowHint(kHintDrag);
    if (HCURSOR drag = LoadResCursor(kCursorDrag)) SetCursor(drag);
    // The line is drawn in an inverting mode, so this call erases the previous one. It must come
    // before ExtendCutLine changes cutStart and cutEnd, or the old line would stay on the screen.
    DrawKnifeLine();
    lineEnd = PointerToLayout(lParam, true);
    if (keys & MK_CONTROL) {
      // For dx 10 and dy 0.5 the ratio is 20, above 10, so the end takes the y of the start and
      // the line becomes horizontal. The zero tests come first to avoid dividing by zero.
      const float dx = std::fabs(lineEnd.x - lineStart.x), dy = std::fabs(lineEnd.y - lineStart.y);
      // Within about 5.7 degrees of an axis the line is squared.
      const bool square = dy == 0 || dx == 0 || dx / dy < 0.1f || dx / dy > 10.0f;
      if (square) {
        if (dx <= dy)
          lineEnd.x = lineStart.x;
        else
          lineEnd.y = lineStart.y;
      }
    }
    // lineStart and lineEnd are passed by value and stay as drawn. Each move thus extends afresh
    // from the pointer's line instead of from an already extended one.
    ExtendCutLine(lineStart, lineEnd, (keys & MK_SHIFT) != 0);
    DrawKnifeLine();
    return 0;
  }
  lineEnd = PointerToLayout(lParam, false);
  m_pParts->ShowHint(kHintIdle);
  if (m_hCursor) SetCursor(m_hCursor);
  return 1;
}

LRESULT CKnifeTool::OnLButtonUp(WPARAM keys, LPARAM) {
  if (GetKeyState(VK_MENU) < 0) return 0;
  if (!m_pParts) return 0;
  m_pParts->ShowHint(kHintIdle);
  // Erases the last line before the cut changes the picture beneath it; it does nothing if no line
  // was drawn.
  DrawKnifeLine();
  if (GetCapture() == m_pParts->GetWorkWindow()) ReleaseCapture();
  if (dragging_) {
    dragging_ = false;
    Cut((keys & MK_SHIFT) != 0 || selectedOnly != 0);
  }
  // Collapses the line to a point again, so a later DrawKnifeLine finds nothing to draw.
  cutStart = cutEnd = lineEnd = lineStart;
  m_pParts->DBUpdate(kRedrawAll, nullptr);
  return 0;
}

// R2_NOTXORPEN restores the pixels when the same line is drawn twice, so the one method both shows
// and erases the line. Calls must come in pairs with cutStart and cutEnd unchanged between them.
void CKnifeTool::DrawKnifeLine() {
  if (!m_pParts || cutStart == cutEnd) return;
  HDC dc = m_pParts->GetDeviceContext();
  if (!dc) return;
  m_pParts->DrawLineROP(cutStart, cutEnd, R2_NOTXORPEN);
  HPEN red = CreatePen(PS_SOLID, 4, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, red);
  m_pParts->DrawLineROP(cutStart, cutEnd, R2_NOTXORPEN);
  // GDI does not delete a pen that is still selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(red);
}

// Overlap mode extends the line even when simple is set. The parameters are working copies, and
// the result is left in cutStart and cutEnd.
void CKnifeTool::ExtendCutLine(FPOINT start, FPOINT end, bool shift) {
  if (simple && !overlapMode) {
    cutStart = start;
    cutEnd = end;
    return;
  }
  if (selectedOnly && m_pGraphic) {
    FRECT box = m_pGraphic->GetRotatedBounds();
    box.InflateByWidth(0.02f);
    MapLineToRect(box, start, end);
  } else if (m_pParts) {
    FRECT box = FRECT::Inverted();
    // Each pass takes in what the extended line now reaches; the passes end
    // when one finds nothing new, and at the latest after one pass per
    // graphic.
    const int most = m_pParts->GetGraphicCount() + 1;
    std::vector<CGraphic*> taken;
    for (int pass = 0; pass < most; ++pass) {
      bool found = false;
      void* position = nullptr;
      while (CGraphic* g = m_pParts->GetNextGraphic(position)) {
        if (shift && m_pGraphic && g != m_pGraphic) {
          TraceMsg("skipping");
          continue;
        }
        // A graphic counts as found only once. Otherwise each pass would find the same ones again
        // and the loop would run to its limit.
        if (std::find(taken.begin(), taken.end(), g) != taken.end()) continue;
        const FRECT bounds = g->GetRotatedBounds();
        // The first pass also samples points along the line; later passes test only the ends,
        // which are what the extension has moved.
        if (!LineCrossesBox(bounds, start, end, pass == 0)) continue;
        TraceMsg("Over '%s' - %s bulge %s", g->Name, bounds.Format(), start.Format());
        IncludeRect(box, bounds);
        taken.push_back(g);
        found = true;
      }
      // If the first pass finds nothing, the box is still inverted. Leaving here keeps it away
      // from MapLineToRect, and the line stays as drawn.
      if (!found) break;
      box.InflateByWidth(0.02f);
      MapLineToRect(box, start, end);
    }
  }
  cutStart = start;
  cutEnd = end;
}

bool CKnifeTool::PrepareAndCut(CGraphic* graphic, CGraphic& cutter, const char* name, int line) {
  // A cut that fails is not written back: the graphic gets its state
  // again and no step is recorded for it.
  CGraphic saved(*graphic, 0);
  // Made before the first change to the graphic and committed only after the cut has succeeded. On
  // failure it is deleted uncommitted and the graphic is restored from the saved copy.
  auto* deep = new COVDeepAction(name, graphic, false, 0, line, kSource);
  graphic->NormalizePart(0x8040, false);
  // Moves the origin into the nodes, because the cutter is built in layout units. With Org (2, 1)
  // a node at (3, 4) becomes (5, 5), and Org is then set to zero so that the offset does not count
  // twice.
  if (graphic->Vecs) graphic->Vecs->Offset(graphic->Org.x, graphic->Org.y);
  graphic->Org = FPOINT(0, 0);
  if (!CookieCut(graphic, &cutter, kKnifeWeld, nullptr, false, true)) {
    delete deep;
    graphic->RestoreFrom(saved);
    graphic->FlagRegen(0, 0, 0, 0);
    return false;
  }
  CGraphic::RecalcBoundsKeepPlace(graphic);
  deep->Commit();
  return true;
}

// The answer tells Cut whether a group may be split by side, not whether the cut succeeded. The
// results of PrepareAndCut are not used here.
bool CKnifeTool::CutGraphic(CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return false;
  if (!overlapMode) {
    CGraphic cutter;
    cutter.Create(nullptr, nullptr, false);
    // BuildCutter moves the points it is given, so it gets copies; cutStart and cutEnd are needed
    // unchanged for the next graphic and for splitting a group.
    FPOINT p = cutStart, q = cutEnd;
    BuildCutter(cutter, p, q, EffectiveAmount(gapAmount), 0, false);
    // A cut that makes more pieces splits the graphic into parts: counted
    // by outermost loops, so that an "O" cut in two halves (two loops
    // before and after) falls apart too.
    const int pieces = CountOuterLoops(graphic->Vecs);
    StartActionGroup("Knife", __LINE__, kSource);
    PrepareAndCut(graphic, cutter, "Knife Cut", __LINE__);
    if (graphic->Vecs && CountOuterLoops(graphic->Vecs) > pieces)
      CGraphic::BreakIntoLetters(graphic, true, nullptr, nullptr, nullptr, nullptr, 0);
    StopActionGroup(__LINE__, kSource);
    // After the break the graphic is touched again only if the editor still lists it.
    if (m_pParts && GraphicListIndex(*m_pParts, graphic) >= 0) {
      graphic->FlagRegen(0, 0, 0, 0);
      graphic->UpdateWithEffects(0);
    }
    return false;
  }
  // Each side gets half the overlap: for 0.25, h is 0.125, so one copy reaches 0.125 below the
  // line, the other 0.125 above it, and they share a band 0.25 wide.
  const float h = EffectiveAmount(overlapAmount) / 2;
  // The copy has to be taken before the first cut, while the graphic still has both of its sides.
  CGraphic* copy = m_pParts ? m_pParts->AddPartCopy(*graphic, true, false) : nullptr;
  {
    CGraphic cutter;
    cutter.Create(nullptr, nullptr, false);
    FPOINT p = cutStart, q = cutEnd;
    // The cutter removes a band one unit wide starting h to the right of the line. What remains
    // lies on either side of that band, and RemoveSide then drops the loops beyond it, using the
    // midline now in p and q.
    BuildCutter(cutter, p, q, 1.0f, -h, false);
    PrepareAndCut(graphic, cutter, "Knife Cut", __LINE__);
    RemoveSide(*graphic, p, q, -1);
    graphic->FlagRegen(0, 0, 0, 0);
    graphic->UpdateWithEffects(0);
  }
  if (copy) {
    CGraphic cutter;
    cutter.Create(nullptr, nullptr, false);
    FPOINT p = cutStart, q = cutEnd;
    // The mirror image of the first cut: the negative width puts the band on the left, starting h
    // from the line, and the loops beyond it on side 1 are dropped.
    BuildCutter(cutter, p, q, -1.0f, h, false);
    PrepareAndCut(copy, cutter, "Knife Cut", __LINE__);
    RemoveSide(*copy, p, q, 1);
    copy->FlagRegen(0, 0, 0, 0);
    copy->UpdateWithEffects(0);
  }
  return true;
}

void CKnifeTool::Cut(bool onlySelected) {
  // A press and release on one point is no cut.
  if (!m_pParts || cutStart == cutEnd) return;
  StartActionGroup("Knife Cut", 838, kSource);
  CGraphic line;
  line.Create(nullptr, nullptr, false);
  FPOINT p = cutStart, q = cutEnd;
  // With zero width and offset the cutter shrinks to the line itself. It cuts nothing and only
  // supplies the bounds for choosing the targets.
  BuildCutter(line, p, q, 0, 0, false);
  const FRECT bounds = line.Vecs ? line.Vecs->GetBounds() : FRECT();
  auto* group = dynamic_cast<CGroup*>(m_pGraphic);
  if (onlySelected && m_pPart && !group) {
    CutGraphic(m_pPart);
  } else {
    if (group) new CCalcGroupBoundsAction(group);
    // The targets are gathered before any cut, because CutGraphic adds copies and pieces to the
    // same list that GetNextGraphic walks.
    std::vector<CGraphic*> targets;
    void* position = nullptr;
    while (CGraphic* g = m_pParts->GetNextGraphic(position)) {
      if (onlySelected && group && !group->ContainsNested(g)) continue;
      if (FRECT_Overlaps(g->GetRotatedBounds(), bounds)) targets.push_back(g);
    }
    bool split = true;
    for (CGraphic* g : targets)
      if (!CutGraphic(g)) split = false;
    if (group) {
      new CCalcGroupBoundsAction(group);
      if (split) {
        CCalcGroupBoundsAction::Recalc(group);
        SplitGroupBySide(*m_pParts, group, cutStart, cutEnd);
      }
    }
  }
  if (group) CCalcGroupBoundsAction::Recalc(group);
  UpdatePropBar();
  // Graphics the cut emptied leave the layout inside the same step.
  std::vector<CGraphic*> empty;
  // Gathered first and deleted afterwards, so the list does not change during the walk. Groups are
  // left out because they can lack elements of their own without being empty.
  void* position = nullptr;
  while (CGraphic* g = m_pParts->GetNextGraphic(position))
    if (!HasElements(g) && !g->IsGroup()) empty.push_back(g);
  for (CGraphic* g : empty) {
    // The tool drops its own pointers before the deletion, so that later painting or cutting does
    // not use a deleted graphic.
    if (g == m_pGraphic) m_pGraphic = m_pPart = nullptr;
    m_pParts->DeleteGraphic(g, false, true);
  }
  StopActionGroup(934, kSource);
}

void CKnifeTool::UpdatePropBar() {
  CKnifePropBar* bar = GetKnifePropBar();
  if (!bar || bar->GetTool() != this || !bar->AreItemsBuilt()) return;
  // The counter marks that the values come from the tool, not the user. Every early return lies
  // above it, so the raise and the lowering always balance.
  ++bar->m_nUpdating;
  bar->ShowItemValue(kKnifeGapAmount, gapAmount, 0, 0, 0, 0);
  bar->ShowItemValue(kKnifeOverlapAmount, overlapAmount, 0, 0, 0, 0);
  bar->SetItemCheck(kKnifeOverlapMode, overlapMode != 0);
  bar->SetItemCheck(kKnifeGapMode, overlapMode == 0);
  bar->SetItemCheck(kKnifeSelectedOnly, selectedOnly && m_pGraphic);
  if (CWnd* box = bar->FindItemControl(kKnifeSelectedOnly))
    box->EnableWindow(m_pGraphic != nullptr);
  --bar->m_nUpdating;
}

LRESULT CKnifeTool::OnEditChange(WPARAM wParam) {
  if (HIWORD(wParam) != kEnChange) return 1;
  CKnifePropBar* bar = GetKnifePropBar();
  if (!bar) return 1;
  // The low word names the control, so only the amount that was edited is read. Other ids change
  // nothing and still answer 1.
  if (LOWORD(wParam) == kKnifeGapAmount) gapAmount = bar->GetItemValue(kKnifeGapAmount, 0, 0);
  if (LOWORD(wParam) == kKnifeOverlapAmount)
    overlapAmount = bar->GetItemValue(kKnifeOverlapAmount, 0, 0);
  return 1;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kKnifeCommandsListed = RegisterLayoutSwitchCommands(
    {"CKnifeTool::OnCommand",
     {kKnifeOverlapMode, kKnifeGapMode, kKnifeSelectedOnly, kKnifeSimple, kKnifeGapAmount,
      kKnifeOverlapAmount, 9108},
     &RunToolCommandHook<CKnifeTool>});
}  // namespace

LRESULT CKnifeTool::OnCommand(WPARAM id, LPARAM lParam) {
  CKnifePropBar* bar = GetKnifePropBar();
  // The low word is the command id; for an edit box the high word carries the notification code,
  // which OnEditChange checks.
  switch (LOWORD(id)) {
    case kKnifeOverlapMode:
      overlapMode = 1;
      UpdatePropBar();
      return 0;
    case kKnifeGapMode:
      overlapMode = 0;
      UpdatePropBar();
      return 0;
    case kKnifeSelectedOnly:
      // The check box decides when there is a bar; without one the command toggles the flag. The
      // redraw follows because OnPaint draws the handles only while this is set.
      selectedOnly = bar ? bar->IsItemChecked(kKnifeSelectedOnly) : !selectedOnly;
      if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
      return 0;
    case kKnifeSimple:
      simple = bar ? bar->IsItemChecked(kKnifeSimple) : !simple;
      return 0;
    case kKnifeGapAmount:
    case kKnifeOverlapAmount:
    case 9108:
      return OnEditChange(id) ? 0 : 1;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

void CKnifeTool::OnDestroy() {
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("m_nKnifeGapAmt", gapAmount);
    CurrentSettingsStore->SetFloat("m_nKnifeOverlapAmt", overlapAmount);
    CurrentSettingsStore->SetInt("m_bKnifeOverlapMode", overlapMode);
    CurrentSettingsStore->SetInt("m_bKnifeSelOnly", selectedOnly);
    CurrentSettingsStore->SetInt("m_bKnifeSimple", simple);
  }
  if (m_pParts && GetCapture() == m_pParts->GetWorkWindow()) ReleaseCapture();
  // The bar is released only if it still belongs to this tool. It would otherwise keep a pointer
  // to a tool that has ended, or a newer tool would lose its bar.
  if (CKnifePropBar* bar = GetKnifePropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_knifeTool == this) g_knifeTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT KnifeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  // The create message answers with the new tool's pointer as the result, or 0 if the editor is
  // not a CPartEditor. All other messages go to the existing tool.
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CKnifeTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CKnifeTool>(tool, message, wParam, lParam);
}

void InstallKnifeTool() { SetLayoutToolFactory(kCmdKnifeTool, &KnifeToolProc); }
