/*
 * Turns a mouse drag into the position and scale of an imported part. The press stores the start
 * point, each move derives a signed width and height from the pointer and the stored aspect, and
 * the release calls Place, which scales the graphic, moves it and adds it to the layout. The
 * rubber rectangle is drawn in exclusive-or mode from the same width and height, so it must be
 * erased before they change. A size of zero means both that no rectangle is on the screen and that
 * the part gets its default size.
 */
#include "editor/modes/Sizer.h"

#include <cmath>

#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"

namespace {

constexpr unsigned kSizerCursor = 32;
constexpr int kSizeHint = 7067;

// Drawn twice in exclusive-or mode the rectangle leaves the picture as it
// was.
void DrawRubber(CGraphicsEditor* editor, const CSizer& sizer) {
  if (!editor->m_hDC) return;
  DrawRectOutline(editor->m_hDC, editor->RealToWindowRect(sizer.Rect()), RGB(0, 0, 0), 1, PS_DOT,
                  true);
}

// Drawing and erasing both ask this test, so they stay paired; a rectangle without area is neither
// drawn nor erased.
bool RubberShown(const CSizer& sizer) { return sizer.width != 0 && sizer.height != 0; }

FPOINT PointerOf(CGraphicsEditor* editor, LPARAM lParam) {
  return editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void ReleaseIfOurs(CGraphicsEditor* editor) {
  if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
}

// Puts the lower-left corner of the graphic's bounds on the point, so that
// the part covers the rectangle that was shown.
void PutAt(CGraphic& graphic, float x, float y) {
  graphic.SetOrigin(x, y);
  const FRECT bounds = graphic.GetRotatedBounds();
  // The origin need not be the corner of the bounds, so the first try is corrected by its error.
  // For the point (10, 20) and bounds with left 8 and bottom 23, the origin becomes (12, 17) and
  // the corner moves onto (10, 20). The scale must be set before, since it changes the bounds.
  graphic.SetOrigin(x + (x - bounds.left), y + (y - bounds.bottom));
}

// The scale that gives the graphic the width (or height) asked for.
float ScaleFor(const CGraphic& graphic, float size, float current) {
  // With scale 2, a current size of 50 and 100 asked for, the result is 4. A graphic without
  // extent keeps its scale, which avoids a division by zero.
  return current != 0 ? graphic.scale * size / current : graphic.scale;
}

void Place(CSizer& sizer, CGraphicsEditor* editor) {
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  CGraphic& g = *sizer.graphic;
  if (!RubberShown(sizer)) {
    ReleaseIfOurs(editor);
    if (!parts || !(g.Type & EO_PART)) {
      TraceMsg("Trying to sizer unknown object type!");
      return;
    }
    // A part 50 wide and 20 high on a page 300 wide is scaled to a width of 100. A square part
    // goes by the height.
    g.scale = g.GetWidth() > g.GetHeight() ? ScaleFor(g, parts->GetPageWidth() / 3, g.GetWidth())
                                           : ScaleFor(g, parts->GetPageHeight() / 3, g.GetHeight());
    PutAt(g, sizer.startX, sizer.startY);
    sizer.placed = parts->AddPartOnLayer(g, true, true, 0);
    if (sizer.placed) sizer.placed->Update(1024, 0);
    return;
  }
  DrawRubber(editor, sizer);
  // PutAt needs the lower-left corner. A drag to the left with startX 100 and width -40 becomes
  // startX 60 and width 40.
  if (sizer.width < 0) {
    sizer.startX += sizer.width;
    sizer.width = -sizer.width;
  }
  if (sizer.height < 0) {
    sizer.startY += sizer.height;
    sizer.height = -sizer.height;
  }
  ReleaseIfOurs(editor);
  if (!parts || !(g.Type & EO_PART)) {
    TraceMsg("Trying to sizer unknown object type!");
    return;
  }
  // The height alone is enough, because the rectangle's width was tied to it by the aspect.
  g.scale = ScaleFor(g, sizer.height, g.GetHeight());
  PutAt(g, sizer.startX, sizer.startY);
  sizer.placed = parts->AddImportedObject(g, true, false, true, nullptr);
  if (sizer.placed) sizer.placed->Update(1024, 0);
}

}  // namespace

FRECT CSizer::Rect() const {
  FRECT r;
  r.InitLBRT(std::fmin(startX, startX + width), std::fmin(startY, startY + height),
             std::fmax(startX, startX + width), std::fmax(startY, startY + height));
  return r;
}

std::intptr_t SizerModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message, WPARAM,
                            LPARAM lParam) {
  auto* sizer = static_cast<CSizer*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("Sizer");
    case kModeCreate: {
      auto* graphic = reinterpret_cast<CGraphic*>(lParam);
      if (!graphic) return 0;
      auto* made = new CSizer;
      made->graphic = graphic;
      const float width = graphic->GetWidth();
      // A graphic 200 wide and 100 high gives 0.5; one without width counts as square.
      made->aspect = width != 0 ? static_cast<double>(graphic->GetHeight()) / width : 1.0;
      if (HWND work = editor->GetWorkWindow()) SetCapture(work);
      editor->ShowHint(-kSizeHint);
      made->cursor = LoadResCursor(kSizerCursor);
      if (!made->cursor) made->cursor = LoadCursor(nullptr, IDC_CROSS);
      SetCursor(made->cursor);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (sizer) {
        // The mode can end in the middle of a drag, with the rectangle still on the screen.
        if (sizer->dragging && RubberShown(*sizer)) DrawRubber(editor, *sizer);
        ReleaseIfOurs(editor);
      }
      delete sizer;
      return 0;
    case WM_MOUSEMOVE: {
      if (!sizer) return 1;
      SetCursor(sizer->cursor);
      if (!sizer->dragging) return 0;
      // The old rectangle is erased while width and height still describe it.
      if (RubberShown(*sizer)) DrawRubber(editor, *sizer);
      const FPOINT at = PointerOf(editor, lParam);
      sizer->width = at.x - sizer->startX;
      const float height = static_cast<float>(std::fabs(sizer->width) * sizer->aspect);
      // The pointer's height only chooses the side. From (100, 100) with aspect 0.5 and the
      // pointer at (60, 130), width is -40 and height 20, not 30.
      sizer->height = at.y < sizer->startY ? -height : height;
      if (RubberShown(*sizer)) DrawRubber(editor, *sizer);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (!sizer) return 1;
      const FPOINT at = PointerOf(editor, lParam);
      sizer->startX = at.x;
      sizer->startY = at.y;
      sizer->dragging = true;
      return 0;
    }
    case WM_LBUTTONUP:
      // A release without a press in this mode places nothing.
      if (!sizer || !sizer->dragging) return 0;
      Place(*sizer, editor);
      // Place has already erased the rectangle; were the flag still set, kModeDestroy would draw
      // it again.
      sizer->dragging = false;
      // The layout's picture is drawn anew with the part in it.
      if (sizer->placed) editor->DBUpdate(kRedrawAll, nullptr);
      return 1;
    default:
      return 0;
  }
}

bool StartSizer(CPartEditor& editor, int options, CGraphic* graphic) {
  // The old mode is deleted before the new one takes the capture, because its ending may release
  // the capture of the same window.
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  editor.m_pMode = CreateMode(&SizerModeProc, &editor, options, reinterpret_cast<LPARAM>(graphic));
  return editor.m_pMode != nullptr;
}
