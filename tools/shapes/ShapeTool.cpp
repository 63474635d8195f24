// CShapeTool: the press, the drag and the release of a new shape, its
// snapping, its colours and its redraws.
#include "tools/shapes/ShapeTool.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/DefaultColors.h"
#include "bitmaps/blends/Blender.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "editor/actions/LayoutInsertAction.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "ui/propbars/PropBar.h"

namespace {

// Carries a new shape from press to release for the tools that derive from it. The press adds an
// empty part to the layer, each move lets TrackCursor rebuild its outline and redraws the area
// touched, and the release either deletes a part without extent or records and selects it. The
// part under construction, m_pCreated, is shared by all these steps, and m_ButtonDown tells
// whether a drag is running. Derived classes supply the geometry, while snapping, automatic zoom
// and the open undo action are handled here.
constexpr DWORD kGdiPatInvert = 0x005A0049;
constexpr UINT kDragRedrawFlag = 0x800000;

}  // namespace

CShapeTool::CShapeTool(int cursorId, int toolId, const char* name, int hintId,
                       CPartEditor* editor)
    : m_Name(name ? name : ""), m_pParts(editor) {
  Init(editor);
  m_hCursor = LoadResCursor(static_cast<unsigned>(cursorId));
  m_HelpTopic = "c/HelpID_";
  m_ToolId = toolId;
  GetDefaultStrokeColor(m_Stroke);
  GetDefaultFillColor(m_Fill);
  m_Zoom.Init(editor);
  if (editor) {
    if (hintId) editor->ShowHint(hintId);
    if (Globals.ModalShapeTools) CGraphicsEditor::EnableCommand(static_cast<UINT>(toolId));
    // The selection's handles go: the tool draws its own marks.
    if (CBaseGraphic* current = editor->GetCurrentObject())
      DrawSelectionHandles(current, editor, 0, false);
  }
}

CShapeTool::~CShapeTool() {
  // The bar forgets a tool that goes.
  if (m_pPropBar && m_pPropBar->GetTool() == this) m_pPropBar->SetTool(nullptr, false);
  // An action still open was never committed: it records nothing.
  delete m_pAction;
  m_pAction = nullptr;
}

FPOINT CShapeTool::ToLayout(LPARAM point) const {
  if (!m_pParts) return FPOINT(0, 0);
  // The words are sign-extended, since a captured mouse can report positions left of or above the
  // window, such as -5.
  return m_pParts->WindowToReal(static_cast<SHORT>(LOWORD(point)),
                                static_cast<SHORT>(HIWORD(point)));
}

void CShapeTool::CommitAction() {
  if (!m_pAction) return;
  COVDeepAction* action = m_pAction;
  // The member is cleared before the commit, so a nested call made during it finds no action to
  // commit again.
  m_pAction = nullptr;
  action->Commit();
}

// Closes the open undo step and starts the next one on the same shape. Without a shape it only
// closes, and m_pAction stays null.
void CShapeTool::RenewAction(const char* name) {
  CommitAction();
  if (m_pCreated) m_pAction = new COVDeepAction(name, m_pCreated, false, 0, __LINE__, __FILE__);
}

LRESULT CShapeTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      OnToolDestroy();
      return 0;
    case WM_PAINT:
      DrawShapeMarkers();
      return 0;
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_MOUSEMOVE:
      // The results of the mouse handlers are dropped and 0 is returned; only OnCommand's result
      // and that of the base class reach the caller.
      OnMouseMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(wParam, lParam);
      return 0;
    case kToolMsgCreated:
      // The notice is posted for every tool made; one made and ended on the
      // way here (the layout tool between two shape tools) leaves its own
      // behind, and a second start would draw the selection's marks again.
      if (m_Started) return 0;
      // The flag is set before the two start calls, so a second notice arriving during them is
      // ignored too.
      m_Started = 1;
      OnToolStart();
      OnToolCreated();
      return 0;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

