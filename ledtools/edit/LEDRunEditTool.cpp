#include "ledtools/edit/LEDRunEditTool.h"

#include <cmath>
#include <memory>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/loops/LoopJoining.h"
#include "led/modules/LEDModule.h"
#include "ledtools/edit/CentrelinePathEdits.h"
#include "ledtools/edit/LEDPropBarLink.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "render/partdraw.h"
#include "services/resources/ResourceCursors.h"
#include "tools/vecedit/SelVec.h"

namespace {

constexpr const char* kSourceFile = "LEDPropBar";
constexpr UINT kCmdNew = 101;
// Corners turning more than 45 degrees win a press among several elements.
constexpr double kCornerAngle = 0.7853981635;
constexpr int kPickPixels = 10;
constexpr int kMarkSide = 10;
constexpr int kHighlightWidth = 3;
constexpr COLORREF kHighlightColour = RGB(255, 0, 0);
// A pick within this many module lengths of its loop's start is near it.
constexpr double kNearLengths = 10.0;

CPartEditor* PartEditorOf(CGraphicsEditor* editor) { return dynamic_cast<CPartEditor*>(editor); }

// Whether the node picked already ends its loop: the start or the end of an
// open loop. A closed loop's start node is no end: a reroute opens the loop
// there like anywhere else on it.
bool IsAtLoopEnd(VECLIST* list, const VEC* v) {
  return v && (v->flags & (VT_START | VT_END)) && !list->IsLoopClosed(const_cast<VEC*>(v));
}

// Whether the two lists differ in their count or in any byte of an element.
bool PathDiffers(VECLIST* now, VECLIST* before) {
  if (!now || !before) return now != before;
  if (now->GetCount() != before->GetCount()) return true;
  for (VEC *a = now->GetFirst(), *b = before->GetFirst(); a && b;
       a = now->GetNext(a), b = before->GetNext(b))
    if (a->Differs(*b)) return true;
  return false;
}

}  // namespace

CLEDRunEditTool::~CLEDRunEditTool() {
  startPick_ = DeleteSELVEC(startPick_, false);
  endPick_ = DeleteSELVEC(endPick_, false);
}

int CLEDRunEditTool::InitTool(CGraphicsEditor* editor, WPARAM flags, LPARAM lParam) {
  CEditTool::Init(editor);
  CPartEditor* parts = PartEditorOf(editor);
  m_pPart = parts ? parts->GetCurPart() : nullptr;
  m_pGraphic = m_pPart;
  ClearPicks();
  m_Type = kLEDRunEditToolType;
  m_ToolId = static_cast<int>(kCmdLEDRunEditTool);
  m_hCursor = LoadResCursor(kLEDRunEditCursor);
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->AttachTool(this);
  ShowHint(kLEDRunEditHint);
  DrawStart(m_pPart, nullptr, 384);
  if (flags & 1) OnLButtonDown(MK_LBUTTON, lParam);
  return 0;
}

void CLEDRunEditTool::OnDestroy() {
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->AttachTool(nullptr);
  EndGesture();
  ClearPicks();
  CEditTool::OnDestroy();
}

void CLEDRunEditTool::ClearPicks() {
  state_ = 0;
  startPick_ = DeleteSELVEC(startPick_, false);
  endPick_ = DeleteSELVEC(endPick_, false);
  startElement_ = startLoop_ = endElement_ = endLoop_ = nullptr;
  pressPoint_ = dragPoint_ = FPOINT(0, 0);
  pickKind_ = 0;
}

FPOINT CLEDRunEditTool::LayoutPoint(LPARAM lParam) const {
  const int x = static_cast<SHORT>(LOWORD(lParam));
  const int y = static_cast<SHORT>(HIWORD(lParam));
  return m_pEditor ? m_pEditor->WindowToReal(x, y) : FPOINT(0, 0);
}

float CLEDRunEditTool::ModuleLength() const {
  return m_pPart && m_pPart->LEDParams.Module ? m_pPart->LEDParams.Module->Length : 0.0f;
}

