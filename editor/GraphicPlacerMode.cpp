/*
 * Runs a one-click placement as a message-driven mode: creation captures the mouse, moves drag a
 * dotted outline, and a click adds the copy and moves it under the outline. The outline is erased
 * before its rectangle changes, because the second exclusive-or drawing must hit the same pixels
 * as the first. An answer of 1 marks the mode as finished, 0 keeps it running.
 */
#include "editor/GraphicPlacerMode.h"

#include "editor/BasePartEditor.h"
#include "editor/DeviceHelpers.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"

namespace {

constexpr const char* kPlaceHint = "PLACE: Press left button at desired position";

// Drawn twice in exclusive-or mode the rectangle leaves the picture as it
// was.
void DrawRubber(CGraphicsEditor* editor, const CGraphicPlacerMode& placer) {
  if (!editor->m_hWorkDC) return;
  DrawRectOutline(editor->m_hWorkDC, editor->RealToWindowRect(placer.rect), RGB(0, 0, 0), 1, PS_DOT,
                  true);
}

void Erase(CGraphicsEditor* editor, CGraphicPlacerMode& placer) {
  // Without this test, an erase before the first mouse move would itself draw an outline.
  if (placer.drawn) DrawRubber(editor, placer);
  placer.drawn = false;
}

void CentreOn(CGraphicPlacerMode& placer, const FPOINT& point) {
  // Only the position changes: a rectangle from (0, 0) to (4, 2) centred on (10, 10) becomes left
  // 8, bottom 9, right 12, top 11.
  const float halfW = (placer.rect.right - placer.rect.left) / 2;
  const float halfH = (placer.rect.top - placer.rect.bottom) / 2;
  placer.rect.InitLBRT(point.x - halfW, point.y - halfH, point.x + halfW, point.y + halfH);
}

FPOINT PointerOf(CGraphicsEditor* editor, LPARAM lParam) {
  return editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

}  // namespace

std::intptr_t GraphicPlacerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam) {
  auto* placer = static_cast<CGraphicPlacerMode*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("Placer");
    case kModeCreate: {
      const auto* graphic = reinterpret_cast<const CGraphic*>(lParam);
      // Refused before the capture and cursor are touched, so nothing has to be undone;
      // StartGraphicPlacer reports the null mode as false.
      if (!graphic) return 0;
      auto* made = new CGraphicPlacerMode;
      made->graphic = graphic;
      made->rect = graphic->GetRotatedBounds();
      if (HWND work = editor->GetWorkWindow()) SetCapture(work);
      SetCursor(LoadCursor(nullptr, IDC_CROSS));
      InfoBarPrintf("%s", kPlaceHint);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (placer) Erase(editor, *placer);
      // The click has already released the capture, and another window may have taken it since, so
      // it is released only while the work window holds it.
      if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
      delete placer;
      return 0;
    case WM_MOUSEMOVE:
      if (!placer) return 1;
      Erase(editor, *placer);
      CentreOn(*placer, PointerOf(editor, lParam));
      DrawRubber(editor, *placer);
      placer->drawn = true;
      return 0;
    case WM_LBUTTONDOWN: {
      if (!placer) return 1;
      ReleaseCapture();
      Erase(editor, *placer);
      // Centred again from the click's own coordinates, since no move need have come before it.
      CentreOn(*placer, PointerOf(editor, lParam));
      auto* parts = dynamic_cast<CPartEditor*>(editor);
      if (!parts) return 1;
      const FRECT at = placer->graphic->GetRotatedBounds();
      placer->placed = parts->AddPartCopy(*placer->graphic, true, true);
      if (placer->placed) {
        parts->AssignCurrentLayer(placer->placed);
        // The rectangle has the size of the graphic's bounds, so matching the lower left corner is
        // enough: bounds at (2, 3) and a rectangle at (8, 9) give a shift of (6, 6).
        placer->placed->TranslateXY(placer->rect.left - at.left, placer->rect.bottom - at.bottom);
        placer->placed->Update(0, 0);
        parts->SelectGraphic(placer->placed);
      }
      editor->DBUpdate(kRedrawAll, nullptr);
      return 1;
    }
    case WM_KEYDOWN:
      return wParam == VK_ESCAPE ? 1 : 0;
    case WM_DESTROY:
      if (placer) Erase(editor, *placer);
      ReleaseCapture();
      return 1;
    default:
      return 0;
  }
}

bool StartGraphicPlacer(CPartEditor& editor, const CGraphic* graphic) {
  // The old mode goes first, even when the graphic turns out to be null. An earlier placer
  // destroyed after the new one was made would release the capture the new one had just taken.
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  editor.m_pMode =
      CreateMode(&GraphicPlacerModeProc, &editor, 0, reinterpret_cast<LPARAM>(graphic));
  return editor.m_pMode != nullptr;
}