void CShapeTool::StartShape(WPARAM, LPARAM point) {
  if (!m_pParts) return;
  // Capture keeps the moves and the release coming to the work window when the cursor leaves it
  // during the drag.
  if (HWND work = m_pParts->GetWorkWindow()) SetCapture(work);
  m_ButtonDown = 1;
  m_Size = FPOINT(0, 0);
  m_Start = ToLayout(point);
  // The Alt state is taken once, at the press; AfterShapeDone uses it, so letting go of Alt during
  // the drag changes nothing.
  m_AltAtPress = IsAltKeyDown() ? 1 : 0;
  // This local graphic only describes the new part and ends with this method. The tool goes on
  // with the pointer that AddPartOnLayer returns.
  CGraphic work;
  work.CreateShape(dynamic_cast<CGraphicHost*>(m_pParts));
  work.SetOrigin(m_Start.x, m_Start.y);
  work.RecalcBoundsDefault();
  work.SetName(m_Name.c_str());
  if (Globals.FillNewShapes) {
    work.SetFillColor(m_Fill, 0);
    work.SetStrokeColor(m_Stroke);
  } else {
    work.FillColor.Clear();
  }
  // The insertion is recorded at the release, once the shape has a size: a
  // click that draws nothing leaves no step behind.
  m_pCreated = m_pParts->AddPartOnLayer(work, false, false, 0);
  // When no part could be added, the drag state and the capture are undone, so later moves are
  // treated as plain moves.
  if (!m_pCreated) {
    m_ButtonDown = 0;
    ReleaseCapture();
    return;
  }
  DrawStart(m_pCreated, nullptr, 0);
  if (!Globals.AddShapesTop)
    if (LIST* list = m_pParts->GetGraphicList()) list->MoveToHead(m_pCreated);
}

LRESULT CShapeTool::OnLButtonDown(WPARAM flags, LPARAM point) {
  StartShape(flags, point);
  return 0;
}

LRESULT CShapeTool::OnMouseMove(WPARAM flags, LPARAM point) {
  // Kept in window pixels, not layout units, because FollowShape passes it to the zoom in that
  // form.
  m_LastCursor = POINT{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
  if (!m_ButtonDown) return CEditTool::OnMouseMove(flags, point);
  if (m_hCursor) SetCursor(m_hCursor);
  if (m_pCreated && m_pParts) {
    // The area is measured before the outline changes; the redraw joins it with the new area,
    // otherwise traces of the old outline would stay on screen.
    m_pCreated->GetEffectDeviceRectAll(m_Dirty, 0);
    const bool zoomed = TrackCursor(flags, ToLayout(point));
    RedrawAfterDrag(zoomed);
    UpdatePropBar();
  }
  ShowShapeInfo();
  return 0;
}

LRESULT CShapeTool::OnLButtonUp(WPARAM flags, LPARAM point) {
  if (!m_ButtonDown) return 0;
  ReleaseCapture();
  (void)flags;
  (void)point;
  // The extent decides, not the distance between press and release, so a drag that returns to a
  // zero size is also dropped.
  if (!HasExtent()) {
    // A press and release on one spot draws nothing: the empty part goes
    // again and nothing is recorded.
    if (m_pCreated && m_pParts) m_pParts->DeletePart(m_pCreated, false, false, false, false);
    m_pCreated = nullptr;
    m_pDrawGraphic = nullptr;
    m_ButtonDown = 0;
    if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
    AfterShapeDone();
    return 0;
  }
  // The insert action needs the part, so it is recorded before m_pCreated can be cleared below.
  if (m_pCreated && m_pParts)
    CActionRecorder::Global().Add(new CLayoutInsertAction(m_pParts, m_pCreated, nullptr));
  if (m_pCreated && !Globals.AddShapesTop && m_pParts)
    if (LIST* list = m_pParts->GetGraphicList()) list->MoveToHead(m_pCreated);
  SelectShape();
  // A tool that goes on editing its shape sets m_KeepGraphic and retains the pointer. For the
  // others, clearing it stops the marker painting and any further change to the finished part.
  if (!m_KeepGraphic) m_pCreated = nullptr;
  UpdatePropBar();
  m_ButtonDown = 0;
  AfterShapeDone();
  return 0;
}

LRESULT CShapeTool::OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) {
  if (!record) return 1;
  // The record is read in place as a CColor6, so both types must begin with the same layout.
  const auto* colour = reinterpret_cast<const CColor6*>(record);
  const bool stroke = (flags & 0x4) != 0;
  // With a graphic attached, the colour goes to that graphic, and the open action is committed
  // first so that the colour change stays out of it. Without one, the colour becomes the default
  // and is used for the next shape drawn.
  if (m_pDrawGraphic) {
    CommitAction();
    if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pParts))
      layout->SetColor(colour, static_cast<DWORD>(flags), m_pDrawGraphic);
    return 0;
  }
  if (stroke) {
    m_Stroke = *colour;
    SetDefaultStrokeColor(*colour);
  } else {
    m_Fill = *colour;
    SetDefaultFillColor(*colour);
  }
  return 0;
}

