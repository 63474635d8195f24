#include "editor/modes/GroupPlacer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/device/DeviceHelpers.h"
#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr unsigned kPlacerCursor = 32;
constexpr int kPlaceHint = 7022;
// Pixels the mouse must move from the press, in x and in y, before a drag
// sizes the group.
constexpr int kDragSlop = 10;

void ReleaseIfOurs(CGraphicsEditor* editor) {
  if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
}

// The import's step, when it is still the innermost open group.
bool StepStillOpen(const CGroupPlacer& placer) {
  return placer.openGroups > 0 && GetOpenGroupCount() == placer.openGroups;
}

// The group as the editor's group list holds it. A group made outside the
// layout is added to the list as a copy with lists of its own: the copy
// finds the children by the group id they carry, and their owner links are
// made to point at it, so that it lives on whatever becomes of the group
// it was copied from.
CGroup* ListedGroup(CPartEditor& editor, CGroup* group) {
  void* position = nullptr;
  while (CGroup* listed = editor.GetNextGroup(position))
    if (listed == group) return group;
  CGroup* listed = editor.AppendGroup(*group);
  if (!listed) return group;
  listed->RebuildMemberList(false);
  listed->RelinkChildren();
  return listed;
}

}  // namespace

void CGroupPlacer::Start(CGroup* given) {
  group = given;
  openGroups = GetOpenGroupCount();
  group->SetNoDraw(0);
  // The members' extent, which the placing puts on the rectangle.
  const FRECT bounds = group->UnionMemberBounds();
  width = ownWidth = bounds.Width();
  height = ownHeight = bounds.Height();
  aspect = height != 0 ? width / height : 0;
  // The layout is drawn without the group before the rectangle is.
  editor->DBUpdate(kRedrawAll, nullptr);
  editor->UpdateNow();
  HCURSOR cursor = LoadResCursor(kPlacerCursor);
  SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_CROSS));
  if (HWND work = editor->GetWorkWindow()) SetCapture(work);
  editor->ShowHint(-kPlaceHint);
  Track(GetCursorDevicePos(editor->m_hDC));
}

void CGroupPlacer::DrawRectangle() {
  if (!editor->m_hDC) return;
  FRECT rect;
  rect.SetOriginSize(std::min(origin.x, origin.x + width), std::min(origin.y, origin.y + height),
                     std::fabs(width), std::fabs(height));
  DrawRectOutline(editor->m_hDC, editor->RealToWindowRect(rect), RGB(0, 0, 0), 1, PS_DOT,
                  true);
}

void CGroupPlacer::EraseRectangle() {
  if (drawn) DrawRectangle();
  drawn = false;
}

void CGroupPlacer::Track(POINT point) {
  const FPOINT mouse = editor->WindowToReal(point.x, point.y);
  if (dragging) {
    // The rectangle keeps the group's proportions: its width follows the
    // mouse, its height is the width over the aspect, on the mouse's side
    // of the corner. Small moves after the press (a shaking click) and a
    // group without height change nothing.
    const float dx = std::fabs(mouse.x - origin.x);
    const float sign = mouse.y < origin.y ? -1.0f : 1.0f;
    const float h = aspect != 0 ? dx / aspect * sign : 0;
    if (dx == 0 || h == 0 || std::abs(point.x - start.x) <= kDragSlop ||
        std::abs(point.y - start.y) <= kDragSlop)
      return;
    BeginBufferedDraw(editor);
    EraseRectangle();
    width = mouse.x - origin.x;
    height = h;
    TraceMsg("Org %s %s  Size %s %s", FormatLength(origin.x, 0, GetDefaultPrecision()),
             FormatLength(origin.y, 1, GetDefaultPrecision()),
             FormatLength(width, 2, GetDefaultPrecision()),
             FormatLength(height, 3, GetDefaultPrecision()));
    DrawRectangle();
    drawn = true;
    EndBufferedDraw(editor);
    return;
  }
  BeginBufferedDraw(editor);
  EraseRectangle();
  FPOINT companion = mouse;
  FPOINT snapped = origin;
  origin = editor->SnapPoint(companion, snapped, origin.x, origin.y, mouse.x - origin.x,
                             mouse.y - origin.y, nullptr)
               ? snapped
               : mouse;
  DrawRectangle();
  drawn = true;
  EndBufferedDraw(editor);
}

void CGroupPlacer::ButtonDown(POINT point) {
  // The group goes where the button went down, also without a move
  // before.
  Track(point);
  dragging = true;
  start = point;
  Place(false);
}

