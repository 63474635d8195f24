/*
 * Lets the user drag the image of a masked graphic while the mask stays where it is.
 * PhotomaskToolProc builds the tool, and WindowProc then sends mouse messages to the button and
 * move handlers and selection messages to SelectionChanged. A move is turned from window pixels
 * into layout units, and DragBy adds the result to the blender's ImageOffset. The undo step in
 * open_ belongs to the graphic in edited_: a change of selection or the end of the tool commits
 * it, Detach deletes it. So edited_ and open_ have to change together and in the right order.
 */
#include "editor/tools/PhotomaskTool.h"

#include <cmath>

#include "bitmaps/blends/BlendShift.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderChangeAction.h"
#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"
#include "ui/propbars/bitmap/PhotomaskPropBar.h"

namespace {

constexpr unsigned kCursorDrag = 21;
constexpr unsigned kCursorOver = 22;
constexpr UINT kMsgSelected = 2083;  // a graphic became current
constexpr UINT kMsgQuery = 7;
constexpr UINT kDrawStartFlags = 384;
constexpr UINT kFullUpdate = DE_DRAWSCROLLBARS;
constexpr double kNear = 0.01;

CPhotomaskTool* g_photomaskTool = nullptr;

// The casts to short keep the sign. With the mouse captured the pointer can be left of or above
// the window: a low word of 65531 has to read as -5, or the drag would jump far to the right.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void SetResCursor(unsigned id) {
  if (HCURSOR cursor = LoadResCursor(id)) SetCursor(cursor);
}

// The outline on the current editor's work-window device context, flushed
// at once; nothing without an editor.
void DrawRectOutlineOnEditor(const RECT& rect, COLORREF colour, int width, int style,
                             bool xorMode) {
  CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor();
  if (!editor || !editor->m_hWorkDC) return;
  DrawRectOutline(editor->m_hWorkDC, rect, colour, width, style, xorMode);
  GdiFlush();
}

}  // namespace

CPhotomaskTool* CPhotomaskTool::GetRunning() { return g_photomaskTool; }

CPhotomaskTool::~CPhotomaskTool() {
  // The test matters when a newer tool has started before this one is deleted: the pointer then
  // belongs to the newer tool and must stay.
  if (g_photomaskTool == this) g_photomaskTool = nullptr;
}

void CPhotomaskTool::Start(CPartEditor* editor) {
  editor_ = editor;
  last_ = POINT{0, 0};
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  SetGraphic(current);
  edited_ = CBaseGraphic::GetAsPartSafe(current);
  m_ToolId = static_cast<int>(kCmdPhotomaskTool);
  m_PropBarId = kPhotomaskPropBarShowId;
  if (current) DrawStart(current, nullptr, kDrawStartFlags);
  // The step is opened here, before a drag can change the offset. Without an edited part there is
  // no step, and open_ stays null.
  if (edited_) open_ = new CBlenderChangeAction(edited_, "Photomask", __LINE__, __FILE__);
  g_photomaskTool = this;
}

void CPhotomaskTool::OnPaint() {
  if (!edited_) return;
  edited_->ClearNoDraw(0);
  DrawHandles();
}

void CPhotomaskTool::OnToolCreated() {
  CEditTool::OnToolCreated();
  // The bar shows the edited photomask's values and edits them.
  if (editor_) editor_->ActivatePropBar(kPhotomaskPropBarShowId, 1, false);
  if (CPhotomaskPropBar* bar = GetPhotomaskPropBar()) {
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
    bar->SetObject(edited_, true);
  }
  if (edited_ && edited_->Blender) edited_->Blender->InvalidateAndRefresh();
}

void CPhotomaskTool::UpdatePropBar() {
  // The bar may be serving another tool, so it is refreshed only while it still names this one,
  // which OnToolCreated set.
  if (CPhotomaskPropBar* bar = GetPhotomaskPropBar(); bar && bar->GetTool() == this)
    bar->UpdateBar();
}

int CPhotomaskTool::Process(UINT) {
  EndTool();
  return 1;
}

void CPhotomaskTool::DrawHandles() {
  if (!edited_ || !edited_->Blender) return;
  const RECT frame = edited_->Blender->CalcBitmapDeviceRect();
  // An empty or inverted frame draws nothing.
  if (frame.right > frame.left && frame.bottom > frame.top)
    DrawRectOutlineOnEditor(frame, RGB(0, 0, 0), 1, PS_SOLID, false);
}

// Takes a delta in layout units and turns it back by the graphic's rotation, so that the image
// follows the mouse on a turned graphic. For example (3, 1) at a quarter turn becomes x = 1, y =
// -3, and the shift receives (1, 3); unturned, it receives (3, -1). An angle more than 0.01 radian
// from all three tested turns uses the delta unchanged.
void CPhotomaskTool::DragBy(float dx, float dy) {
  if (!edited_ || !edited_->Blender) return;
  // The delta in the frame of the graphic's right-angle rotations.
  const double rotation = edited_->Rotation;
  TraceMsg("cos %f  sin %f", std::cos(rotation), std::sin(rotation));
  float x = dx, y = dy;
  if (std::fabs(rotation - kHalfPi) < kNear) {
    x = dy;
    y = -dx;
  } else if (std::fabs(rotation - kThreeHalfPi) < kNear) {
    x = -dy;
    y = dx;
  } else if (std::fabs(rotation - kPi) < kNear) {
    x = -dx;
    y = -dy;
  }
  MoveBlendShift(*edited_, edited_->Blender->ImageOffset, FPOINT(x, -y), true, true, true);
}

