/*
 * Resizes the page by dragging one of its edges or corners. EdgeMoverProc creates the mover with
 * the page as its rectangle, opens an undo group and captures the mouse; EdgeMover then moves the
 * sides the edge kind names and redraws a dotted band. EdgeMoverApply turns the rectangle into the
 * new page, at the release or already during the drag when the pointer leaves the view. The band
 * is removed by drawing it again, so it has to be erased before the rectangle changes. The undo
 * group is closed once, at the release or when the mode is destroyed early.
 */
#include "editor/modes/EdgeMover.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Units.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "editor/page/LayoutChangeAction.h"
#include "editor/tools/EditTool.h"
#include "led/stats/VariableText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr const char* kSourceFile = "EdgeMover";
constexpr unsigned kResizeLayoutName = 40030;
constexpr unsigned kNewSizeText = 7757;
constexpr int kEnlargeHint = 7032;
constexpr int kShrinkHint = 7033;
constexpr int kEdgeTolerance = 6;
// A running tool of this type ends before the page changes.
constexpr int kToolTypeEndsBeforeResize = 25;

// The resize cursor of an edge kind: the resource, else the system's.
HCURSOR EdgeCursor(int kind) {
  // Entries n and n + 4 are the same for 1 to 4, because opposite edges and corners share a
  // direction. A cursor is loaded on first use and then kept; a kind outside 1 to 8 gets the
  // arrow.
  static const unsigned kResources[9] = {0, 23236, 232, 23237, 23235, 23236, 232, 23237, 23235};
  static const char* const kSystem[9] = {IDC_ARROW,    IDC_SIZENWSE, IDC_SIZENS,
                                         IDC_SIZENESW, IDC_SIZEWE,   IDC_SIZENWSE,
                                         IDC_SIZENS,   IDC_SIZENESW, IDC_SIZEWE};
  if (kind < 1 || kind > 8) return LoadCursor(nullptr, IDC_ARROW);
  static HCURSOR loaded[9] = {};
  if (!loaded[kind]) {
    loaded[kind] = LoadResCursor(kResources[kind]);
    if (!loaded[kind]) loaded[kind] = LoadCursor(nullptr, kSystem[kind]);
  }
  return loaded[kind];
}

// A tickForTest of 0 means the real clock.
unsigned Now(const CEdgeMover& mover) {
  return mover.tickForTest ? mover.tickForTest : static_cast<unsigned>(GetTickCount());
}

// Each call toggles the band and its drawn flag. A second call removes the first only if the
// rectangle is still the same.
void DrawBand(CEdgeMover& mover) {
  CLayoutEditor* editor = mover.editor;
  if (!editor || !editor->m_hDC) return;
  FRECT r;
  // A side dragged past its opposite leaves the rectangle inside out, so it is put in order for
  // drawing: left 10 and right 4 give an origin of 4 and a width of 6. The mover's own rectangle
  // keeps its signs.
  r.SetOriginSize(
      std::min(mover.rect.left, mover.rect.right), std::min(mover.rect.bottom, mover.rect.top),
      std::fabs(mover.rect.right - mover.rect.left), std::fabs(mover.rect.top - mover.rect.bottom));
  DrawRectOutline(editor->m_hDC, editor->RealToWindowRect(r), RGB(0, 0, 0), 1, PS_DOT, true);
  mover.drawn = !mover.drawn;
}

void EraseBand(CEdgeMover& mover) {
  if (mover.drawn) DrawBand(mover);
}

}  // namespace

void SetEdgeMoverCursor(int kind) { SetCursor(EdgeCursor(kind)); }

bool EdgeMoverWouldStart(const CLayoutEditor& editor, WPARAM flags, int x, int y, int* kindOut) {
  // The kind is cleared first, so a caller reads 0 whichever test below refuses.
  if (kindOut) *kindOut = 0;
  if (!Globals.AllowLayoutSizeDrag || IsAltKeyDown()) return false;
  if (Globals.EdgeMoverNeedsCtrl && !(flags & MK_CONTROL)) return false;
  if (editor.GetPageWidth() <= 0 || editor.GetPageHeight() <= 0) return false;
  return editor.HitPageEdge(x, y, kEdgeTolerance, kindOut) != kEdgeNone;
}

