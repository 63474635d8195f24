// The vector edit tool's press, Shift-click runs, moves and drags,
// release and nudging.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/ViewFlags.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/ArcMove.h"
#include "tools/vecedit/BezierMove.h"
#include "tools/vecedit/CenterMove.h"
#include "tools/vecedit/LineMove.h"
#include "tools/vecedit/MoveVecs.h"
#include "tools/vecedit/SelBox.h"
#include "tools/vecedit/VecEditOp.h"
#include "tools/vecedit/VecMove.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

// Turns mouse and arrow key input into picks and edits of vectors. Press chooses the element under
// the pointer and may start a Bezier control point drag at once; otherwise MouseMoveDrag starts
// the operation that fits the pick type, or a selection box when nothing is picked. While m_pOp is
// set it receives the messages, and ButtonUp ends it, reads the graphic's list again and rebuilds
// the pick. Nudge plays the same sequence without the mouse. The handlers share m_pPick, m_pOp,
// m_PressPoint and the bits of m_Mode.
constexpr int kCursorDrag = 1211;
constexpr int kDragThreshold = 2;

POINT PointOf(LPARAM lParam) {
  // The SHORT casts keep the sign: a low word of 0xFFFF becomes x = -1, not 65535. Such points
  // arrive when the pointer is left of or above the window.
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

LPARAM LParamOf(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// The high bit of GetKeyState means down; the low bit is the toggle state and is masked out.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

int SettingInt(const char* key, const char* fallback) {
  // Without a settings store the fallback text itself is parsed, so callers get the same default
  // either way.
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

void SetCursorResource(int id) {
  if (HCURSOR cursor = LoadResCursor(static_cast<unsigned>(id))) SetCursor(cursor);
}


// The drag operation of a pick type; a Bezier's body drags nothing (its
// control points are dragged from the press).
VECEDITOPPROC OperationFor(int type) {
  switch (type) {
    case kPickNode:
      return &VecMoveProc;
    case kPickArc:
      return &ArcMoveProc;
    case kPickLine:
      return &LineMoveProc;
    case kPickArcCentre:
      return &CenterMoveProc;
    case kPickSelection:
      return &MoveVecsProc;
    default:
      return nullptr;
  }
}

// The control point of the Bezier hit by the press: 1 beside its start,
// 2 beside its end, 0 for none.
int ControlPointHit(CGraphic* g, CPartEditor* editor, const VEC* bezier, POINT press) {
  if (!g || !editor || !VEC::IsBezier(bezier)) return 0;
  const double tolerance = CPartEditor::GetPickTolerance();
  const FPOINT points[2] = {bezier->GetCP1(), bezier->GetCP2()};
  // Distances are in window pixels, so the reach stays the same at any zoom. The first control
  // point is tested first and wins when both are within reach.
  for (int i = 0; i < 2; ++i) {
    const POINT at = g->LocalToWindow(points[i], *editor);
    if (std::hypot(double(at.x - press.x), double(at.y - press.y)) < tolerance) return i + 1;
  }
  return 0;
}

}  // namespace

LRESULT CVecEditTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  return Press(keys, PointOf(lParam));
}

// The tests run in a fixed order: a running operation, control points of the picked Bezier and the
// one after it, the edit lock, then the search for an element. What is hit is then deleted, added
// to a run, cut or picked, depending on the mode and the Shift and Alt keys.
LRESULT CVecEditTool::Press(WPARAM keys, POINT point) {
  LogHistoryText("VET - OnLButtonDown");
  if (m_pOp && Graphic()) {
    // Zero means the operation goes on after this press. Another answer finishes the edit here, as
    // ButtonUp does for a release, but without picking the element again.
    if (m_pOp->HandleMessage(WM_LBUTTONDOWN, keys, LParamOf(point)) == 0) return 0;
    CGraphic* g = Graphic();
    if (g->Type & EO_TEXTLINE) g->Type |= EO_MANKERNED;
    // The operation was started with the pick, so it ends before the pick is dropped.
    EndVecEditOp();
    Deselect();
    SetInfoBarField(nullptr, "");
    m_Mode |= VEM_CHANGED;
    g->OnVectorPathChanged(0);
    // The graphic may have replaced its list when it was told of the change; bounds and handles
    // are worked out after the pointer is current.
    m_pVecs = g->Vecs;
    g->RecalcBoundsAndOrigin(0, 0, nullptr);
    g->Update(0, 0);
    RebuildHandleList();
    m_pParts->DBUpdate(kRedrawAll, nullptr);
    return 0;
  }
  // Kept for MouseMoveDrag, which starts line moves, selection moves and the selection box from
  // here.
  m_PressPoint = point;
  // A press in the layout takes the keyboard from the bars (a view takes
  // the focus when it is clicked), so that the arrow and tool keys that
  // follow reach the tool.
  if (HWND work = m_pParts ? m_pParts->GetWorkWindow() : nullptr; work && GetFocus() != work)
    SetFocus(work);
  // Control points lie off the curve, so the element search below could miss them or find a
  // neighbour. They are therefore tried first, for a single pick and while editing is not locked.
  if (!(m_Mode & VEM_EDITLOCK) && m_pPick && !m_pPick->IsSelection() && Graphic()) {
    // A control point of the picked Bezier, then of the Bezier after it.
    CGraphic* g = Graphic();
    if (const int hit = ControlPointHit(g, m_pParts, m_pPick->element, point)) {
      m_pOp = StartVecEditOp(&BezierMoveProc, m_pParts, g, m_pPick, point,
                             static_cast<WPARAM>(hit), true, 1);
      if (m_pOp) return 0;
    }
    VEC* after = m_pPick->next;
    if (const int hit = ControlPointHit(g, m_pParts, after, point)) {
      const FPOINT local = g->WindowToLocal(point, *m_pParts);
      // The second pick gives the operation a SELVEC for the following Bezier while the first
      // stays on the picked element. The old one is deleted before the pointer is overwritten.
      m_pSecondPick = DeleteSELVEC(m_pSecondPick, false);
      m_pSecondPick = CreateSELVEC(m_pParts, g, kPickBezier, after, &local, true, false);
      // The number tells the operation which handle is dragged: 1 and 2 are the picked Bezier's, 3
      // and 4 the following one's. A hit on the first control point of the following Bezier gives
      // 1 + 2 = 3.
      m_pOp = StartVecEditOp(&BezierMoveProc, m_pParts, g, m_pSecondPick, point,
                             static_cast<WPARAM>(hit + 2), true, 2);
      if (m_pOp) return 0;
    }
  }
  if (m_Mode & VEM_EDITLOCK) {
    TraceMsg("VET::Left down not handled");
    return 1;
  }
  BufferedStep buffered(m_pParts);
  const FPOINT at = m_pParts->WindowToReal(point.x, point.y);
  const bool alt = KeyDown(VK_MENU);
  // Alt takes precedence: with both keys down the press is a cut, and Shift is passed on to
  // IsStartIn instead.
  const bool extend = (keys & MK_SHIFT) && !alt;

  // The element under the press, over every graphic; the tool's graphic is
  // the preferred one and changes only below.
  CGraphic* hitGraphic = Graphic();
  int type = 0;
  // Add mode picks within the narrow tolerance, editing within
  // "Globals.VecProx".
  const DWORD flags = (m_Mode & VEM_ADD) ? 0 : CPartEditor::kVecWideTolerance;
  VEC* hit = m_pParts->GetSelectedVector(&hitGraphic, at, nullptr, m_pParts->GetDeviceContext(),
                                         flags, &type);
  // A press on nothing drops the pick, which lets the next move with the button down start a
  // selection box. The element picked until now is remembered in m_pLastAdded first.
  if (!hit || (extend && hit == m_pLoopStart)) {
    if (m_pPick && !m_pPick->selection) {
      m_pLastAdded = m_pPick->element;
      TraceMsg("last selected type = 0x%X", m_pLastAdded ? m_pLastAdded->flags : 0u);
    }
    Deselect();
    SetInfoBarField(nullptr, "");
    return 1;
  }
  if ((m_Mode & VEM_SELONLY) && Graphic() && hitGraphic != Graphic()) {
    // The search toggled the markers over to the graphic hit: back.
    if ((m_pParts->GetViewFlags() & kViewShowNodeMarkers) && m_pParts->GetDeviceContext()) {
      // DSTINVERT inverts the pixels, so drawing the same markers a second time removes them. One
      // call takes them off the graphic hit, the other puts them back on the tool's own.
      hitGraphic->DrawNodeMarkers(false, DSTINVERT);
      Graphic()->DrawNodeMarkers(false, DSTINVERT);
    }
    MessageBeep(0);
    return 1;
  }
  if (hitGraphic != Graphic()) {
    // The pick belongs to the old graphic and has to go before the switch.
    Deselect();
    SwitchGraphic(Graphic(), hitGraphic);
  } else {
    m_pParts->SimpleSelectGraphic(hitGraphic);
  }
  // Asked for again, since the switch above may have changed the tool's graphic.
  CGraphic* g = Graphic();
  const FPOINT local = [&] {
    FPOINT p;
    g->LayoutToLocalInto(at, p);
    return p;
  }();

  if (m_Mode & VEM_DELETE) {
    Deselect();
    // The pick exists just to name the element for the delete command. SendMessage returns after
    // the command has run, so the Deselect below comes after the deletion.
    m_pPick = CreateSELVEC(m_pParts, g, type, hit, &local, false, false);
    if (HWND work = m_pParts->GetWorkWindow()) ::SendMessage(work, WM_COMMAND, kCmdDeleteVec, 0);
    Deselect();
  } else if (extend && m_pPick) {
    SelectRange(hit);
  } else if (alt && m_pPick && !m_pPick->selection) {
    // The run between the picked node and the clicked one goes.
    VEC* picked = m_pPick->element;
    // Equal loop starts prove that both elements lie on one loop; a run across two loops is not
    // cut.
    if (picked && picked != hit && m_pVecs &&
        m_pVecs->FindLoopStart(picked) == m_pVecs->FindLoopStart(hit)) {
      // IsStartIn returns the element that stays, and the pick moves to it because the old one may
      // lie in the removed run.
      if (VEC* keep = IsStartIn(picked, hit, local, (keys & MK_SHIFT) != 0)) {
        m_pPick = DeleteSELVEC(m_pPick, false);
        m_pPick = CreateSELVEC(m_pParts, g, type, keep, &local, false, false);
        SetCursorResource(kCursorDrag);
      }
      Regenerate();
      g->Update(0, 0);
    } else {
      TraceMsg("not InSameLoop() !");
    }
  } else {
    // A press on a member of the current selection keeps the selection, so the drag that follows
    // moves all of it. A press elsewhere replaces it.
    if (!(m_pPick && m_pPick->selection && ListHoldsElement(m_pPick->selection, hit))) {
      Deselect();
      m_pPick = CreateSELVEC(m_pParts, g, type, hit, &local, false, false);
      SetCursorResource(kCursorDrag);
    }
    if (m_pPick) m_pPick->ShowInfo();
  }
  // No pick is left after a delete, and the remembered elements are then not touched here.
  if (m_pPick) {
    UpdateMirrorCentre();
    m_pCurVec = m_pLastAdded = m_pPick->element;
    m_StickyCommand = static_cast<UINT>(SettingInt("Globals.OSDigMode", "275"));
    TraceMsg("last selected type = 0x%X", m_pPick->element ? m_pPick->element->flags : 0u);
  }
  return 0;
}

// Selects the run between the pick and the element hit, in list order. With 3 picked and 6 hit in
// one loop it holds 3 to 6. A Shift press on 4 then shortens it to 3 to 4, while one on 1 extends
// the run 3 to 6 to 1 to 6.
void CVecEditTool::SelectRange(VEC* hit) {
  if (!m_pPick || !m_pVecs || !hit) return;
  VECLIST* list = m_pVecs;
  VEC* picked = m_pPick->element;
  VEC* last = picked;
  if (m_pPick->selection) {
    // The last selected element is the far end of the run, needed when the hit lies before its
    // start.
    if (void* item = m_pPick->selection->GetLast()) last = ElementAt(m_pPick->selection, item);
  }
  VEC* start = picked;
  VEC* end = hit;
  if (PresentIndexOf(list, hit) < PresentIndexOf(list, picked)) {
    start = hit;
    end = last;
  }
  LIST* elements = NewElementList();
  std::unordered_set<const VEC*> added;
  auto add = [&](VEC* v) {
    // Tube elements are passed over without ending the walk. The set keeps out an element met
    // twice, which happens when the walk wraps round the loop.
    if (!v || (v->flags & VT_NEONTUBE) || !added.insert(v).second) return;
    AppendElement(elements, v);
  };
  // A closed loop's start and end are the same point, so the start is selected along with the end
  // that was hit.
  if ((hit->flags & VT_END) && list->IsLoopClosed(hit)) add(list->FindLoopStart(hit));
  int ends = 0;
  // The walk goes through one loop and wraps at its end. Take a loop of elements 0 to 4, with 3
  // picked and 7 hit in the next loop: it visits 3, 4, 0, 1, 2, then 3 and 4 again, and stops at
  // the second loop end. The selection is the whole first loop.
  for (VEC* v = start; v;) {
    add(v);
    if (v == end) break;
    if (v->flags & VT_END) {
      // Once through the loop's start, a second loop end stops the walk.
      if (++ends > 1) break;
      v = list->FindLoopStart(v);
      continue;
    }
    v = list->GetNext(v);
  }
  // The old pick is dropped after the walk, since its element and selection gave the ends of the
  // run.
  Deselect();
  m_pPick = CreateSelectionSELVEC(m_pParts, Graphic(), elements, start);
  if (m_pPick) m_pPick->ShowInfo();
}

LRESULT CVecEditTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  m_MousePoint = PointOf(lParam);
  CGraphicsEditor::EnableCommand(GetCommandId());
  if ((m_Mode & VEM_CIRCLECSR) && m_pParts) {
    m_CircleCursor.SetPos(m_pParts->WindowToReal(m_MousePoint.x, m_MousePoint.y));
    m_CircleCursor.Show();
  }
  // Digitizing sees the move before the drag code, unless an operation is running; an answer of 0
  // ends the handling.
  if (IsDigitizing() && Graphic() && !m_pOp) {
    bool cursorSet = false;
    if (OSDigMove(keys, m_MousePoint, cursorSet) == 0) return 0;
    // The press that digitized drags no node.
    if (m_DigPressTaken && (keys & MK_LBUTTON)) return 0;
  }
  return MouseMoveDrag(keys, m_MousePoint, true, true);
}