void CGroupPlacer::Place(bool last) {
  EraseRectangle();
  group = ListedGroup(*editor, group);
  // A drag up or to the left gave a negative size: the rectangle lies
  // between the release and the press point.
  const FPOINT press = origin;
  const bool foldX = width < 0;
  const bool foldY = height < 0;
  if (width < 0) {
    origin.x += width;
    width = -width;
  }
  if (height < 0) {
    origin.y += height;
    height = -height;
  }
  // The move is recorded in the import's step, so that redo puts the
  // group back where it landed, at the size it was given.
  auto* move = new CVGAction("Place Group", group, false, false, __LINE__, __FILE__);
  FRECT members = group->UnionMemberBounds();
  group->Translate(origin.x - members.left, origin.y - members.bottom, 0);
  if (last && ownWidth > 0 && (width != ownWidth || height != ownHeight)) {
    // The members' extent grows to the dragged rectangle's width; the
    // height follows in proportion.
    if (members.Width() > 0) group->MultiplyScaleFactor(width / members.Width());
    group->NormalizeGroup(0);
    group->RecalcBounds(true, true, false, true, false);
    // Scaling keeps the group's own reference point: its members' corner
    // goes back onto the rectangle's, the press point staying a corner.
    members = group->UnionMemberBounds();
    origin.x = foldX ? press.x - members.Width() : press.x;
    origin.y = foldY ? press.y - members.Height() : press.y;
    group->Translate(origin.x - members.left, origin.y - members.bottom, 0);
  }
  group->ClearNoDraw(0);
  group->RecalcBounds(true, true, false, true, false);
  move->CommitAt(__LINE__, __FILE__);
  editor->OnGraphicsChanged(0);
  if (!last) {
    // The group shows at its own size while the drag sizes the rectangle.
    editor->DBUpdate(kRedrawAll, nullptr);
    editor->UpdateNow();
    return;
  }
  placed = true;
  dragging = false;
  ReleaseIfOurs(editor);
  group->UpdateEffects(1, 0);
  if (group->GetMemberCount() == 1) {
    // A group of one graphic is no group: the graphic stands alone, within
    // the import's step, so that undo brings the group back with it.
    group->UnGroup(true, true, true);
    group = nullptr;
  } else if (Globals.SimplyLEDMode) {
    // The sign layout keeps no import groups: the placed graphics stand
    // alone. The group is dissolved within the import's step, so that the
    // group list keeps no empty group and undo brings it back with them.
    group->UnGroup(false, false, true);
    group = nullptr;
    editor->DeselectObj(false);
  }
  // Adding and placing are the import's one step.
  if (StepStillOpen(*this)) StopActionGroup(__LINE__, __FILE__);
  openGroups = 0;
  editor->DBUpdate(kRedrawAll, nullptr);
  TraceMsg("GroupPlacer: placed at %.4f %.4f size %.4f %.4f", origin.x, origin.y, width, height);
}

void CGroupPlacer::Cancel() {
  EraseRectangle();
  ReleaseIfOurs(editor);
  if (placed) return;
  if (dragging) {
    // The press placed the group already: it stays there at its own size.
    width = ownWidth;
    height = ownHeight;
    Place(true);
    return;
  }
  placed = true;
  // Taking the step back removes the group and everything the import
  // added with it.
  if (StepStillOpen(*this)) {
    DiscardActionGroup(__LINE__, __FILE__);
  } else {
    // Nothing to take back through: the group at least shows again.
    group->ClearNoDraw(0);
  }
  openGroups = 0;
  editor->OnGraphicsChanged(0);
  editor->DBUpdate(kRedrawAll, nullptr);
  TraceMsg("GroupPlacer: cancelled");
}

void CGroupPlacer::Abandon() {
  if (placed) return;
  if (dragging) {
    Cancel();
    return;
  }
  // Ended by another tool or mode before the press: the group shows again
  // where it is, the mouse is free and the step closes with the group in
  // it.
  EraseRectangle();
  ReleaseIfOurs(editor);
  placed = true;
  group->ClearNoDraw(0);
  group->RecalcBounds(true, true, false, true, false);
  if (StepStillOpen(*this)) StopActionGroup(__LINE__, __FILE__);
  openGroups = 0;
  editor->OnGraphicsChanged(0);
  editor->DBUpdate(kRedrawAll, nullptr);
  TraceMsg("GroupPlacer: ended before placing");
}

void CGroupPlacer::Forget() {
  drawn = false;
  placed = true;
  if (StepStillOpen(*this)) StopActionGroup(__LINE__, __FILE__);
  openGroups = 0;
}

std::intptr_t GroupPlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                  WPARAM wParam, LPARAM lParam) {
  auto* placer = static_cast<CGroupPlacer*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("GroupPlacer");
    case kModeCreate: {
      auto* group = reinterpret_cast<CGroup*>(lParam);
      auto* parts = dynamic_cast<CPartEditor*>(editor);
      if (!group || !parts) return 0;
      auto* made = new CGroupPlacer;
      made->editor = parts;
      made->Start(group);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (placer) placer->Abandon();
      delete placer;
      return 0;
    case WM_MOUSEMOVE:
      if (!placer) return 1;
      placer->Track(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDOWN:
      if (!placer) return 1;
      if (placer->dragging) return 0;
      placer->ButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      // Only a press of this mode has a release to finish.
      if (!placer || !placer->dragging) return 0;
      placer->Track(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      placer->Place(true);
      return 1;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) return 0;
      [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_DESTROY:
      if (placer) placer->Cancel();
      return 1;
    default:
      return 0;
  }
}

bool StartGroupPlacer(CPartEditor& editor, CGroup* group) {
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  editor.m_pMode = CreateMode(&GroupPlacerModeProc, &editor, 0, reinterpret_cast<LPARAM>(group));
  return editor.m_pMode != nullptr;
}
