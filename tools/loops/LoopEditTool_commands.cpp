// The loop edit tool's commands on the selected loop: reverse, open,
// close, to circle, delete, cut, copy and paste, the loop numbers and the
// box delete; and their enabled and checked states.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "geometry/curves/Arcs.h"
#include "geometry/veclist.h"
#include "geometry/vecloop.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/SettingsStore2.h"
#include "tools/loops/LoopClipboard.h"
#include "tools/loops/LoopEditTool.h"
#include "ui/propbars/loops/LoopEditPropBar.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kHalfTurn;
// Two thirds of pi, in radians. ToCircle sets the last end point outright, so rounding in the
// three sums cannot leave a gap.
constexpr double kThirdTurn = 2.0943951026666667;

// Brings an angle into the range from 0 up to but not including a full turn. ToCircle steps down
// from pi, so it gets pi/3, then -pi/3, which becomes 5pi/3, then pi again.
double WrapAngle(double a) {
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

// The loop's bounds from its first element through VT_END.
FRECT LoopBounds(VECLIST* list, VEC* first) {
  VECLOOP loop(list, first, 0);
  return loop.bounds;
}

}  // namespace

// Asking is not free of side effects: the validity check comes first and frees a selection whose
// loop has left the list, so the tests on m_pSel below never look at a stale one.
bool CLoopEditTool::CommandApplies(UINT id) {
  SelectionValid();
  switch (id) {
    case kCmdReverseLoop:
    case kCmdOpenLoop:
    case kCmdCloseLoop:
    case kCmdLoopToCircle:
    case kCmdDeleteLoop:
    case kCmdDeleteLoopKey:
    case kCmdDeleteLoopMenu:
    case kCmdCutLoop:
    case kCmdCopyLoop:
      return m_pSel != nullptr && m_pSel->first != nullptr;
    case kCmdPasteLoop:
      return m_pEditor && ClipboardHasLoop(m_pEditor->GetWorkWindow());
    case 290:
      return m_pEditor && m_pEditor->GetCurPart();
    // Ids not listed need no selection and no clipboard, such as the loop number and re-sequence
    // toggles.
    default:
      return true;
  }
}

bool CLoopEditTool::IsCommandChecked(UINT id) {
  switch (id) {
    case kCmdLoopEdit:
      return true;
    case kCmdShowLoopNumbers:
      return m_bShowLoopNumbers != 0;
    case kCmdResequenceLoops:
      return m_bResequence != 0;
    default:
      return false;
  }
}

void CLoopEditTool::UpdateCmdUI() {
  for (UINT id : {kCmdReverseLoop, kCmdOpenLoop, kCmdCloseLoop, kCmdDeleteLoop, kCmdLoopToCircle,
                  kCmdDeleteLoopKey, kCmdDeleteLoopMenu, kCmdCutLoop, kCmdCopyLoop, kCmdPasteLoop,
                  290u}) {
    if (CommandApplies(id))
      CGraphicsEditor::EnableCommand(id);
    else
      CGraphicsEditor::DisableCommand(id);
  }
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CLoopEditTool::OnCommand",
     {kCmdReverseLoop, kCmdCutLoop, kCmdCopyLoop, kCmdPasteLoop, kCmdCloseLoop, kCmdOpenLoop,
      kCmdShowLoopNumbers, kCmdDeleteLoopKey, kCmdDeleteLoopMenu, kCmdDeleteLoop,
      kCmdLoopToCircle, kCmdResequenceLoops},
     &RunToolCommandHook<CLoopEditTool>});
}  // namespace