// Handles one of four cases in order: start a drag of the pick, start a selection box, pass the
// move to the running operation, or show the hover state. Nudge calls it with the threshold off,
// because its first point is the node itself.
LRESULT CVecEditTool::MouseMoveDrag(WPARAM keys, POINT point, bool threshold,
                                    bool mayChangeCursor) {
  const bool left = (keys & MK_LBUTTON) != 0;
  CGraphic* g = Graphic();
  if (m_pPick && !m_pOp && left && g) {
    SetCursorResource(kCursorDrag);
    if (threshold && m_pPick->element) {
      const POINT node = g->LocalToWindow(m_pPick->element->end, *m_pParts);
      // The distance is taken from the element's end node, per axis. With the node at (100, 100) a
      // pointer at (102, 98) starts nothing, while (103, 100) starts the drag.
      if (std::abs(point.x - node.x) <= kDragThreshold &&
          std::abs(point.y - node.y) <= kDragThreshold)
        return 0;
    }
    // A line or a selection moves by the pointer's way from the press.
    const int type = m_pPick->type;
    // With a press at (50, 50) and a first move to (56, 50), a line starts at 50 and its first
    // step carries it 6 pixels, while a node starts at 56.
    const POINT from = (type == kPickLine || type == kPickSelection) ? m_PressPoint : point;
    // No procedure, as for the body of a Bezier, leaves m_pOp null; the move still counts as
    // handled.
    if (VECEDITOPPROC procedure = OperationFor(type)) {
      m_pOp = StartVecEditOp(procedure, m_pParts, g, m_pPick, from, 0, true, 0);
      // The move that started the drag is its first step.
      if (m_pOp) m_pOp->HandleMessage(WM_MOUSEMOVE, keys, LParamOf(point));
    }
    return 0;
  }
  if (!m_pPick && !m_pOp && left && !(m_Mode & VEM_EDITLOCK)) {
    TraceMsg("Starting selection box");
    m_pOp = StartVecEditOp(&SelBoxProc, m_pParts, g, nullptr, m_PressPoint, 0, true, 0);
    if (m_pOp) m_pOp->HandleMessage(WM_MOUSEMOVE, keys, LParamOf(point));
    return 0;
  }
  if (m_pOp) {
    // The operation's cursor is shown when it answers 0 and the caller allows a change.
    if (m_pOp->HandleMessage(WM_MOUSEMOVE, keys, LParamOf(point)) == 0 && mayChangeCursor &&
        m_pOp->cursor)
      SetCursor(m_pOp->cursor);
    return 0;
  }
  // Nothing is being dragged from here on. The answer is 0 near a handle and 1 elsewhere.
  LRESULT answer = 1;
  if (IsNearHandle(point)) {
    if (m_hHoverCursor) SetCursor(m_hHoverCursor);
    answer = 0;
  } else if (mayChangeCursor) {
    SetCursor(m_hCursor ? m_hCursor : LoadStandardCursor());
  }
  if ((keys & MK_SHIFT) && m_pPick) m_pPick->ShowInfo();
  UpdateHints();
  return answer;
}

