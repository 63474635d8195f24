/*
 * Handles mouse input for two editor modes: dragging out a rectangle that becomes the view, and
 * moving the view along with the mouse. Each mode is one message procedure. On kModeCreate it
 * allocates its state and returns it, later messages bring that state back as mode, and
 * kModeDestroy deletes it. The box keeps a start point and signed extents in layout units: a
 * button press resets them, moves change them and the release uses them. The pan keeps the last
 * mouse position and shares PanState with the application, which can end the pan by clearing it.
 */
#include "editor/modes/ZoomModes.h"

#include <cmath>
#include <cstdint>

#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr unsigned kZoomCursor = 23238;
constexpr unsigned kPanEndCursor = 117;
constexpr int kHintZoomBox = -7023;
// A box must be more than this many pixels wide and high to zoom.
constexpr int kMinBoxPixels = 2;

FPOINT MousePoint(CGraphicsEditor* editor, LPARAM lParam) {
  return editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// Orders the signed extents: a drag from (5, 5) with width -3 and height 2 gives left 2, bottom 5,
// right 5, top 7.
FRECT BoxRect(const CZoomBoxState& box) {
  FRECT r;
  r.InitLBRT(std::fmin(box.start.x, box.start.x + box.width),
             std::fmin(box.start.y, box.start.y + box.height),
             std::fmax(box.start.x, box.start.x + box.width),
             std::fmax(box.start.y, box.start.y + box.height));
  return r;
}

// Drawing the rectangle a second time erases it.
void DrawBox(CGraphicsEditor* editor, const CZoomBoxState& box) {
  // A box without extent was never drawn, so the erasing call of the first mouse move must draw
  // nothing.
  if (box.width == 0 && box.height == 0) return;
  editor->DrawRectPolyline(BoxRect(box), box.pen, R2_NOTXORPEN);
}

void SetZoomCursor() {
  if (HCURSOR cursor = LoadResCursor(kZoomCursor))
    SetCursor(cursor);
  else
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
}

std::intptr_t ZoomBoxButtonUp(CZoomBoxState* box, CGraphicsEditor* editor, WPARAM keys) {
  ReleaseCapture();
  // The box of the last mouse move is still on the screen; drawing it once more removes it before
  // the view changes.
  BeginBufferedDraw(editor);
  DrawBox(editor, *box);
  EndBufferedDraw(editor);
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  // One extent at 0 is enough for a click, so a drag exactly along one axis counts as a click too.
  if (box->width == 0 || box->height == 0) {
    if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) layout->RemoveCorruptGraphics(true);
    if (parts) parts->ZoomClick(keys);
    return 1;
  }
  TraceMsg("ZoomBox button up enter");
  const FRECT r = BoxRect(*box);
  // The size is tested in window pixels, so the limit does not depend on the zoom: 2 by 50 pixels
  // does nothing, 3 by 3 zooms.
  const RECT d = editor->RealToWindowRect(r);
  if (d.right - d.left > kMinBoxPixels && d.bottom - d.top > kMinBoxPixels) {
    if (keys & MK_CONTROL) {
      // With Ctrl held the box is only stored and the view stays as it is.
      editor->m_ZoomBox = r;
    } else if (!parts || parts->CheckZoomFits(r)) {
      // Only a part editor can refuse the box, through CheckZoomFits.
      editor->SetView(r);
      editor->GetWorld(&editor->m_World);
      editor->UpdateMapping();
      editor->NotifyZoom();
      editor->DBUpdate(kRedrawAll, nullptr);
    }
  }
  TraceMsg("ZoomBox button up exit");
  return 1;
}

}  // namespace

CZoomBoxState::~CZoomBoxState() {
  // The state owns the pen that kModeCreate made for it.
  if (pen) DeleteObject(pen);
}

void RegisterZoomModes() {
  // A procedure that is already set stays, so a second call changes nothing.
  if (!GetZoomBoxModeProc()) SetZoomBoxModeProc(&ZoomBoxModeProc);
}