void EdgeMoverShowSize(const CEdgeMover& mover) {
  const int precision = GetDefaultPrecision();
  const std::string width = FormatLength(mover.rect.Width(), 0, precision);
  const std::string height = FormatLength(mover.rect.Height(), 1, precision);
  const char* text = FormatResString2Args(kNewSizeText, width.c_str(), height.c_str());
  SetInfoBarField(nullptr, text);
}

bool EdgeMoverIsOutsideView(const CEdgeMover& mover, const FPOINT& point) {
  if (!mover.editor) return false;
  RECT client{0, 0, 0, 0};
  GetClientRect(mover.editor->GetWorkWindow(), &client);
  const FRECT view = mover.editor->WindowToRealRect(client);
  // The conversion to real coordinates may swap the sides, so they are sorted before comparing. A
  // point exactly on the border is still inside: with a view from 0 to 10, 10 is inside and 10.01
  // is not.
  const float left = std::min(view.left, view.right), right = std::max(view.left, view.right);
  const float bottom = std::min(view.bottom, view.top), top = std::max(view.bottom, view.top);
  return !(left <= point.x && point.x <= right && bottom <= point.y && point.y <= top);
}

void EdgeMoverApply(CEdgeMover& mover) {
  CLayoutEditor* editor = mover.editor;
  if (!editor) return;
  if (CEditTool::HasType(editor->GetTool(), kToolTypeEndsBeforeResize))
    editor->PostLayoutToolCommand();
  // A left or bottom edge dragged onto 0 gives +0.0, never -0.0.
  float a = mover.rect.left;
  float b = mover.rect.bottom;
  if (a == 0) a = 0.0f;
  if (b == 0) b = 0.0f;
  const float width = mover.rect.Width();
  const float height = mover.rect.Height();
  // A page turned inside out or of no size is no page: nothing changes.
  if (!(width > 0) || !(height > 0)) return;
  // The action is built while the old page is still in place and committed after the new one is
  // set; keep that order around the assignments below.
  auto* action = new CLayoutChangeAction(GetResString(kResizeLayoutName), a, b, editor);
  // The new page starts at 0, 0 again. Dragging the left edge of a 10 wide page to -2 gives a
  // width of 12 and a page from 0 to 12, while the -2 goes to the action as a.
  editor->m_World.InitLBRT(0, 0, width, height);
  editor->m_View = FRECT();
  editor->m_PageWidth = width;
  editor->m_PageHeight = height;
  action->Commit();
  editor->ZoomOut(true, false);
  editor->RegenAllGraphics(true, false);
  UpdateVariableText(*editor);
  // The drag may go on after this, so the rectangle is restated in the new page's coordinates.
  // Otherwise the next call would count the same shift of the left or bottom edge again.
  mover.rect = FRECT();
  mover.rect.InitLBRT(0, 0, width, height);
  TraceMsg("EdgeMover: applied %.4f x %.4f (a %.4f b %.4f)", width, height, a, b);
}

void EdgeMover(CEdgeMover& mover, POINT point) {
  CLayoutEditor* editor = mover.editor;
  if (!editor) return;
  BeginBufferedDraw(editor);
  // The old band has to go while mover.rect still holds the place where it was drawn.
  EraseBand(mover);
  // The conversion uses the view as it is before EdgeMoverApply can change it.
  const FPOINT p = editor->WindowToReal(point.x, point.y);
  TraceMsg("EdgeMover: %.4f %.4f %.4f %.4f", mover.rect.left, mover.rect.bottom, mover.rect.right,
           mover.rect.top);
  switch (mover.kind) {
    case kEdgeTopLeft:
      mover.rect.top = p.y;
      mover.rect.left = p.x;
      break;
    case kEdgeTop:
      mover.rect.top = p.y;
      break;
    case kEdgeTopRight:
      mover.rect.top = p.y;
      mover.rect.right = p.x;
      break;
    case kEdgeRight:
      mover.rect.right = p.x;
      break;
    case kEdgeBottomRight:
      mover.rect.bottom = p.y;
      mover.rect.right = p.x;
      break;
    case kEdgeBottom:
      mover.rect.bottom = p.y;
      break;
    case kEdgeBottomLeft:
      mover.rect.left = p.x;
      mover.rect.bottom = p.y;
      break;
    case kEdgeLeft:
      mover.rect.left = p.x;
      break;
    default:
      break;
  }
  SetCursor(EdgeCursor(mover.kind));
  const unsigned now = Now(mover);
  bool applied = false;
  // Outside the view the page is applied during the drag, so that the view can follow it. The
  // interval keeps this costly step from running on every move, and the unsigned difference
  // survives a wrap of the tick count.
  if (now - mover.lastApply > kEdgeMoverApplyInterval && EdgeMoverIsOutsideView(mover, p)) {
    EdgeMoverApply(mover);
    mover.lastApply = now;
    applied = true;
  }
  EdgeMoverShowSize(mover);
  EndBufferedDraw(editor);
  if (applied) {
    // The view follows the new page; the band is drawn on the new picture.
    editor->DBUpdate(kRedrawAll, nullptr);
    editor->UpdateNow();
    // The repaint leaves no band on the picture, so the next DrawBand counts as drawing it, not as
    // erasing it.
    mover.drawn = false;
  }
  BeginBufferedDraw(editor);
  DrawBand(mover);
  EndBufferedDraw(editor);
}

