/*
 * Carries a part under the mouse as an exclusive-or frame and adds it to the layout on a left
 * click. PlacerModeProc makes a CPlacer on kModeCreate, and Start sets its state and draws the
 * first frame through MouseMove. The frame is drawn from the graphic's current origin, so it has
 * to be erased before that origin changes, and the drawn flag tells whether there is one to erase.
 * A click hands the graphic to AddImportedObject and closes the innermost undo group. A mode that
 * ends without a click goes through Abandon, which closes that group by means of openGroups.
 */
#include "editor/modes/Placer.h"

#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"
#include "core/startup/AppGlobals.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/drawing/BufferedDraw.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"

namespace {

constexpr unsigned kPlacerCursor = 32;
constexpr int kPlaceHint = 7022;

void LogLine(const char* text) { CActivityLog::Global().AddText(text); }

// Ends the placing: the frame goes, the mouse is let go.
void Abandon(CPlacer& placer, CGraphicsEditor* editor) {
  // This runs on Escape and again on kModeDestroy; the second time there is no frame left, and the
  // capture and the count have been dealt with.
  placer.EraseOutline();
  if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
  // The step of the command that started the placing (a paste) ends with
  // it; nothing placed leaves no step.
  if (placer.openGroups > 0 && GetOpenGroupCount() >= placer.openGroups)
    CloseActionGroup(__LINE__, __FILE__, false);
  // Zero keeps a second call from closing a group further out. With two groups open at the start,
  // the first call closes the second group, and the one below it has to stay open.
  placer.openGroups = 0;
}

}  // namespace

void CPlacer::Start(int creationFlags, CGraphic* given) {
  keepListPlace = (creationFlags & kPlacerKeepListPlace) != 0;
  placeOriginal = (creationFlags & kPlacerPlaceOriginal) != 0;
  multiple = true;
  pen = GetAppGlobals().redPen;
  cursor = LoadResCursor(kPlacerCursor);
  if (!cursor) cursor = LoadCursor(nullptr, IDC_CROSS);
  // The origin is cleared before the clone is made, so the working copy starts at (0, 0) as well.
  given->SetOrigin(0, 0);
  drawn = false;
  openGroups = GetOpenGroupCount();
  SetCursor(cursor);
  if (HWND work = editor->GetWorkWindow()) SetCapture(work);
  editor->ShowHint(-kPlaceHint);
  graphic = given;
  // When the clone fails, the given graphic itself is moved. MouseMove reads this pointer without
  // a test, so it must be set before the call below.
  if (!placeOriginal) graphic = given->CloneTo(working, 0) ? &working : given;
  MouseMove(GetCursorDevicePos(editor->m_hDC));
}

void CPlacer::DrawOutline() {
  // One call draws and the next erases. The drawn flag is not touched here; the callers keep it in
  // step.
  if (graphic) graphic->DrawXorFrame(*editor, pen);
}

void CPlacer::EraseOutline() {
  if (drawn) DrawOutline();
  drawn = false;
}

void CPlacer::MouseMove(POINT point) {
  BeginBufferedDraw(editor);
  SetCursor(cursor);
  const FPOINT mouse = editor->WindowToReal(point.x, point.y);
  // Erasing comes before SetOrigin: drawn at the new origin, the frame would not cover the old one
  // and would leave it on the screen.
  EraseOutline();
  const FPOINT origin = graphic->Org;
  FPOINT companion = mouse;
  FPOINT snapped = origin;
  // The snap gets the present origin and the way from it to the mouse. From origin (10, 5) with
  // the mouse at (13, 9) the offset is (3, 4); without a snap the new origin is (13, 9) itself.
  const FPOINT at = editor->SnapPoint(companion, snapped, origin.x, origin.y, mouse.x - origin.x,
                                      mouse.y - origin.y, nullptr)
                        ? snapped
                        : mouse;
  graphic->SetOrigin(at.x, at.y);
  DrawOutline();
  drawn = true;
  EndBufferedDraw(editor);
}

bool CPlacer::LeftButtonDown(WPARAM keys) {
  LogLine("Placer.LeftButtonDown");
  EraseOutline();
  // For a non-part the capture and the undo group are left as they are, and openGroups keeps its
  // value so that Abandon can still close the step.
  if (!(graphic->Type & EO_PART)) {
    TraceMsg("Trying paste non-part!");
    return false;
  }
  const bool copyClick = multiple && (keys & MK_CONTROL);
  placed = editor->AddImportedObject(*graphic, keepListPlace, false, !copyClick, nullptr);
  // The layout's picture is drawn anew with the part in it.
  if (placed) editor->DBUpdate(kRedrawAll, nullptr);
  ReleaseCapture();
  LogLine("Placer.LeftButtonDown.2");
  if (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, true);
  // The step is closed now, so Abandon must not close another group when the mode ends.
  openGroups = 0;
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) layout->DeleteCorruptGraphics(1);
  LogLine("Placer.LeftButtonDown.3");
  return placed != nullptr;
}

std::intptr_t PlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                             WPARAM wParam, LPARAM lParam) {
  auto* placer = static_cast<CPlacer*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("Placer");
    case kModeCreate: {
      auto* given = reinterpret_cast<CGraphic*>(lParam);
      auto* parts = dynamic_cast<CPartEditor*>(editor);
      if (!given || !parts) return 0;
      auto* made = new CPlacer;
      made->editor = parts;
      made->Start(static_cast<int>(wParam), given);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (placer) Abandon(*placer, editor);
      delete placer;
      return 0;
    case WM_MOUSEMOVE:
      if (!placer) return 1;
      placer->MouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONDOWN:
      if (!placer) return 1;
      // The part goes where the button went down, also without a move
      // before.
      placer->MouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // A Ctrl click returns 0, as a move does, because the placing goes on; a plain click returns
      // 1.
      if (placer->multiple && (wParam & MK_CONTROL)) {
        placer->LeftButtonDown(wParam);
        // Every copy is a graphic of its own: the next one gets fresh data
        // and a link id of its own, also when the original was placed.
        CGraphic fresh;
        // The copy goes by way of fresh because the placed graphic may be the working copy itself,
        // which cannot be source and target at once. The second clone keeps the link id that the
        // first one produced.
        if (CGraphic::CloneInto(*placer->graphic, fresh, 0) &&
            CGraphic::CloneInto(fresh, placer->working, GCOPY_KEEP_LINKID))
          placer->graphic = &placer->working;
        // The click has erased the frame and released the capture. The next move draws the frame
        // anew, and the capture is taken again here.
        placer->drawn = false;
        if (HWND work = editor->GetWorkWindow()) SetCapture(work);
        TraceMsg("Exiting lbuttondown");
        editor->UpdateNow();
        return 0;
      }
      LogLine("Placer.WM_LBUTTONDOWN.1");
      placer->LeftButtonDown(wParam);
      LogLine("Placer.WM_LBUTTONDOWN.2");
      LogLine("Placer.WM_LBUTTONDOWN.3");
      return 1;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) return 0;
      [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_DESTROY:
      if (placer) Abandon(*placer, editor);
      return 1;
    default:
      return 0;
  }
}

bool StartPlacer(CPartEditor& editor, int creationFlags, CGraphic* graphic) {
  // The old mode goes first: its ending releases the work window's capture, which would otherwise
  // take it from the new placer.
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  editor.m_pMode =
      CreateMode(&PlacerModeProc, &editor, creationFlags, reinterpret_cast<LPARAM>(graphic));
  return editor.m_pMode != nullptr;
}
