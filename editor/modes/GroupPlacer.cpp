#include "editor/modes/GroupPlacer.h"

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "editor/drawing/DeviceHelpers.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr unsigned kPlacerCursor = 32;
constexpr int kPlaceHint = 7022;

void ReleaseIfOurs(CGraphicsEditor* editor) {
  if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
}

// The import's step, when it is still the innermost open group.
bool StepStillOpen(const CGroupPlacer& placer) {
  return placer.openGroups > 0 && GetOpenGroupCount() == placer.openGroups;
}

}  // namespace

void CGroupPlacer::Start(CGroup* given) {
  group = given;
  openGroups = GetOpenGroupCount();
  group->SetNoDraw(0);
  const FRECT bounds = group->GetRotatedBounds();
  width = bounds.Width();
  height = bounds.Height();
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
  rect.SetOriginSize(origin.x, origin.y, width, height);
  DrawRectOutline(editor->m_hDC, editor->RealToWindowRect(rect), RGB(0, 0, 0), 1, PS_DOT,
                  true);
}

void CGroupPlacer::EraseRectangle() {
  if (drawn) DrawRectangle();
  drawn = false;
}

void CGroupPlacer::Track(POINT point) {
  BeginBufferedDraw(editor);
  const FPOINT mouse = editor->WindowToReal(point.x, point.y);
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

void CGroupPlacer::Place() {
  EraseRectangle();
  ReleaseIfOurs(editor);
  // The move is recorded in the import's step, so that redo puts the
  // group back where it landed.
  auto* move = new CVGAction("Place Group", group, false, false, __LINE__, __FILE__);
  const FRECT members = group->UnionMemberBounds();
  group->Translate(origin.x - members.left, origin.y - members.bottom, 0);
  group->ClearNoDraw(0);
  group->RecalcBounds(true, true, false, true, false);
  move->CommitAt(__LINE__, __FILE__);
  placed = true;
  editor->OnGraphicsChanged(0);
  group->UpdateEffects(1, 0);
  if (Globals.SimplyLEDMode) {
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
  TraceMsg("GroupPlacer: placed at %.4f %.4f", origin.x, origin.y);
}

void CGroupPlacer::Cancel() {
  EraseRectangle();
  ReleaseIfOurs(editor);
  if (placed) return;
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
      if (placer) placer->Cancel();
      delete placer;
      return 0;
    case WM_MOUSEMOVE:
      if (!placer) return 1;
      placer->Track(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDOWN:
      if (!placer) return 1;
      // The group goes where the button went down, also without a move
      // before.
      placer->Track(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      placer->Place();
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