void CPhotomaskTool::Detach() {
  if (!edited_) return;
  // The tool's step goes unrecorded: the detach is the step.
  if (open_) {
    CAction::DeleteChecked(open_);
    open_ = nullptr;
  }
  // The graphic is kept in a local because edited_ is cleared before the split. While detaching_
  // is set, SelectionChanged returns before it picks a new edited_ or opens a new step. EndTool
  // comes last, and no member is read after it.
  CGraphic* graphic = edited_;
  edited_ = nullptr;
  // The split selects its pieces: the tool edits none of them.
  detaching_ = true;
  graphic->DetachPhotomask();
  detaching_ = false;
  EndTool();
}

void CPhotomaskTool::CommitOpenAction() {
  if (edited_ && open_) open_->Commit();
  else if (open_) CAction::DeleteChecked(open_);
  // Cleared on both paths, so a second call finds nothing to commit or delete.
  open_ = nullptr;
}

LRESULT CPhotomaskTool::ButtonDown(LPARAM lParam) {
  last_ = PointOf(lParam);
  // Capture on the work window keeps the moves and the release coming when the pointer leaves it;
  // ButtonUp gives it back.
  if (editor_)
    if (HWND work = editor_->GetWorkWindow()) SetCapture(work);
  SetResCursor(kCursorDrag);
  return 0;
}

LRESULT CPhotomaskTool::MouseMove(WPARAM keys, LPARAM lParam) {
  if (!(keys & MK_LBUTTON) || !edited_ || !editor_) {
    SetResCursor(kCursorOver);
    return 0;
  }
  SetResCursor(kCursorDrag);
  const POINT at = PointOf(lParam);
  // Both points go through the same mapping and only their difference is used, so the origin of
  // the view cancels out. last_ moves on after the drag is applied, which makes each move add just
  // its own part.
  const FPOINT to = editor_->WindowToReal(at.x, at.y);
  const FPOINT from = editor_->WindowToReal(last_.x, last_.y);
  DragBy(to.x - from.x, to.y - from.y);
  DrawNew(0);
  UpdatePropBar();
  last_ = at;
  return 0;
}

LRESULT CPhotomaskTool::ButtonUp() {
  DrawNew(1);
  ReleaseCapture();
  SetResCursor(kCursorOver);
  return 0;
}

// Order matters here: the old step is committed while edited_ still names the graphic it was
// opened on. If edited_ changed first, CommitOpenAction could delete the step of a real drag, or
// commit it after the tool had moved to another graphic.
void CPhotomaskTool::SelectionChanged(CBaseGraphic* graphic) {
  // The step opened on the graphic that was edited ends with it.
  CommitOpenAction();
  // The editor has made the graphic current already: selecting it again
  // would send this message back.
  m_pGraphic = graphic;
  m_pPart = CBaseGraphic::GetAsPartSafe(graphic);
  if (editor_ && editor_->GetCurrentObject() != graphic) editor_->SwapCurrentObject(graphic);
  if (detaching_) return;
  edited_ = graphic && (graphic->Type & EO_PART) ? graphic->GetAsPart() : nullptr;
  if (edited_) {
    if (edited_->Blender) edited_->Blender->InvalidateAndRefresh();
    // CommitOpenAction has left open_ null, so no earlier step is overwritten. A selection that is
    // no part gets no step, and DragBy then does nothing.
    open_ = new CBlenderChangeAction(edited_, "Photomask", __LINE__, __FILE__);
  }
  if (CPhotomaskPropBar* bar = GetPhotomaskPropBar(); bar && bar->GetTool() == this)
    bar->SetObject(graphic, true);
}

LRESULT CPhotomaskTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return ButtonDown(lParam);
    case WM_MOUSEMOVE:
      return MouseMove(wParam, lParam);
    case WM_LBUTTONUP:
      return ButtonUp();
    case kMsgSelected:
      SelectionChanged(reinterpret_cast<CBaseGraphic*>(lParam));
      return 1;
    case kMsgQuery:
      return 1;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT PhotomaskToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CPhotomaskTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  auto* self = dynamic_cast<CPhotomaskTool*>(tool);
  if (!self) return 0;
  if (message == WM_DESTROY) {
    // The commit comes first, while the tool and its edited graphic are still there. The editor is
    // read into a local because the redraw runs after the tool is deleted.
    self->CommitOpenAction();
    CGraphicsEditor* owner = self->GetEditor();
    self->OnDestroy();
    delete self;
    if (owner) owner->DBUpdate(kFullUpdate, nullptr);
    return 1;
  }
  return self->WindowProc(message, wParam, lParam);
}