std::intptr_t EdgeMoverProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  auto* mover = static_cast<CEdgeMover*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("EdgeMover");
    case kModeCreate: {
      auto* layout = dynamic_cast<CLayoutEditor*>(editor);
      if (!layout) return 0;
      auto* made = new CEdgeMover;
      made->editor = layout;
      // The kind is taken from the low word of lParam, or from wParam when that word is 0.
      made->kind = LOWORD(lParam) ? LOWORD(lParam) : static_cast<int>(wParam);
      made->rect.InitLBRT(0, 0, layout->GetPageWidth(), layout->GetPageHeight());
      // From here on the group is open, and the flag set below tells kModeDestroy whether it still
      // has to close it.
      StartActionGroup(GetResString(kResizeLayoutName), 128, kSourceFile);
      made->open = true;
      if (HWND work = layout->GetWorkWindow()) SetCapture(work);
      BeginBufferedDraw(layout);
      DrawBand(*made);
      EndBufferedDraw(layout);
      EdgeMoverShowSize(*made);
      layout->ShowHint(made->kind >= kEdgeBottom ? kEnlargeHint : kShrinkHint);
      SetCursor(EdgeCursor(made->kind));
      // Starting the clock here makes the first apply during the drag wait a full interval.
      made->lastApply = Now(*made);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (mover) {
        // Ended before its release (the window closed, another mode): the
        // band goes, the mouse is free and the undo group closes as it is.
        if (mover->open) {
          if (mover->editor && mover->editor->m_hWnd) {
            BeginBufferedDraw(mover->editor);
            EraseBand(*mover);
            EndBufferedDraw(mover->editor);
          }
          // The capture is released only while the work window still holds it, so another window's
          // capture is left alone.
          if (mover->editor && GetCapture() == mover->editor->GetWorkWindow()) ReleaseCapture();
          StopActionGroup(151, kSourceFile);
        }
        delete mover;
      }
      return 0;
    case WM_MOUSEMOVE:
      // The macros read the coordinates as signed, which matters because captured moves left of or
      // above the window are negative.
      if (mover) EdgeMover(*mover, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      if (!mover) return 1;
      if (mover->editor) {
        // The band is erased before EdgeMoverApply, which replaces the rectangle needed to find
        // it.
        BeginBufferedDraw(mover->editor);
        EraseBand(*mover);
        EndBufferedDraw(mover->editor);
      }
      EdgeMoverApply(*mover);
      if (mover->editor && GetCapture() == mover->editor->GetWorkWindow()) ReleaseCapture();
      // The group closes after the page change is committed, so the change falls inside it.
      // Clearing the flag then keeps kModeDestroy from closing the group a second time.
      StopActionGroup(151, kSourceFile);
      mover->open = false;
      if (mover->editor) {
        mover->editor->DBUpdate(kRedrawAll, nullptr);
        // The status line describes the new page while nothing is selected.
        if (!mover->editor->GetCurrentObject()) mover->editor->ShowLayoutStatus();
      }
      return 1;
    default:
      return 0;
  }
}