void CShapeTool::Cancel() {
  // Posted rather than sent, so this method has returned before the command is handled.
  if (m_pParts) m_pParts->PostMessage(WM_COMMAND, kShapeToolEndCommand, 0);
}

int CShapeTool::Process(UINT) {
  Cancel();
  return 1;
}

void CShapeTool::OnToolStart() {
  if (!m_pParts) return;
  if (CBaseGraphic* current = m_pParts->GetCurrentObject()) {
    m_pParts->SelectGraphic(current, false, false, 0, 0, 0, true, true);
    if (current->Type & (EO_REGEN | 0x8)) current->Update(1024, 0);
  } else if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pParts)) {
    layout->SetNoSelectionTool();
    m_pParts->DeselectObj(false);
  }
  if (HWND work = m_pParts->GetWorkWindow()) ::PostMessage(work, WM_SETFOCUS, 0, 0);
}

void CShapeTool::OnToolDestroy() {
  ReleaseCapture();
  // Ending the tool through this path commits an open action; the destructor then finds null and
  // has nothing to discard.
  CommitAction();
  CEditTool::OnDestroy();
}

void CShapeTool::DrawShapeMarkers() {
  // The markers are painted by inversion: a second painting at the same place removes them, so
  // paints must not be doubled.
  if (m_pCreated) m_pCreated->DrawNodeMarkers(false, kGdiPatInvert);
}

