// The loop edit tool: its start and end, painting, the mouse and the
// drags. The commands are in LoopEditTool_commands.cpp.
#include "tools/loops/LoopEditTool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "geometry/vecloop.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonTubeEnds.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextEngine.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/propbars/loops/LoopEditPropBar.h"

namespace {

// Selects loops by mouse and moves, duplicates, reorders or box-deletes them. OnLButtonDown sets
// the selection m_pSel; the first mouse move with the button held picks a drag procedure,
// StartDrag makes the LOOPDRAG, and the procedure then gets the moves and the button up until it
// answers non-zero there. The selection points into the graphic's vector list, so it is checked
// before painting and released or rebuilt when loops are cut or added. A drag's undo step lies in
// its action field: the procedure commits it and clears the field, and EndDrag deletes one left
// over.
constexpr int kCursorDefault = 26;
constexpr int kCursorMove = 31012;
constexpr int kCursorOverLoopResequence = 31014;
constexpr int kCursorResequence = 31013;
constexpr int kCursorDrag = 21;
constexpr UINT kMsgShowPropBar = 2106;
constexpr UINT kMsgHidePropBar = 2113;
constexpr int kPropBarAfterTool = 33012;
constexpr UINT kMsgContextMenu = 2085;
constexpr unsigned kMenuLoopEdit = 17;

// Set by Start; the destructor and OnDestroy clear it only when it still names their own tool, so
// a tool started since keeps its entry.
CLoopEditTool* g_loopEditTool = nullptr;

POINT PointOf(LPARAM lParam) {
  // The casts to SHORT keep the sign: with the mouse captured, 5 pixels left of the window arrives
  // as 0xFFFB, which must read as -5 and not 65531.
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// The graphic's units of a window point.
FPOINT LocalPoint(CPartEditor& editor, CGraphic& graphic, POINT at) {
  FPOINT local;
  graphic.LayoutToLocalInto(editor.WindowToReal(at.x, at.y), local);
  return local;
}

// A neon graphic, or an LED graphic with runs, has its tubes rebuilt.
void RefreshTubes(CGraphic* graphic) {
  if (graphic && (graphic->IsNeon() || graphic->IsLEDWithRuns()))
    RegenNeonTubeAndInvalidate(graphic, 0);
}

}  // namespace

CLoopEditTool* GetLoopEditTool() { return g_loopEditTool; }

CLoopEditTool::~CLoopEditTool() {
  delete m_pDrag;
  m_pDrag = nullptr;
  delete m_pSel;
  m_pSel = nullptr;
  if (g_loopEditTool == this) g_loopEditTool = nullptr;
}

void CLoopEditTool::Start(CPartEditor* editor) {
  m_pEditor = editor;
  m_Type = kLoopEditToolType;
  m_ToolId = kLoopEditToolType;
  m_HelpTopic = "c/IDH_LOOPEDITING";
  m_ModeName = "LoopEditTool";
  m_hCursor = LoadResCursor(kCursorDefault);
  m_hMoveCursor = LoadResCursor(kCursorMove);
  m_bShowLoopNumbers =
      CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault("ShowLoopNumbers", 1) : 1;
  m_bResequence = 0;
  g_loopEditTool = this;
  if (CGraphic* part = editor->GetCurPart()) {
    m_pLoopGraphic = part;
    SetGraphic(part);
    m_pPart = part;
    // The flag follows the graphic being edited: OnLButtonDown moves it to another graphic, and
    // OnDestroy takes it off.
    part->Type |= EO_VECEDIT;
    part->SetForceXORDraw();
    if (part->Vecs && part->Vecs->GetCount() > 0) part->Update(0, 0);
  }
  m_PropBarId = kLoopEditPropBarShowId;
  if (HWND work = editor->GetWorkWindow()) ::PostMessage(work, kMsgShowPropBar, 1, m_PropBarId);
  editor->ShowHint(-7304);
  CGraphicsEditor::EnableCommand(kCmdLoopEdit);
  if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->SetTool(this, true);
}

void CLoopEditTool::OnDestroy() {
  if (CGraphic* g = m_pLoopGraphic; g && CGraphic::IsValidGraphic(g)) {
    g->Update(0, 0);
    if (m_pEditor) m_pEditor->SelectGraphic(g);
    // Ended before the selection is deleted, as the drag holds a pointer to it.
    EndDrag();
    g->ClearForceXORDraw();
    m_pSel = DeleteSELLOOP(m_pSel);
    g->Type &= ~EO_VECEDIT;
    CGraphic::RecalcBoundsKeepPlace(g);
    g->Update(0, 0);
  } else {
    delete m_pDrag;
    m_pDrag = nullptr;
    delete m_pSel;
    m_pSel = nullptr;
  }
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("ShowLoopNumbers", m_bShowLoopNumbers);
  if (CLoopEditPropBar* bar = GetLoopEditPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_loopEditTool == this) g_loopEditTool = nullptr;
  if (m_pEditor)
    if (HWND work = m_pEditor->GetWorkWindow())
      ::PostMessage(work, kMsgHidePropBar, 0, kPropBarAfterTool);
  CGraphicsEditor::DisableCommand(kCmdLoopEdit);
  CEditTool::OnDestroy();
}

// ---- Painting.

bool CLoopEditTool::SelectionValid() {
  // A false answer leaves m_pSel null, whether there was no selection or it was dropped here.
  if (!m_pSel) return false;
  CGraphic* g = m_pLoopGraphic;
  // An undo that went round the tool's hooks may have replaced the list.
  if (!g || !CGraphic::IsValidGraphic(g) || m_pSel->graphic != g || m_pSel->list != g->Vecs ||
      !g->Vecs || !g->Vecs->ContainsPresent(m_pSel->first)) {
    delete m_pSel;
    m_pSel = nullptr;
    return false;
  }
  return true;
}

void CLoopEditTool::OnPaint() {
  CGraphic* g = m_pLoopGraphic;
  // Called for its effect alone: a selection that no longer fits the list is gone before m_pSel is
  // read below.
  SelectionValid();
  if (!g || !CGraphic::IsValidGraphic(g) || !m_pEditor) return;
  g->DrawNodeMarkers(true, DSTINVERT);
  if (m_pSel) {
    const FRECT bounds = g->GetRotatedBounds();
    const POINT a = m_pEditor->RealToWindow(FPOINT(bounds.left, bounds.top));
    const POINT b = m_pEditor->RealToWindow(FPOINT(bounds.right, bounds.bottom));
    // Only the size on screen is compared with the one kept in windowRect: bounds grown from 200
    // to 400 pixels wide by a zoom have the outline built anew.
    if (m_pSel->stale || b.x - a.x != m_pSel->windowRect.right - m_pSel->windowRect.left ||
        b.y - a.y != m_pSel->windowRect.bottom - m_pSel->windowRect.top)
      m_pSel->BuildOutline();
    m_pSel->DrawPass(0);
    m_pSel->DrawPass(1);
  }
  if (m_bShowLoopNumbers) DrawLoopNumbers();
}

void CLoopEditTool::DrawLoopNumbers() {
  CGraphic* g = m_pLoopGraphic;
  HDC dc = m_pEditor ? m_pEditor->GetDeviceContext() : nullptr;
  if (!g || !g->Vecs || !dc) return;
  int number = 0;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) {
    // Only a start element that carries neither copy flag gets a number, and the count rises only
    // for those: start, copy, start are drawn as 1, nothing, 2.
    if (!(v->flags & VT_START) || (v->flags & (VT_2NDCOPY | VT_3RDCOPY))) continue;
    const POINT at = m_pEditor->RealToWindow(g->LocalToLayoutPoint(v->end.x, v->end.y));
    const std::string text = FormatTemp("%d", ++number);
    TextOut(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
  }
}

// ---- Selection.

void CLoopEditTool::SelectLoop(CGraphic* graphic, VEC* first, bool drawBoth) {
  m_pSel = DeleteSELLOOP(m_pSel);
  m_pLoopGraphic = graphic;
  if (graphic) {
    SetGraphic(graphic);
    m_pPart = graphic;
  }
  m_pSel = CreateSELLOOP(m_pEditor, graphic, first, drawBoth);
  if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->UpdateBar();
}

void CLoopEditTool::DropSelection() {
  // m_pLoopGraphic stays set, so the loop numbers go on being drawn and a box drag still has its
  // graphic.
  m_pSel = DeleteSELLOOP(m_pSel);
  if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->UpdateBar();
}

void CLoopEditTool::AfterUndo() {
  CGraphic* g = m_pLoopGraphic;
  if (!g) return;
  if (!CGraphic::IsValidGraphic(g)) {
    // The graphic is gone, so the pointers to it are cleared and nothing is called on it.
    delete m_pSel;
    m_pSel = nullptr;
    m_pLoopGraphic = nullptr;
    m_pPart = nullptr;
    return;
  }
  g->FlagRegen(0, 0, 0, 0);
  g->Update(0, 0);
  g->RecalcBoundsAndOrigin(0, 0, nullptr);
  g->UpdateWithEffects(0);
  // The list the selection pointed into may be gone: it is only freed.
  delete m_pSel;
  m_pSel = nullptr;
  if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->UpdateBar();
}

void CLoopEditTool::UpdateAfterChange(CGraphic* graphic) {
  if (!graphic) return;
  if (graphic->Type & EO_TEXTLINE) graphic->Type |= EO_MANKERNED;
  graphic->Update(0, 0);
  graphic->FlagRegen(0, 0, 0, 0);
  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic->UpdateWithEffects(0);
}

// ---- The mouse.

LRESULT CLoopEditTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  // A second press during a drag is ignored, since the drag works on the selection that a press
  // can replace.
  if (m_pDrag || !m_pEditor) return 0;
  const POINT at = PointOf(lParam);
  // Kept because a drag starts only with the first move, by which time the mouse has left this
  // point.
  m_PressAt = lParam;
  CGraphic* hit = nullptr;
  int index = 0;
  VEC* element = m_pEditor->GetSelectedVector(&hit, m_pEditor->WindowToReal(at.x, at.y), &index,
                                              m_pEditor->GetDeviceContext(), 0);
  if (!element || !hit || !hit->Vecs) {
    // With the selection dropped, holding the button and moving on starts the box drag.
    if (m_pSel) {
      DropSelection();
      m_pEditor->ShowHint(-7304);
    }
    return 0;
  }
  // The hit may be any element of the loop, while a selection is known by its first one.
  VEC* clicked = hit->Vecs->FindLoopStart(element);
  if (!clicked) return 0;
  const bool shift = (keys & MK_SHIFT) != 0;
  // A press on the selected loop changes nothing, so that the next move can drag it.
  if (m_pSel && m_pSel->graphic == hit && m_pSel->first == clicked && !shift) return 0;
  const bool resequence = m_bResequence && !shift && m_pSel && m_pSel->graphic == hit;
  // A position is kept in place of a pointer, because SelectLoop releases the old selection and
  // the elements are looked up again by position once the undo step is made.
  const int previousIndex = resequence ? hit->Vecs->GetIndex(m_pSel->first) : -1;
  if (m_pLoopGraphic != hit && m_pLoopGraphic && CGraphic::IsValidGraphic(m_pLoopGraphic))
    m_pLoopGraphic->Type &= ~EO_VECEDIT;
  SelectLoop(hit, clicked, true);
  hit->Type |= EO_VECEDIT;
  if (!resequence) {
    TraceMsg("std loop select");
    return 0;
  }
  // The clicked loop goes right behind the one selected before it.
  if (hit->Type & EO_TEXTLINE) CTextEngine::Instance().MakeNonText(hit);
  const int clickedIndex = hit->Vecs->GetIndex(clicked);
  // Released before the cut, since it points at elements of the list about to change.
  m_pSel = DeleteSELLOOP(m_pSel);
  auto* action = new COVDeepAction("Resequence Loop", hit, false, 0, __LINE__, __FILE__);
  VECLIST* list = hit->Vecs;
  VEC* previous = static_cast<VEC*>(list->GetAt(previousIndex));
  VEC* moving = static_cast<VEC*>(list->GetAt(clickedIndex));
  VEC* pasted = nullptr;
  if (previous && moving) {
    VECLOOP target(list, previous, 0);
    VECLOOP source(list, moving, 0);
    // With loops A B C D and A selected, a click on C gives A C B D. The pasted loop is then
    // selected, so a click on D gives A C D B, and clicks in turn lay down the order.
    source.Cut();
    pasted = source.Paste(target);
  }
  hit->FlagRegen(0, 0, 0, 0);
  action->Commit();
  hit->UpdateWithEffects(0);
  if (pasted) m_pSel = CreateSELLOOP(m_pEditor, hit, pasted, false);
  if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->UpdateBar();
  m_pEditor->RecalcLayout(false, true);
  return 0;
}