LRESULT CVecEditTool::ButtonUp(UINT message, WPARAM keys, LPARAM lParam) {
  LogHistoryText("VET - ButtonUp");
  CGraphic* g = Graphic();
  if (!m_pOp && IsDigitizing()) {
    // Cleared before the release is handled, so that later moves with the button down can drag
    // again.
    m_DigPressTaken = false;
    // Taken before the release adds anything, so that the redraw can tell the new elements from
    // the old.
    const int before = DigitizedCount();
    if (OSDigLeftUp(keys, PointOf(lParam)) == 0) {
      TraceMsg("OSDigLeftUp() == ET_HANDLED");
      RedrawAfterDigitizing(before);
      RebuildHandleList();
      return 0;
    }
  }
  if (!m_pOp) {
    RebuildHandleList();
    return 1;
  }
  // An operation that answers 0 stays alive after the release, and the next press then goes to it
  // first.
  if (m_pOp->HandleMessage(message, keys, lParam) == 0) return 0;
  BufferedStep buffered(m_pParts);
  UpdateHints();
  if (g && (g->Type & EO_TEXTLINE)) g->Type |= EO_MANKERNED;
  // The pick is saved as position, type and point, because the path change below may replace the
  // list and leave element pointers invalid. -1 stands for no pick.
  const std::int32_t position =
      m_pPick && m_pPick->element ? PresentIndexOf(m_pVecs, m_pPick->element) : -1;
  const int type = m_pPick ? m_pPick->type : 0;
  const FPOINT point = m_pPick ? m_pPick->pickPoint : FPOINT(0, 0);
  if (g) {
    g->Type |= EO_VECEDIT;
    // The shadow flag is set for a soft shadow source and cleared for other graphics before the
    // path change is announced.
    if (g->Flags3 & PF3_SOFTSHADOW_SOURCE)
      g->Flags4 |= PF4_REGENSOFTSHADOW;
    else
      g->Flags4 &= ~PF4_REGENSOFTSHADOW;
    g->OnVectorPathChanged(0);
    m_pVecs = g->Vecs;
  }
  m_Mode |= VEM_CHANGED;
  EndVecEditOp();
  m_pSecondPick = DeleteSELVEC(m_pSecondPick, false);
  // A multiple selection is not rebuilt, as one position cannot describe it.
  if (g && position >= 0 && type != kPickSelection) {
    m_pPick = DeleteSELVEC(m_pPick, false);
    if (VEC* v = static_cast<VEC*>(m_pVecs->GetAt(position)))
      m_pPick = CreateSELVEC(m_pParts, g, type, v, &point, true, false);
  }
  if (g) {
    g->RecalcBoundsAndOrigin(0, 0, nullptr);
    g->Update(0, 0);
    RebuildHandleList();
    m_pParts->DBUpdate(kRedrawAll, nullptr);
    if (m_pPick) m_pPick->ShowInfo();
  }
  return 1;
}