namespace {

RECT Inflated(RECT r, int by) {
  r.left -= by;
  r.top -= by;
  r.right += by;
  r.bottom += by;
  return r;
}

RECT United(const RECT& a, const RECT& b) {
  // An empty rectangle is skipped instead of merged. Joining (0, 0, 0, 0) with (50, 50, 80, 80) by
  // minimum and maximum would stretch the area to the window's corner; here the result is just the
  // second one.
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

void CShapeTool::RedrawShape() {
  if (!m_pCreated || !m_pParts) return;
  m_pCreated->Regenerate(0, false, true);
  RECT area{};
  m_pCreated->GetEffectDeviceRectAll(area, 0);
  // The margin of 10 pixels covers marks drawn around the shape's own area, and m_Dirty adds the
  // place it occupied before.
  const RECT r = United(Inflated(area, 10), m_Dirty);
  m_pParts->DBUpdateRect(r, 0);
}

void CShapeTool::RedrawAfterDrag(bool zoomed) {
  if (!m_pCreated || !m_pParts) return;
  m_pCreated->Regenerate(0, false, false);
  // A zoom has already redrawn the whole view in FollowShape, and m_Dirty was measured at the old
  // scale, so no partial redraw follows.
  if (zoomed) return;
  RECT area{};
  m_pCreated->GetEffectDeviceRectAll(area, 0);
  const RECT r = United(Inflated(area, 10), m_Dirty);
  m_pParts->DBUpdateRect(r, kDragRedrawFlag);
}

bool CShapeTool::BuildShape(float, float, float, float) { return false; }

bool CShapeTool::BuildRectangle(float x, float y, float width, float height) {
  if (!m_pCreated) return false;
  m_pCreated->ClearVectorsAndCaches();
  // The loop is built from (0, 0) to (width, height) in the part's own coordinates, and the origin
  // then moves it to (x, y). The bounds are recalculated after both, because FollowShape tests the
  // finished part against the view.
  m_pCreated->AddRectLoop(0, height, width, 0);
  m_pCreated->SetOrigin(x, y);
  m_pCreated->RecalcBoundsDefault();
  return FollowShape(true);
}

void KeepBlendPointsInPlace(CGraphic& graphic, const std::function<void()>& change) {
  FPOINT blend[2 * CBlender::kControlPoints];
  // The control points are read before the change and written back after it, so the blend keeps
  // its place while the bounds move. The change itself runs once, with or without a blend.
  if (graphic.Blender) graphic.Blender->MapControlPoints(graphic, blend);
  change();
  if (graphic.Blender) graphic.Blender->SetControlPoints(graphic, blend);
}

void CShapeTool::KeepEditedShape() {
  if (!m_pCreated || !m_pParts) return;
  m_pParts->SimpleSelectGraphic(m_pCreated);
  // The bounds are settled before the open action is committed below, so the edit and its new
  // bounds belong to the same step.
  KeepBlendPointsInPlace(*m_pCreated, [this] { CGraphic::RecalcBoundsKeepPlace(m_pCreated); });
  CommitAction();
  m_pCreated->UnmarkNoSoftShadow();
  m_pCreated->UpdateEffects(0, 0);
}

bool CShapeTool::FollowShape(bool redrawAtOnce) {
  if (!m_pParts || !m_pCreated) return false;
  // True is returned only after a zoom and a full redraw. False, when zooming is off or the shape
  // still fits the view, leaves the redraw to the caller.
  if (!Globals.TextAutoZoomOut || m_pParts->ViewEnclosesGraphic(m_pCreated, 5)) return false;
  m_Zoom.Follow(m_LastCursor.x, m_LastCursor.y, m_pCreated, redrawAtOnce);
  m_pCreated->Regenerate(0, false, true);
  m_pParts->DBUpdate(kRedrawAll, nullptr);
  return true;
}

void CShapeTool::NormalizeAndSnap(FPOINT& origin, FPOINT& size, const FPOINT& cursor,
                                  WPARAM flags) {
  // A drag to the left or downwards gives a negative size: origin 50 with width -20 becomes origin
  // 30 with width 20, the same area.
  if (size.x < 0) {
    origin.x += size.x;
    size.x = -size.x;
  }
  if (size.y < 0) {
    origin.y += size.y;
    size.y = -size.y;
  }
  // A previous cursor with an x of 0 counts as none, as snapping needs a direction of travel.
  // Shift turns snapping off for the move.
  if (m_PrevCursor.x != 0 && AllowsCornerSnap() && !(flags & MK_SHIFT) && m_pParts) {
    float left = origin.x;
    float bottom = origin.y;
    float right = origin.x + size.x;
    float top = origin.y + size.y;
    const float dx = cursor.x - m_PrevCursor.x;
    const float dy = cursor.y - m_PrevCursor.y;
    // Lower-left, upper-left, upper-right, lower-right: a snapped x moves
    // the vertical edge through the corner, a snapped y the horizontal one.
    for (int corner = 0; corner < 4; ++corner) {
      // Each corner starts from the edges as the earlier ones left them: if corner 0 snaps left
      // from 10 to 12, corner 1 is tested at x 12.
      const bool leftSide = corner < 2;
      const bool bottomSide = corner == 0 || corner == 3;
      FPOINT p(leftSide ? left : right, bottomSide ? bottom : top);
      const FPOINT before = p;
      // SnapPoint gets a copy, so m_PrevCursor stays unchanged for the remaining corners.
      FPOINT companion = m_PrevCursor;
      if (!m_pParts->SnapPoint(companion, p, before.x, before.y, dx, dy, nullptr)) continue;
      // Only a coordinate that really moved is written back, so a snap in x alone leaves the
      // horizontal edge where it was.
      if (p.x != before.x) (leftSide ? left : right) = p.x;
      if (p.y != before.y) (bottomSide ? bottom : top) = p.y;
    }
    // Snapping can carry one edge past its opposite: left 12 and right 11 become origin 11 and
    // width 1, so the size never turns negative.
    origin = FPOINT(std::min(left, right), std::min(bottom, top));
    size = FPOINT(std::fabs(right - left), std::fabs(top - bottom));
  }
  // Stored even when snapping was skipped, so the next move measures its direction from the latest
  // cursor.
  m_PrevCursor = cursor;
}

void CShapeTool::AfterShapeDone() {
  if (!m_pParts) return;
  if (m_AltAtPress || Globals.ModalShapeTools) {
    m_pParts->DBUpdate(kRedrawAll, nullptr);
    return;
  }
  // OnLButtonUp touches no member after this call, so a reset that ends the tool does no harm
  // there.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pParts)) layout->ResetEditTool(false);
}

void CShapeTool::SelectShape() {
  if (!m_pCreated || !m_pParts) return;
  m_pParts->SelectGraphic(m_pCreated);
  // The marks are inverted, and the tools before this one (the layout tool
  // ended on the way, the arrow's painted handles) leave the previous
  // selection's marks in a state the deselection cannot know: the view is
  // drawn again, with the new selection's marks only.
  m_pParts->DBUpdate(kRedrawAll, nullptr);
}

LRESULT ShapeToolMessages(CEditTool* tool, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tool) return 1;
  if (message == WM_DESTROY) {
    // The tool handles its own end first, while it is still whole, and is deleted afterwards; the
    // caller's pointer is invalid from then on.
    tool->WindowProc(message, wParam, lParam);
    delete tool;
    return 1;
  }
  return tool->WindowProc(message, wParam, lParam);
}