LRESULT CLoopEditTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!m_pEditor) return 0;
  if (m_pDrag) {
    m_pDrag->proc(*this, *m_pDrag, kLoopDragMove, keys, lParam);
    return 0;
  }
  CGraphicsEditor::EnableCommand(kCmdLoopEdit);
  // Tested first, so no drag starts while resequencing.
  if (m_bResequence) {
    m_pEditor->ShowHint(7563);
  } else if (m_pSel) {
    if (m_hMoveCursor) SetCursor(m_hMoveCursor);
    m_pEditor->ShowHint(7305);
    if (keys & MK_LBUTTON) {
      // Ctrl counts only at this moment; pressing it or letting go of it later does not change the
      // kind of drag.
      StartDrag((keys & MK_CONTROL) ? &LoopDuplicateDrag : &LoopMoveDrag, keys, lParam);
      return 0;
    }
  } else if ((keys & MK_LBUTTON) && m_pEditor->GetCurPart()) {
    TraceMsg("Creating SELLOOPS");
    if (!m_pLoopGraphic) m_pLoopGraphic = m_pEditor->GetCurPart();
    StartDrag(&LoopBoxDrag, keys, lParam);
    return 0;
  }
  const POINT at = PointOf(lParam);
  CGraphic* hit = nullptr;
  int index = 0;
  const bool over = m_pEditor->GetSelectedVector(&hit, m_pEditor->WindowToReal(at.x, at.y), &index,
                                                 nullptr, CPartEditor::kVecLeaveSlot) != nullptr;
  HCURSOR cursor = nullptr;
  if (over)
    cursor = m_bResequence ? LoadResCursor(kCursorOverLoopResequence) : m_hMoveCursor;
  else
    cursor = m_bResequence ? LoadResCursor(kCursorResequence) : m_hCursor;
  if (cursor) SetCursor(cursor);
  return 0;
}