LRESULT CVecEditTool::OnChar(WPARAM key, LPARAM) {
  // The four arrow codes are consecutive (left, up, right, down), so one range test covers them.
  if (key < VK_LEFT || key > VK_DOWN) return 1;
  Nudge(static_cast<UINT>(key));
  return 0;
}

// Moves the picked element one step by an arrow key. It needs a valid graphic and a pick, and does
// nothing while an operation runs.
void CVecEditTool::Nudge(UINT key) {
  CGraphic* g = Graphic();
  if (!g || !CGraphic::IsValidGraphic(g) || !m_pPick || !m_pPick->element || m_pOp) return;
  // The signs follow the layout, where y grows upwards: up gives sy = 1.
  int sx = key == VK_RIGHT ? 1 : key == VK_LEFT ? -1 : 0;
  int sy = key == VK_UP ? 1 : key == VK_DOWN ? -1 : 0;
  const POINT node = g->LocalToWindow(m_pPick->element->end, *m_pParts);
  POINT target = node;
  // By default a step is one window pixel, and Shift and Ctrl do not change it in this branch.
  if (SettingInt("Globals.NudgeByPixels", "1")) {
    // Window y grows downwards.
    target.x += sx;
    target.y -= sy;
  } else {
    double step = 1.0;
    if (KeyDown(VK_SHIFT))
      step = 5.0;
    else if (KeyDown(VK_CONTROL))
      step = 0.2;
    const float amount = CurrentSettingsStore
                             ? CurrentSettingsStore->GetFloat(nullptr, "Globals.NudgeAmt", "5")
                             : 5.0f;
    // With the fallback amount of 5 display units, a plain step is 5 units, Shift makes it 25 and
    // Ctrl 1. Shift wins when both are down.
    const double inches = DisplayUnitsToInches(amount) * step;
    const FPOINT layout = g->LocalToLayoutPoint(m_pPick->element->end.x, m_pPick->element->end.y);
    target = m_pParts->RealToWindow(FPOINT(layout.x + static_cast<float>(sx * inches),
                                           layout.y + static_cast<float>(sy * inches)));
  }
  // Played as a drag from the node to the target, with snapping off.
  m_NoSnap = true;
  // The first call starts the operation at the node, the second moves it to the target, and the
  // release commits it. A pick type without an operation leaves m_pOp null, and the rest is
  // skipped.
  MouseMoveDrag(MK_LBUTTON, node, false, true);
  if (m_pOp) {
    MouseMoveDrag(MK_LBUTTON, target, false, true);
    ButtonUp(WM_LBUTTONUP, 0, LParamOf(target));
  }
  // Restored after the release, since the whole drag has to run without snapping for the step to
  // keep its exact length.
  m_NoSnap = false;
}
