/*
 * Moves a set of hidden text lines as one rubber rectangle and shows them where the user clicks.
 * Make gathers the lines and their joint bounds, and mouse moves shift those bounds while the
 * lines themselves stay put. The click turns the anchor's final place into one offset for all the
 * lines, and Cancel either undoes the step that made them or shows them where they are. Both empty
 * the list of lines, which marks the placing as finished. StartTextPlacer starts the mode and
 * notes the step to take back, and CreateTesterText feeds it a line of its own.
 */
#include "editor/modes/TextPlacerMode.h"

#include <algorithm>
#include <cstdio>

#include "core/undo/ActionHistory.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "geometry/frect.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/device/DeviceHelpers.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"

namespace {

// Null until SetTextEntryProc is called, so whoever fetches it has to test it.
TEXTENTRYPROC g_textEntry = nullptr;

constexpr const char* kPlaceTextHint = "PLACE TEXT: Press left button at desired text position";

// The rectangle in exclusive-or mode: drawn twice it leaves the picture as
// it was.
void DrawRubber(CGraphicsEditor* editor, const CTextPlacerMode& placer) {
  if (!editor->m_hWorkDC) return;
  FRECT r;
  r.InitLBRT(placer.left, placer.bottom, placer.right, placer.top);
  DrawRectOutline(editor->m_hWorkDC, editor->RealToWindowRect(r), RGB(0, 0, 0), 1, PS_DOT, true);
}

void Erase(CGraphicsEditor* editor, CTextPlacerMode& placer) {
  // The rectangle is drawn from the current bounds, so this has to run before they move; the flag
  // makes a second call do nothing.
  if (placer.drawn) DrawRubber(editor, placer);
  placer.drawn = false;
}

// Moves the rectangle so that its anchor lies on the point.
void PutAnchorOn(CTextPlacerMode& placer, const FPOINT& point) {
  const FPOINT anchor = placer.Anchor();
  const float dx = point.x - anchor.x, dy = point.y - anchor.y;
  // All four sides get the same shift, so the size stays. With left 10, right 30, bottom 5 and
  // centred text the anchor is (20, 5); for the point (50, 15) the sides become 40, 60 and 15.
  placer.left += dx, placer.right += dx, placer.top += dy, placer.bottom += dy;
}

// Escape or the right button before the click: the step that made the
// lines is taken back when the placer was started so and the step is still
// the history's last; otherwise the lines show where they are.
void Cancel(CGraphicsEditor* editor, CTextPlacerMode& placer) {
  Erase(editor, placer);
  if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
  // The list is empty after a click or an earlier cancel, and then neither the history nor the
  // layout is touched.
  if (placer.lines.empty()) return;
  CActionHistory* history = editor->m_pHistory;
  // Both the position and the action must match, so that a step made since the start is not undone
  // in place of the one that made the lines.
  if (placer.step && history && history->GetPosition() == placer.stepPosition &&
      history->GetCurrentAction() == placer.step) {
    history->Undo();
    history->PurgeDiscarded();
  } else {
    for (CGraphic* line : placer.lines) {
      line->Type &= ~EO_NODRAW;
      line->Update(0, 0);
    }
  }
  // After the undo the pointers may no longer stand for graphics in the layout, so they are
  // dropped before the redraw.
  placer.lines.clear();
  placer.step = nullptr;
  editor->DBUpdate(kRedrawAll, nullptr);
}

CTextPlacerMode* Make(const std::vector<CGraphic*>& lines) {
  auto* placer = new CTextPlacerMode;
  for (CGraphic* line : lines) {
    if (!line) continue;
    placer->lines.push_back(line);
    const FRECT b = line->GetRotatedBounds();
    // The bounds start inverted (left at 1.0e7, right at -1.0e7), so the first line sets them.
    // Lines from 10 to 40 and from 5 to 30 give 5 to 40. Both sides enter each comparison, so a
    // rectangle with swapped sides counts correctly too.
    placer->left = std::min({placer->left, b.left, b.right});
    placer->right = std::max({placer->right, b.left, b.right});
    placer->bottom = std::min({placer->bottom, b.bottom, b.top});
    placer->top = std::max({placer->top, b.bottom, b.top});
    // Anchor multiplies by this value, and outside 0 to 2 the anchor would lie beyond the
    // rectangle. Each line overwrites it and the reference, so the last one that is not null
    // decides.
    placer->justification = std::clamp<int>(line->Align, 0, 2);
    placer->reference = line;
  }
  // An empty list, or one of nulls, makes no placer; kModeCreate then returns 0 before it takes
  // the capture.
  if (placer->lines.empty()) {
    delete placer;
    return nullptr;
  }
  return placer;
}

}  // namespace

FPOINT CTextPlacerMode::Anchor() const {
  // With left 10 and right 30 the x is 10, 20 or 30 for justification 0, 1 or 2.
  return FPOINT(left + static_cast<float>(justification) * (right - left) / 2, bottom);
}