LRESULT CLoopEditTool::OnLButtonUp(WPARAM keys, LPARAM lParam) {
  if (!m_pDrag) return 0;
  // Read now, as EndDrag deletes the drag.
  CGraphic* graphic = m_pDrag->graphic;
  if (m_pDrag->proc(*this, *m_pDrag, kLoopDragEnd, keys, lParam)) {
    EndDrag();
    if (m_pEditor) m_pEditor->ShowHint(-7305);
    if (graphic && CGraphic::IsValidGraphic(graphic) && graphic == m_pLoopGraphic)
      UpdateAfterChange(graphic);
    if (CLoopEditPropBar* bar = GetLoopEditPropBar()) bar->UpdateBar();
  }
  return 0;
}

void CLoopEditTool::StartDrag(LOOPDRAGPROC proc, WPARAM keys, LPARAM lParam) {
  EndDrag();
  m_pDrag = new LOOPDRAG;
  m_pDrag->editor = m_pEditor;
  m_pDrag->graphic = m_pSel ? m_pSel->graphic : m_pLoopGraphic;
  m_pDrag->selection = m_pSel;
  m_pDrag->first = m_pSel ? m_pSel->first : nullptr;
  m_pDrag->proc = proc;
  // The drag starts where the button went down, not where the mouse has
  // moved to since.
  proc(*this, *m_pDrag, kLoopDragStart, keys, m_PressAt ? m_PressAt : lParam);
  // With the press at 100,100 and the first move at 104,100, the start phase gets the press and
  // this call the 104, so the drag is 4 pixels along at once. A zero m_PressAt counts as no press
  // known.
  if (m_PressAt && m_PressAt != lParam) proc(*this, *m_pDrag, kLoopDragMove, keys, lParam);
  // Keeps moves and the button up coming when the mouse leaves the window; EndDrag gives the
  // capture back.
  if (HWND work = m_pEditor->GetWorkWindow()) SetCapture(work);
}