void CLEDRunEditTool::EndGesture() {
  if (!gestureOpen_) return;
  gestureOpen_ = false;
  // A step of one change is named after it (a press that only removed
  // tiny elements is "Remove Tiny"); one that recorded nothing is dropped.
  if (CActionGroup* group = GetOpenGroup())
    if (group->GetMembers().size() == 1) group->SetName(group->GetMembers().front()->GetName());
  StopActionGroup(__LINE__, kSourceFile, false);
}

void CLEDRunEditTool::RegenerateLetter() {
  if (!m_pPart) return;
  m_pPart->RegenNeonTube(0, 1);
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->UpdateBar();
  // The modules moved with the path: the whole view is drawn again.
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
}

VEC* CLEDRunEditTool::ChooseCorner(CGraphic* letter, const std::vector<VEC*>& candidates,
                                   VEC* hit, bool* corner) {
  if (corner) *corner = false;
  if (!letter || !letter->Vecs || candidates.size() < 2) return hit;
  VEC* best = nullptr;
  double sharpest = kCornerAngle;
  for (VEC* v : candidates) {
    const double turn = std::fabs(letter->Vecs->JointAngleAt(v));
    if (turn > sharpest) {
      sharpest = turn;
      best = v;
    }
  }
  if (!best) return hit;
  if (corner) *corner = true;
  return best;
}

bool CLEDRunEditTool::IsFarFromLoopStart(CGraphic* letter, VEC* element) {
  if (!letter || !letter->Vecs || !element) return false;
  VEC* start = letter->Vecs->FindLoopStart(element);
  if (!start) return false;
  const double distance = start->end.DistanceTo(element->end);
  const float length = letter->LEDParams.Module ? letter->LEDParams.Module->Length : 0.0f;
  // Without a module length every end but the start point itself is far.
  if (length <= 0) return distance > 0;
  return distance / length > kNearLengths;
}

LRESULT CLEDRunEditTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!m_pPart) return 0;
  const FPOINT point = LayoutPoint(lParam);
  startElement_ = endElement_ = nullptr;
  const double length = ModuleLength();
  // A plain press may go on into a reroute: its clean-up below and the
  // reroute of its release are one step, so that one undo gives back the
  // path as it was before the press.
  EndGesture();
  if (!(keys & (MK_SHIFT | MK_CONTROL))) {
    StartActionGroup("Reroute LED Runs", __LINE__, kSourceFile);
    gestureOpen_ = true;
  }
  // The modules follow a path that lost tiny elements, whatever the press
  // does next.
  if (RemoveTinyVectors(m_pPart, point, 3 * length, 2 * length, kCornerAngle) > 0)
    RegenerateLetter();

  CPartEditor* parts = PartEditorOf(m_pEditor);
  std::vector<VEC*> candidates;
  int code = 0;
  double distance = 0;
  VEC* hit = m_pPart->Vecs ? m_pPart->HitTestVector(point, m_pPart->PixelsToLocal(kPickPixels),
                                                    &code, 0, &distance, 0, &candidates)
                           : nullptr;
  if (!hit && parts) {
    // Beside this letter: the first editable graphic under the press.
    void* position = nullptr;
    while (CGraphic* g = parts->GetNextGraphic(position)) {
      if (g == m_pPart || !g->Vecs || !CBaseGraphic::IsEditable(g)) continue;
      int otherCode = 0;
      VEC* other = g->HitTestVector(point, g->PixelsToLocal(kPickPixels), &otherCode, 0,
                                    &distance, 0, nullptr);
      if (!other) continue;
      m_pPart = g;
      m_pGraphic = g;
      hit = other;
      code = otherCode;
      candidates.clear();
      break;
    }
  }
  pickKind_ = code;
  if (!hit) {
    EndGesture();
    return 0;
  }
  pressPoint_ = point;
  bool corner = false;
  hit = ChooseCorner(m_pPart, candidates, hit, &corner);
  if (corner) pickKind_ = kPickNode;

  const FPOINT local = m_pPart->LayoutToLocal(point);
  startPick_ = DeleteSELVEC(startPick_, false);
  startPick_ = CreateSELVEC(parts, m_pPart, pickKind_, hit, &local, true, true);
  if (!startPick_) {
    EndGesture();
    return 0;
  }
  // The pick keeps the element hit (a closed loop's start counts as its
  // end node).
  VEC* picked = startPick_->element;
  const bool far = IsFarFromLoopStart(m_pPart, picked);
  const float moduleLength = static_cast<float>(length);

  if ((keys & MK_SHIFT) || ((keys & MK_CONTROL) && far)) {
    auto* action = new COVDeepAction("Break Open", m_pPart, false, 0, __LINE__, kSourceFile);
    action->SetRegenNeon(true);
    VEC* end = nullptr;
    // The split inside belongs to this step.
    BreakLoopCmd(m_pPart, startPick_, moduleLength, -1, nullptr, &end, true);
    startElement_ = end;
    state_ = 0;
    RegenerateLetter();
    action->Commit();
    return 0;
  }
  if (keys & MK_CONTROL) {
    MoveOpening(m_pPart, startPick_, true);
    RegenerateLetter();
    state_ = 0;
    return 0;
  }
  startElement_ = picked;
  dragPoint_ = FPOINT(0, 0);
  startLoop_ = m_pPart->Vecs->FindLoopStart(picked);
  state_ = 1;
  if (m_pEditor) SetCapture(m_pEditor->GetWorkWindow());
  return 0;
}