std::intptr_t TextPlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                 WPARAM wParam, LPARAM lParam) {
  auto* placer = static_cast<CTextPlacerMode*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("Text Placer");
    case kModeCreate: {
      const auto* lines = reinterpret_cast<const std::vector<CGraphic*>*>(lParam);
      CTextPlacerMode* made = lines ? Make(*lines) : nullptr;
      if (!made) return 0;
      if (HWND work = editor->GetWorkWindow()) SetCapture(work);
      SetCursor(LoadCursor(nullptr, IDC_CROSS));
      InfoBarPrintf("%s", kPlaceTextHint);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (placer) Erase(editor, *placer);
      if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
      delete placer;
      return 0;
    case WM_MOUSEMOVE: {
      if (!placer) return 1;
      const FPOINT pointer = editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      Erase(editor, *placer);
      // The snap starts from the anchor's present place, not from the lines' origins, which do not
      // change until the click.
      const FPOINT anchor = placer->Anchor();
      FPOINT companion = anchor, snapped = anchor;
      auto* parts = dynamic_cast<CPartEditor*>(editor);
      const bool snaps =
          parts && parts->SnapPoint(companion, snapped, anchor.x, anchor.y, pointer.x - anchor.x,
                                    pointer.y - anchor.y, nullptr) != 0;
      SetCursor(LoadCursor(nullptr, snaps ? IDC_SIZEALL : IDC_CROSS));
      // The anchor, not the spot where the rectangle was touched, goes to the snapped point, or to
      // the pointer when nothing snaps.
      PutAnchorOn(*placer, snaps ? snapped : pointer);
      DrawRubber(editor, *placer);
      placer->drawn = true;
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (!placer) return 1;
      ReleaseCapture();
      Erase(editor, *placer);
      // A click without a move before it puts the anchor on the pointer.
      PutAnchorOn(*placer, editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      const FPOINT target = placer->Anchor();
      // The offset is measured from the last line's origin. With that at (100, 50) and the target
      // at (120, 80) it is (20, 30), and another line at (100, 62) goes to (120, 92).
      const float dx = target.x - placer->reference->Org.x;
      const float dy = target.y - placer->reference->Org.y;
      std::vector<CGroup*> groups;
      for (CGraphic* line : placer->lines) {
        line->Org.x += dx, line->Org.y += dy;
        line->Type &= ~EO_NODRAW;
        line->Update(0, 0);
        // Each group is noted once and handled after the loop, so its bounds are worked out a
        // single time, when all the lines have moved.
        if (auto* group = dynamic_cast<CGroup*>(line->OwnerGroup))
          if (std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
      }
      // The group the lines came in (an import) is shown with them.
      for (CGroup* group : groups) {
        group->ClearNoDraw(0);
        group->RecalcBounds(true, true, false, true, false);
      }
      // With the list empty, a later Escape or right click cannot undo or move the placed lines.
      placer->lines.clear();
      editor->DBUpdate(kRedrawAll, nullptr);
      // The info bar counts the placed lines (over the placer's hint).
      if (auto* parts = dynamic_cast<CPartEditor*>(editor)) {
        const SelectionHooks& hooks = GetSelectionHooks();
        CBaseGraphic* current = parts->GetCurrentObject();
        if (!current)
          parts->ShowLayoutStatus();
        else if (hooks.drawSelInfo)
          hooks.drawSelInfo(*parts, current, current, false, false, 0);
      }
      return 1;
    }
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) return 0;
      [[fallthrough]];
    case WM_RBUTTONDOWN:
      if (placer) Cancel(editor, *placer);
      return 1;
    case WM_DESTROY:
      if (placer) Erase(editor, *placer);
      ReleaseCapture();
      return 1;
    default:
      return 0;
  }
}

bool StartTextPlacer(CPartEditor& editor, const std::vector<CGraphic*>& lines,
                     bool takeBackOnCancel) {
  // Deleting the old mode first lets it erase its drawing and release the capture before the new
  // mode takes it.
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  editor.m_pMode = CreateMode(&TextPlacerModeProc, &editor, 0, reinterpret_cast<LPARAM>(&lines));
  auto* placer = static_cast<CTextPlacerMode*>(editor.m_pMode);
  if (placer && takeBackOnCancel && editor.m_pHistory) {
    // The history's current action is taken for the step that made the lines, so the caller must
    // have finished that step before the call. Without takeBackOnCancel, step stays null and a
    // cancel shows the lines.
    placer->step = editor.m_pHistory->GetCurrentAction();
    placer->stepPosition = editor.m_pHistory->GetPosition();
  }
  return placer != nullptr;
}

// Both functions pass on to the chosen text height kept elsewhere; no second copy is held here
// that could differ from it.
float GetLastTextHeight() { return GetChosenTextHeight(); }
void SetLastTextHeight(float height) { SetChosenTextHeight(height); }

void SetTextEntryProc(TEXTENTRYPROC proc) { g_textEntry = proc; }
TEXTENTRYPROC GetTextEntryProc() { return g_textEntry; }

CGraphic* CreateTesterText(CPartEditor& editor) {
  CGraphic defaults;
  CTextEngine::Instance().InitDefaults(&defaults);
  TEXTDEF def;
  def.InitFromGraphic(defaults);
  std::snprintf(def.Text, sizeof def.Text, "%s", "Text");
  // The line stays hidden until the click or a cancel clears the bit.
  def.TypeBits = EO_TEXTLINE | EO_NODRAW;
  CGraphic made;
  if (!CTextEngine::Instance().CreateText(&made, def, nullptr, 1)) return nullptr;
  // The placer must get the graphic that the layout returns, because made is a local that ends
  // with this function.
  CGraphic* line = editor.AddPartOnLayer(made, true, false, 0);
  // The temporary list may go after the call, since Make copies the pointers. Cancelling leaves
  // the line visible where it was made, as no step is handed over.
  if (line) StartTextPlacer(editor, {line});
  return line;
}