void CLoopEditTool::EndDrag() {
  if (!m_pDrag) return;
  // Null after a commit, so only a step never committed is deleted here.
  delete m_pDrag->action;
  delete m_pDrag;
  m_pDrag = nullptr;
  // Released only while the work window still holds it, so another window's capture is left alone.
  if (m_pEditor && GetCapture() == m_pEditor->GetWorkWindow()) ReleaseCapture();
}

// ---- The drags.

namespace {

// Phase 1 of a move or a duplicate: the undo step, the press position and
// point, the cursor and the hint.
void BeginLoopDrag(LOOPDRAG& drag, SELLOOP& sel, POINT at, const char* step, int hint) {
  drag.action = new COVDeepAction(step, drag.graphic, false, 0, __LINE__, __FILE__);
  sel.Refresh();
  drag.first = sel.first;
  drag.press = drag.current = at;
  drag.pressPoint = drag.currentPoint = LocalPoint(*drag.editor, *drag.graphic, at);
  drag.offset = POINT{0, 0};
  drag.cursor = LoadResCursor(kCursorDrag);
  drag.editor->ShowHint(hint);
}

// Phase 512: the highlight follows the mouse.
void FollowLoopDrag(LOOPDRAG& drag, SELLOOP& sel, POINT at) {
  // Drawn at the old offset first, where the highlight stands, and at the new one last;
  // drag.offset must not change before this call.
  sel.DrawPass(1, drag.offset.x, drag.offset.y);
  if (drag.cursor) SetCursor(drag.cursor);
  drag.current = at;
  drag.currentPoint = LocalPoint(*drag.editor, *drag.graphic, at);
  // Measured from the press and not from the last move: a press at 100,100 and the mouse at 130,90
  // give 30,-10.
  drag.offset = POINT{at.x - drag.press.x, at.y - drag.press.y};
  sel.DrawPass(1, drag.offset.x, drag.offset.y);
}

}  // namespace