LRESULT CLEDRunEditTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (m_hCursor) SetCursor(m_hCursor);
  ShowHint(kLEDRunEditHint);
  if (state_ != 1 || !(keys & MK_LBUTTON) || !m_pPart || !m_pPart->Vecs) return 1;
  const FPOINT point = LayoutPoint(lParam);
  dragPoint_ = point;
  int code = 0;
  double distance = 0;
  endElement_ = m_pPart->HitTestVector(point, m_pPart->PixelsToLocal(kPickPixels), &code, 0,
                                       &distance, 0, nullptr);
  endPick_ = DeleteSELVEC(endPick_, false);
  const FPOINT local = m_pPart->LayoutToLocal(point);
  CPartEditor* parts = PartEditorOf(m_pEditor);
  if (endElement_) {
    endPick_ = CreateSELVEC(parts, m_pPart, code, endElement_, &local, true, true);
    if (endPick_) endElement_ = endPick_->element;
  }
  endLoop_ = endElement_ ? m_pPart->Vecs->FindLoopStart(endElement_) : nullptr;
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pEditor)) layout->RedrawToolLayer();
  return 1;
}

void CLEDRunEditTool::DrawHandles() {
  if (!endElement_ || !m_pPart || !m_pPart->Vecs || !m_pEditor) return;
  VECLIST* list = m_pPart->Vecs;
  if (startElement_ && startLoop_ != endLoop_) {
    if (HDC dc = m_pEditor->GetDeviceContext()) {
      const POINT at = m_pEditor->RealToWindow(m_pPart->LocalToLayoutPoint(startElement_->end.x, startElement_->end.y));
      PatBlt(dc, at.x - kMarkSide / 2, at.y - kMarkSide / 2, kMarkSide, kMarkSide, DSTINVERT);
    }
  }
  // The whole loop under the pointer, red and thick.
  if (VEC* start = list->FindLoopStart(endElement_)) {
    HPEN pen = CreatePen(PS_SOLID, kHighlightWidth, kHighlightColour);
    VEC* previous = nullptr;
    for (VEC* v = start; v; v = list->GetNext(v)) {
      if (v != start && v->IsStart()) break;
      VEC_DrawXOR(m_pPart, v, previous, pen, R2_XORPEN, 0);
      previous = v;
      if (v->IsEnd()) break;
    }
    DeleteObject(pen);
  }
  if (startElement_) {
    const FPOINT from = m_pPart->LayoutToLocal(pressPoint_);
    const FPOINT to = m_pPart->LayoutToLocal(dragPoint_);
    m_pPart->DrawSegmentXOR(from, to);
  }
}