std::intptr_t ZoomBoxModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                              WPARAM wParam, LPARAM lParam) {
  auto* box = static_cast<CZoomBoxState*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("ZoomBox");
    case kModeCreate: {
      TraceMsg("Enter: ZoomBox MM_CREATE");
      auto* made = new CZoomBoxState;
      const RECT area = editor->GetWorkAreaRect();
      const int w = area.right - area.left;
      made->aspect = w != 0 ? std::fabs(static_cast<float>(area.bottom - area.top) / w) : 0;
      // The creation point comes in screen coordinates, unlike the later mouse messages. The cast
      // to SHORT keeps the sign: 0xFFF6 is -10, a point left of the primary monitor.
      POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      if (HWND window = editor->GetWorkWindow()) ScreenToClient(window, &p);
      made->start = editor->WindowToReal(p.x, p.y);
      made->pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
      SetZoomCursor();
      if (wParam && editor->GetWorkWindow()) SetCapture(editor->GetWorkWindow());
      editor->ShowHint(kHintZoomBox);
      TraceMsg("Exit: ZoomBox MM_CREATE");
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      delete box;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (!box) return 1;
      box->start = MousePoint(editor, lParam);
      box->width = box->height = 0;
      if (editor->GetWorkWindow()) SetCapture(editor->GetWorkWindow());
      return 0;
    case WM_MOUSEMOVE:
      if (!box) return 1;
      SetZoomCursor();
      if (wParam & (MK_LBUTTON | MK_RBUTTON)) {
        BeginBufferedDraw(editor);
        // Erases the old box, so it must run before the extents change.
        DrawBox(editor, *box);
        const FPOINT p = MousePoint(editor, lParam);
        box->width = p.x - box->start.x;
        box->height = p.y - box->start.y;
        DrawBox(editor, *box);
        EndBufferedDraw(editor);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!box) return 1;
      return ZoomBoxButtonUp(box, editor, wParam);
    default:
      return 0;
  }
}

std::intptr_t HandPanModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                              WPARAM wParam, LPARAM lParam) {
  auto* pan = static_cast<CHandPanState*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("HandPan");
    case kModeCreate: {
      auto* made = new CHandPanState;
      made->middle = wParam == kHandPanByMiddle;
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      // A nonzero flag the application has already set is kept.
      if (PanState == 0) PanState = 1;
      if (editor->GetWorkWindow()) SetCapture(editor->GetWorkWindow());
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      delete pan;
      return 0;
    case WM_MOUSEMOVE: {
      if (!pan) return 1;
      // The application clears the pan flag when the space bar comes up.
      const bool space = !pan->middle && PanState != 0;
      const bool middle = Globals.MiddleButtonUsage == 1 && (wParam & MK_MBUTTON);
      if (!space && !middle) {
        if (HCURSOR cursor = LoadResCursor(kPanEndCursor)) SetCursor(cursor);
        ReleaseCapture();
        // A pan by space gets here with the flag already 0; a middle-button pan must clear it
        // itself.
        if (pan->middle) PanState = 0;
        return 1;
      }
      // The counter detects re-entry: a move handled while HandPanStep is still running finds 1
      // here, counts to 2 and takes the other branch.
      if (++pan->queued == 1) {
        TraceMsg("HandPan mouse (%d queued)", pan->queued);
        const POINT now{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A coordinate of 0 counts as no position yet: the step does not
        // move the view.
        const bool haveLast = pan->last.x != 0 && pan->last.y != 0;
        auto* parts = dynamic_cast<CPartEditor*>(editor);
        if (haveLast && now.x != 0 && now.y != 0 && parts) parts->HandPanStep(pan->last, now);
        pan->last = now;
        --pan->queued;
      } else {
        // A move that arrived while a step repaints is dropped; the next
        // one pans the whole distance from the last position.
        --pan->queued;
        TraceMsg("Too many queued: %d", pan->queued + 1);
      }
      return 0;
    }
    case WM_MBUTTONUP:
      PanState = 0;
      return 1;
    default:
      return 0;
  }
}