int LoopMoveDrag(CLoopEditTool& tool, LOOPDRAG& drag, UINT phase, WPARAM, LPARAM position) {
  CPartEditor* editor = drag.editor;
  CGraphic* g = drag.graphic;
  SELLOOP* sel = tool.GetSelection();
  if (!editor || !g || !sel) return 1;
  const POINT at = PointOf(position);
  switch (phase) {
    case kLoopDragStart:
      BeginLoopDrag(drag, *sel, at, "Move Loop", -7302);
      return 0;
    case kLoopDragMove:
      FollowLoopDrag(drag, *sel, at);
      return 0;
    default:
      break;
  }
  drag.current = at;
  drag.currentPoint = LocalPoint(*editor, *g, at);
  // An offset of zero leaves the elements untouched.
  if (drag.offset.x || drag.offset.y) {
    sel->DrawPass(1, drag.offset.x, drag.offset.y);
    // d is in the graphic's units, drag.offset in window pixels: where one unit spans two pixels,
    // 30 pixels are 15 units. The elements move by d and the outline by the offset.
    const FPOINT d(drag.currentPoint.x - drag.pressPoint.x,
                   drag.currentPoint.y - drag.pressPoint.y);
    for (VEC* v = sel->first; v; v = g->Vecs->GetNext(v)) {
      v->Offset(d, true);
      // The list goes on with the next loop, which must stay where it is.
      if (v->flags & VT_END) break;
    }
    g->FlagRegen(0, 0, 0, 0);
    for (POINT& p : sel->outline) {
      p.x += drag.offset.x;
      p.y += drag.offset.y;
    }
    sel->DrawPass(1);
    RefreshTubes(g);
  }
  if (drag.action) {
    drag.action->Commit();
    // Cleared so that EndDrag does not delete a committed step.
    drag.action = nullptr;
  }
  return 1;
}

int LoopDuplicateDrag(CLoopEditTool& tool, LOOPDRAG& drag, UINT phase, WPARAM, LPARAM position) {
  CPartEditor* editor = drag.editor;
  CGraphic* g = drag.graphic;
  SELLOOP* sel = tool.GetSelection();
  if (!editor || !g || !sel) return 1;
  const POINT at = PointOf(position);
  switch (phase) {
    case kLoopDragStart:
      BeginLoopDrag(drag, *sel, at, "Duplicate Loop", -7303);
      // The original keeps its highlight while the copy follows the mouse.
      sel->DrawPass(1);
      sel->DrawPass(0);
      sel->DrawPass(1);
      return 0;
    case kLoopDragMove:
      FollowLoopDrag(drag, *sel, at);
      return 0;
    default:
      break;
  }
  drag.current = at;
  drag.currentPoint = LocalPoint(*editor, *g, at);
  if (drag.offset.x || drag.offset.y) {
    sel->DrawPass(1, drag.offset.x, drag.offset.y);
    sel->DrawPass(0, drag.offset.x, drag.offset.y);
    const FPOINT d(drag.currentPoint.x - drag.pressPoint.x,
                   drag.currentPoint.y - drag.pressPoint.y);
    // Copied out before anything is added, so the walk reads only the old loop and does not depend
    // on what AddVector does to the list.
    std::vector<VEC> copies;
    for (VEC* v = sel->first; v; v = g->Vecs->GetNext(v)) {
      copies.push_back(*v);
      if (v->flags & VT_END) break;
    }
    VEC* firstAdded = nullptr;
    for (VEC copy : copies) {
      copy.Offset(d, true);
      VEC* added = g->AddVector(copy, true, false, true);
      // The first element added is the start of the new loop, by which it is selected.
      if (!firstAdded) firstAdded = added;
    }
    g->FlagRegen(0, 0, 0, 0);
    RefreshTubes(g);
    g->UpdateWithEffects(0);
    // Releases the selection that sel points to, so sel must not be used after this.
    if (firstAdded) tool.SelectLoop(g, firstAdded, true);
  }
  if (drag.action) {
    drag.action->Commit();
    drag.action = nullptr;
  }
  return 1;
}