LRESULT CLEDRunEditTool::OnLButtonUp(WPARAM, LPARAM) {
  if (!m_pPart || !m_pPart->Vecs) {
    state_ = 0;
    ReleaseCapture();
    EndGesture();
    return 1;
  }
  CGraphic* letter = m_pPart;
  TraceMsg("[@LEDRunEdit] Original Vec checksum: %d (%d", letter->Vecs->Checksum(),
           letter->Vecs->GetCount());
  // The path as it was, to tell whether the release changed it (the
  // checksum leaves out flags and the order of the elements).
  std::unique_ptr<VECLIST, VECLIST* (*)(VECLIST*)> before(letter->Vecs->Clone(),
                                                          &VECLIST::Destroy);
  auto* action = new COVDeepAction("Reroute LED Runs", letter, false, 0, __LINE__, kSourceFile);
  action->SetRegenNeon(true);
  if (state_ == 1 && endPick_ && startPick_) {
    const float gap = 2 * ModuleLength();
    CPartEditor* parts = PartEditorOf(m_pEditor);
    VECLIST* list = letter->Vecs;
    // The splits inside belong to this step (record flag -1).
    if (!IsAtLoopEnd(list, startPick_->element)) {
      VEC* end = nullptr;
      if (BreakLoopCmd(letter, startPick_, gap, -1, nullptr, &end, false) && end) {
        startElement_ = end;
        startLoop_ = list->FindLoopStart(end);
      }
    }
    if (startElement_ && endPick_->element && startLoop_ != endLoop_) {
      if (!IsAtLoopEnd(list, endPick_->element)) {
        VEC* start = nullptr;
        if (BreakLoopCmd(letter, endPick_, gap, -1, &start, nullptr, false) && start) {
          endPick_ = DeleteSELVEC(endPick_, false);
          endPick_ = CreateSELVEC(parts, letter, kPickNode, start, &start->end, true, true);
          endLoop_ = start;
        }
      }
      VEC* target = endPick_ ? endPick_->element : nullptr;
      // A pick on a closed loop's start stands for its end node; the join
      // goes to the start itself.
      if (target && target->IsEnd() && list->IsLoopClosed(target))
        target = list->FindLoopStart(target);
      // The connecting line always leaves from a loop end.
      if (startElement_->IsStart()) startElement_ = letter->ReverseLoop(startElement_);
      if (target && startElement_) {
        VEC line(VT_LINE | VT_END, target->end.x, target->end.y);
        startElement_->flags &= ~VT_END;
        startElement_ = static_cast<VEC*>(list->InsertAfter(startElement_, &line));
        JoinLoops(letter, startElement_, target, false, 1);
      }
    }
    letter->RegenLEDOrNeon();
    ClearPicks();
    if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->UpdateBar();
  }
  // A release that changed nothing leaves no step behind.
  if (PathDiffers(letter->Vecs, before.get()))
    action->Commit();
  else
    delete action;
  EndGesture();
  state_ = 0;
  ReleaseCapture();
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
  return 1;
}

namespace {
// The tool's command slot takes one command beside the base tool's, only to
// stop it going further, doing nothing.
const bool kLEDRunEditCommandsListed = RegisterLayoutSwitchCommands(
    {"CLEDRunEditTool::OnCommand",
     {},
     &RunToolCommandHook<CLEDRunEditTool>, 0, 0,
     {kCmdNew}});
}  // namespace

LRESULT CLEDRunEditTool::OnCommand(WPARAM id, LPARAM lParam) {
  if (OnCommandId(static_cast<UINT>(LOWORD(id))) == 0) return 0;
  return CEditTool::OnCommand(id, lParam);
}

LRESULT CLEDRunEditTool::OnCommandId(UINT id) { return id == kCmdNew ? 0 : 1; }

// ---- The factory.

LRESULT LEDRunEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate) {
    CPartEditor* parts = PartEditorOf(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CLEDRunEditTool();
    made->InitTool(editor, wParam, lParam);
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  return DispatchToTool<CLEDRunEditTool>(tool, message, wParam, lParam);
}

void InstallLEDRunEditTool() { SetLayoutToolFactory(kCmdLEDRunEditTool, &LEDRunEditToolProc); }