LRESULT CLoopEditTool::OnCommand(WPARAM id, LPARAM lParam) {
  // Only the low word is the command id; the high word of a WM_COMMAND parameter can carry a
  // notification code.
  switch (LOWORD(id)) {
    case kCmdReverseLoop:
      ReverseLoop();
      return 0;
    case kCmdCutLoop:
      CopyLoop(true);
      return 0;
    case kCmdCopyLoop:
      CopyLoop(false);
      return 0;
    case kCmdPasteLoop:
      PasteLoop();
      return 0;
    case kCmdCloseLoop:
      CloseLoop();
      return 0;
    case kCmdOpenLoop:
      OpenLoop();
      return 0;
    case kCmdShowLoopNumbers:
      ToggleLoopNumbers();
      return 0;
    // The context menu's Delete row too: nothing else answered its
    // command, and the row did nothing.
    case kCmdDeleteLoopKey:
    case kCmdDeleteLoopMenu:
    case kCmdDeleteLoop:
      DeleteLoop();
      return 0;
    case kCmdLoopToCircle:
      ToCircle();
      return 0;
    case kCmdResequenceLoops:
      m_bResequence = !m_bResequence;
      if (m_pEditor) m_pEditor->ShowHint(m_bResequence ? 7563 : -7304);
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

// The undo action is made before the list is touched, so its copy holds the old loop, and it is
// committed once the graphic is regenerated. The outline is drawn once in its old shape and once
// after BuildOutline. The direction is worked out anew because reversing the elements turns it
// round.
void CLoopEditTool::ReverseLoop() {
  if (!SelectionValid()) return;
  CGraphic* g = m_pLoopGraphic;
  auto* action = new COVDeepAction("Reverse Loop", g, false, 0, __LINE__, __FILE__);
  m_pSel->Refresh();
  m_pSel->DrawPass(0);
  g->Vecs->ReverseLoop(m_pSel->first);
  g->CalcLoopDirection(m_pSel->first, 0);
  g->FlagRegen(0, 0, 0, 0);
  g->UpdateWithEffects(0);
  m_pSel->BuildOutline();
  m_pSel->DrawPass(0);
  action->Commit();
}

void CLoopEditTool::OpenLoop() {
  if (!SelectionValid()) return;
  CGraphic* g = m_pLoopGraphic;
  auto* action = new COVDeepAction("Open Loop", g, false, 0, __LINE__, __FILE__);
  m_pSel->Refresh();
  VECLIST* list = g->Vecs;
  VEC* end = list->FindLoopEnd(m_pSel->first);
  // There is no previous point when the loop's end is not found or is its first element; the
  // geometry then stays as it is.
  VEC* before = end && end != m_pSel->first ? list->GetPrev(end) : nullptr;
  // With the end at (10, 0) and the point before it at (0, 0), the end moves to (9, 0), which
  // leaves a gap at the start point.
  if (before) {
    // A tenth of the way back to the point before it.
    const FPOINT moved(end->end.x + (before->end.x - end->end.x) / 10,
                       end->end.y + (before->end.y - end->end.y) / 10);
    m_pSel->DrawPass(1);
    end->SetEndPoint(moved, before);
    g->FlagRegen(0, 0, 0, 0);
    m_pSel->BuildOutline();
    m_pSel->DrawPass(1);
    g->UpdateWithEffects(0);
  }
  action->Commit();
}

void CLoopEditTool::CloseLoop() {
  if (!SelectionValid()) return;
  CGraphic* g = m_pLoopGraphic;
  auto* action = new COVDeepAction("Close Loop", g, false, 0, __LINE__, __FILE__);
  m_pSel->Refresh();
  m_pSel->DrawPass(1);
  g->Vecs->CloseLoop(m_pSel->first);
  g->FlagRegen(0, 0, 0, 0);
  m_pSel->BuildOutline();
  m_pSel->DrawPass(1);
  g->UpdateWithEffects(0);
  action->Commit();
}

// Replaces the loop by three arcs about the centre of its bounds. The radius is half the longer
// side, so a loop 4 wide and 2 high becomes a circle of radius 2 that reaches beyond the old top
// and bottom.
void CLoopEditTool::ToCircle() {
  if (!SelectionValid()) return;
  CGraphic* g = m_pLoopGraphic;
  auto* action = new COVDeepAction("To Circle", g, false, 0, __LINE__, __FILE__);
  m_pSel->Refresh();
  VECLIST* list = g->Vecs;
  const FRECT bounds = LoopBounds(list, m_pSel->first);
  const FPOINT centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  const double radius = std::max(bounds.Width(), bounds.Height()) / 2.0;
  // Copied by value before the loop is deleted, so the new start element keeps the old one's
  // remaining properties, VT_START among them.
  VEC start = *m_pSel->first;
  DeleteSelectedLoop(m_pSel, g, false);
  m_pSel = nullptr;
  // The circle starts at its leftmost point and runs clockwise in thirds.
  start.flags &= ~(VT_END | VT_CW | VT_CCW | VT_TANGENT);
  // For centre (5, 3) and radius 2 the start is (3, 3), the point at angle pi where the first arc
  // begins.
  start.end = FPOINT(static_cast<float>(centre.x - radius), centre.y);
  VEC* first = list->AddVec(start);
  const CIRCLE circle(centre, radius);
  double a = kHalfTurn;
  for (int i = 0; i < 3; ++i) {
    const double next = WrapAngle(a - kThirdTurn);
    const ARC arc = MakeArc(circle, a, next, -kThirdTurn);
    VEC piece;
    piece.SetFromArc2(&arc);
    // The last arc ends the loop and takes exactly the start's coordinates, so the circle is
    // closed without a rounding gap.
    if (i == 2) {
      piece.flags |= VT_END;
      piece.end = start.end;
    }
    list->AddVec(piece);
    a = next;
  }
  g->CalcLoopDirection(first, 0);
  g->FlagRegen(0, 0, 0, 0);
  g->UpdateWithEffects(0);
  action->Commit();
  // The old selection went with the old elements, so the new loop has to be selected afresh from
  // its own first element.
  SelectLoop(g, first, false);
}

// The group joins two changes into one undo step: the edit of the vector list and, when that was
// the last loop, the removal of the whole graphic.
void CLoopEditTool::DeleteLoop() {
  if (!SelectionValid() || !m_pEditor) return;
  CGraphic* g = m_pLoopGraphic;
  StartActionGroup("Delete Loop", __LINE__, __FILE__);
  auto* action = new COVDeepAction("Delete Loop", g, false, 0, __LINE__, __FILE__);
  m_pSel->Refresh();
  DeleteSelectedLoop(m_pSel, g, false);
  m_pSel = nullptr;
  m_pEditor->ShowHint(-7304);
  if (g->IsNeon() || g->IsLEDWithRuns()) RegenNeonTubeAndInvalidate(g, 0);
  g->FlagRegen(0, 0, 0, 0);
  action->Commit();
  if (!g->Vecs || !g->Vecs->GetFirst()) {
    // The tool lets go of its pointers before the graphic is deleted; the local g alone carries it
    // into the call.
    m_pLoopGraphic = nullptr;
    m_pPart = nullptr;
    m_pEditor->DeleteGraphic(g, true, true);
  }
  StopActionGroup(__LINE__, __FILE__);
  if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->UpdateBar();
}

bool CLoopEditTool::CopyLoop(bool cut) {
  if (!SelectionValid() || !m_pEditor) return false;
  const SALOOP loop = MakeSALOOP(*m_pLoopGraphic->Vecs, m_pSel->first, m_pLoopGraphic->Org);
  // A cut deletes only after the clipboard has taken the loop, so a failed copy loses nothing.
  if (!PutLoopOnClipboard(m_pEditor->GetWorkWindow(), loop)) return false;
  if (cut) DeleteLoop();
  return true;
}

bool CLoopEditTool::PasteLoop() {
  if (!m_pEditor) return false;
  HWND window = m_pEditor->GetWorkWindow();
  if (!ClipboardHasLoop(window)) {
    TraceMsg("Paste: no loop data in clipboard");
    return false;
  }
  SALOOP loop;
  if (!GetLoopFromClipboard(window, loop)) {
    MessageBeep(MB_OK);
    return false;
  }
  return PasteLoop(loop);
}

bool CLoopEditTool::PasteLoop(const SALOOP& loop) {
  // A block that does not hold one loop is another program's: nothing.
  if (loop.elements.empty() || !(loop.elements.front().flags & VT_START)) {
    MessageBeep(MB_OK);
    return false;
  }
  if (!m_pEditor) return false;
  std::vector<VEC> elements = loop.elements;
  // Leaves one VT_START, on the first element, and one VT_END, on the last, whatever the block
  // held. Three elements flagged start, end, none become start, none, end, so the list sees a
  // single loop.
  for (std::size_t i = 1; i < elements.size(); ++i) elements[i].flags &= ~VT_START;
  for (VEC& v : elements) v.flags &= ~VT_END;
  elements.back().flags |= VT_END;
  CGraphic* g =
      m_pLoopGraphic && CGraphic::IsValidGraphic(m_pLoopGraphic) ? m_pLoopGraphic : nullptr;
  COVDeepAction* action = nullptr;
  if (g) {
    action = new COVDeepAction("Paste Loop", g, false, 0, __LINE__, __FILE__);
    DropSelection();
    // The small shift keeps a pasted copy from lying exactly on its source.
    for (VEC& v : elements) v.Offset(FPOINT(1, 1), true);
  } else {
    // Moves the lower left corner of the bounds to (0, 0), since the origin set below places the
    // graphic. With left 3 and bottom 5, a point at (4, 7) becomes (1, 2).
    for (VEC& v : elements) v.Offset(FPOINT(-loop.bounds.left, -loop.bounds.bottom), true);
    CGraphic work;
    work.Create(nullptr, nullptr, false);
    work.Org = loop.origin;
    VECLIST list;
    for (const VEC& v : elements) list.AddVec(v);
    work.SetVectors(&list, true, true, false);
    g = m_pEditor->AddPartOnLayer(work, true, false, 0);
    if (!g) return false;
    g->Type |= EO_PART | EO_VECEDIT;
    m_pLoopGraphic = g;
    SetGraphic(g);
    m_pPart = g;
    // The new graphic already holds the loop; emptying the vector sends the code below to the
    // graphic's first element instead of adding the loop twice.
    elements.clear();
  }
  VEC* first = nullptr;
  if (!elements.empty()) {
    for (const VEC& v : elements) {
      VEC* added = g->Vecs->AddVec(v);
      if (!first) first = added;
    }
  } else if (g->Vecs) {
    first = g->Vecs->GetFirst();
  }
  CGraphic::RecalcBoundsKeepPlace(g);
  g->FlagRegen(0, 0, 0, 0);
  g->UpdateWithEffects(0);
  // Null when a new graphic was made, as there was no earlier state to copy.
  if (action) action->Commit();
  if (HWND work = m_pEditor->GetWorkWindow()) UpdateWindow(work);
  if (first) SelectLoop(g, first, true);
  return true;
}

void CLoopEditTool::ToggleLoopNumbers() {
  m_bShowLoopNumbers = !m_bShowLoopNumbers;
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("ShowLoopNumbers", m_bShowLoopNumbers);
  if (m_pEditor) m_pEditor->RecalcLayout(false, true);
}

void CLoopEditTool::DeleteLoopsInBox(const FPOINT& a, const FPOINT& b) {
  CGraphic* g = m_pLoopGraphic;
  if (!g || !CGraphic::IsValidGraphic(g) || !g->Vecs || !m_pEditor) return;
  // The corners may come in any order, so they are sorted after the change to local coordinates.
  // Top is the larger y.
  FPOINT p = g->LayoutToLocal(a), q = g->LayoutToLocal(b);
  const float left = std::min(p.x, q.x), right = std::max(p.x, q.x);
  const float bottom = std::min(p.y, q.y), top = std::max(p.y, q.y);
  auto* action = new COVDeepAction("Delete Loops", g, false, 0, __LINE__, __FILE__);
  DropSelection();
  // The starts are gathered first: deleting marks elements absent.
  std::vector<VEC*> inside;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
    if (!(v->flags & VT_START)) continue;
    const FRECT r = LoopBounds(g->Vecs, v);
    // Touching the left or bottom edge counts as inside, touching the right or top does not. In a
    // box from 0 to 10, a loop spanning 0 to 9 both ways goes and one spanning 1 to 10 stays. A
    // box without width or height takes nothing.
    if (left <= r.left && r.right < right && r.top < top && bottom <= r.bottom) inside.push_back(v);
  }
  for (VEC* v : inside) {
    // DeleteSelectedLoop works on a selection, so each loop gets a temporary one; the tool's own
    // was dropped above because its loop may be among those deleted.
    SELLOOP* sel = CreateSELLOOP(m_pEditor, g, v, false);
    DeleteSelectedLoop(sel, g, false);
  }
  const bool empty = !g->Vecs->GetFirst();
  action->Commit();
  if (empty) {
    m_pLoopGraphic = nullptr;
    m_pPart = nullptr;
    m_pEditor->DeleteGraphic(g, true, true);
  }
  if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->UpdateBar();
}