int LoopBoxDrag(CLoopEditTool& tool, LOOPDRAG& drag, UINT phase, WPARAM, LPARAM position) {
  CPartEditor* editor = drag.editor;
  if (!editor) return 1;
  const POINT at = PointOf(position);
  // R2_NOTXORPEN makes a second drawing of the same box restore the pixels, so a box is drawn once
  // to show it and once more to remove it. Corners 10,10 and 50,30 give the points 10,10 then
  // 50,10 then 50,30 then 10,30 and back to 10,10.
  const auto drawBox = [&]() {
    HDC dc = editor->GetDeviceContext();
    if (!dc) return;
    const POINT a = editor->RealToWindow(drag.corner1);
    const POINT b = editor->RealToWindow(drag.corner2);
    const POINT box[5] = {a, POINT{b.x, a.y}, b, POINT{a.x, b.y}, a};
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polyline(dc, box, 5);
    SelectObject(dc, old);
    SetROP2(dc, oldRop);
  };
  switch (phase) {
    case kLoopDragStart:
      drag.corner1 = drag.corner2 = editor->WindowToReal(at.x, at.y);
      return 0;
    case kLoopDragMove:
      drawBox();
      drag.corner2 = editor->WindowToReal(at.x, at.y);
      drawBox();
      return 0;
    default:
      break;
  }
  drawBox();
  const FPOINT a = drag.corner1, b = drag.corner2;
  // A box without width or height encloses nothing, and the loops are left alone.
  if (a.x == b.x) {
    TraceMsg("No box width");
    return 1;
  }
  if (a.y == b.y) {
    TraceMsg("No box height");
    return 1;
  }
  // The corners come in the order they were dragged, so b may lie on either side of a.
  tool.DeleteLoopsInBox(a, b);
  return 1;
}

// ---- The message procedure.

LRESULT CLoopEditTool::ShowLoopMenu() {
  if (!m_pSel || !m_pEditor) return 1;
  // Static, so the resource is loaded once and reused by later tools.
  static HMENU menu = LoadResMenu(kMenuLoopEdit);
  HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
  if (!popup) return 1;
  for (UINT id :
       {kCmdReverseLoop, kCmdOpenLoop, kCmdCloseLoop, kCmdLoopToCircle, kCmdCutLoop, kCmdCopyLoop})
    EnableMenuItem(popup, id, CommandApplies(id) ? MF_ENABLED : MF_GRAYED);
  POINT at{0, 0};
  GetCursorPos(&at);
  // TPM_RETURNCMD returns the chosen id in place of sending WM_COMMAND, and 0 when the menu is
  // dismissed; the tool can thus try the command before the editor.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, m_pEditor->GetWorkWindow(), nullptr));
  // Delete of the menu goes on to the editor's own command handling.
  if (chosen && OnCommand(chosen, 0) != 0)
    ::PostMessage(m_pEditor->GetWorkWindow(), WM_COMMAND, chosen, 0);
  return 0;
}

LRESULT CLoopEditTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITMENU:
      UpdateCmdUI();
      return 0;
    case WM_LBUTTONDBLCLK:
    case kMsgContextMenu:
      return ShowLoopMenu();
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT LoopEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // An editor that is no CPartEditor gets no tool.
    if (!parts) return 0;
    auto* made = new CLoopEditTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CLoopEditTool>(tool, message, wParam, lParam);
}

void InstallLoopEditTool() { SetLayoutToolFactory(kCmdLoopEditTool, &LoopEditToolProc); }
