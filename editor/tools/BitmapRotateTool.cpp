/*
 * Turns mouse presses, moves and releases into a reference line, then rotates the bitmap so that
 * this line stands level or upright. Messages come in through RotateToolProc, which hands them to
 * the template code shared with the crop tool. The line lives in a_ and b_, and equal ends mean
 * that there is none; dragged_ points at the end being dragged or is null. The line is drawn by
 * inverting pixels, so a drag draws it once more at the old place before it moves an end.
 */
#include "editor/tools/BitmapRotateTool.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "editor/tools/BitmapToolProc.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "raster/OVBitmapReplaceAction.h"
#include "services/resources/ResourceCursors.h"
#include "ui/propbars/bitmap/BitmapPropBar.h"

namespace {

constexpr unsigned kCursorRotate = 31015;
constexpr int kHandleSize = 10;
constexpr double kDegreesPerRadian = 57.29577950560105;

// The casts to short keep the sign: while the mouse is captured a point can lie left of or above
// the window, and -5 would otherwise be read as 65531.
FPOINT RealPoint(CPartEditor* editor, LPARAM lParam) {
  return editor->WindowToReal(static_cast<short>(LOWORD(lParam)),
                              static_cast<short>(HIWORD(lParam)));
}

}  // namespace

void CBitmapRotateTool::Start(CPartEditor* editor) {
  parts_ = editor;
  dragged_ = nullptr;
  m_hCursor = LoadResCursor(kCursorRotate);
  m_Type = kRotateBitmapToolType;
  m_ToolId = static_cast<int>(kCmdRotateBitmapTool);
  SetGraphic(editor ? editor->GetCurPart() : nullptr);
  if (CBitmapPropBar* bar = GetBitmapPropBar()) bar->SetToolMode(BMPBAR_ROTATE, true);
  // Equal ends make HasLine false, so the first press starts a new line.
  a_ = b_ = FPOINT(0, 0);
  ShowHint(7825);
}

double CBitmapRotateTool::ReferenceAngle(FPOINT a, FPOINT b) {
  // An upright line would divide by zero, so it gets a very steep slope and takes the second
  // branch, as does a slope of exactly 1. From (0, 0) to (100, -5) the slope is -0.05 and the
  // direction about 357.1 degrees; Rotate negates that and adds 360, a turn of about 2.9.
  const double slope = b.x == a.x ? 10000000.0 : (b.y - a.y) / static_cast<double>(b.x - a.x);
  if (std::fabs(slope) < 1) {
    if (b.x < a.x) std::swap(a, b);
    return a.AngleTo(b) * kDegreesPerRadian;
  }
  if (b.y > a.y) std::swap(a, b);
  return AddAngles(a.AngleTo(b), 1.570796327) * kDegreesPerRadian;
}

LRESULT CBitmapRotateTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (!parts_) return 1;
  const FPOINT p = RealPoint(parts_, lParam);
  if (HasLine()) {
    const double toA = std::hypot(p.x - a_.x, p.y - a_.y);
    const double toB = std::hypot(p.x - b_.x, p.y - b_.y);
    // An existing line is adjusted by its nearer end; at equal distances b_ is taken.
    dragged_ = toA < toB ? &a_ : &b_;
  } else {
    a_ = b_ = p;
    dragged_ = &b_;
  }
  if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  return 1;
}

LRESULT CBitmapRotateTool::OnMouseMove(WPARAM, LPARAM lParam) {
  if (m_hCursor) SetCursor(m_hCursor);
  ShowHint(7825);
  if (!dragged_ || !parts_ || !m_pPart) return 1;
  if (HasLine()) DrawLine();
  FPOINT p = RealPoint(parts_, lParam);
  const FPOINT bl = m_pPart->GetBottomLeft();
  const FPOINT br = m_pPart->GetBottomRight();
  const FPOINT tl = m_pPart->GetTopLeft();
  // std::clamp needs a low bound that is not above the high one, so min and max sort the corner
  // coordinates first, whichever way the corners lie.
  p.x = std::clamp(p.x, std::min(bl.x, br.x), std::max(bl.x, br.x));
  p.y = std::clamp(p.y, std::min(bl.y, tl.y), std::max(bl.y, tl.y));
  *dragged_ = p;
  DrawLine();
  return 1;
}

LRESULT CBitmapRotateTool::OnLButtonUp(WPARAM, LPARAM) {
  dragged_ = nullptr;
  ReleaseCapture();
  return 1;
}

LRESULT CBitmapRotateTool::OnLButtonDblClk(WPARAM, LPARAM) {
  Rotate();
  return 0;
}

void CBitmapRotateTool::DrawLine() {
  if (!HasLine() || !parts_) return;
  parts_->DrawLineROP(a_, b_, R2_NOTXORPEN);
  DrawHandles();
}

void CBitmapRotateTool::DrawHandles() {
  if (!m_pPart || !HasLine() || !parts_) return;
  parts_->PatBltSquare(a_, kHandleSize, DSTINVERT, true);
  parts_->PatBltSquare(b_, kHandleSize, DSTINVERT, true);
}

void CBitmapRotateTool::Cancel() {
  if (m_pPart && m_pPart->Blender) m_pPart->Blender->InvalidateAndUpdate();
  EndTool();
}

int CBitmapRotateTool::Process(UINT flags) {
  if (flags & 4)
    Cancel();
  else
    Rotate();
  return 0;
}

void CBitmapRotateTool::Rotate() {
  CGraphic* g = m_pPart;
  if (!g || !g->Blender || !g->Blender->GetLeadBitmap() || !HasLine()) {
    EndTool();
    return;
  }
  // Takes the line off the screen while a_ and b_ still hold the place where it was drawn.
  DrawLine();
  CActionGroupScope group("Bitmap Rotate", __LINE__, __FILE__);
  g->Blender->InvalidateAndUpdate();
  const double angle = ReferenceAngle(a_, b_);
  TraceMsg("Rotating image by %f degrees", angle);
  // The image turns back by the line's angle, the shorter way round.
  double turn = -angle;
  if (turn <= -180) turn += 360;
  // Size and centre are read before the turn, because the turned image has other pixel dimensions
  // and the new size is worked out from the old one.
  const float w = g->GetWidth();
  const float h = g->GetHeight();
  const FPOINT centre = g->GetCenter(true);
  {
    CBusyScope busy;
    if (g->HasBitmapSurface()) {
      // The engine's rotation: its own undo step keeps both bitmaps.
      RotateBitmapGraphic(*g, turn / kDegreesPerRadian);
      g->Flags3 |= PF3_DONTREIMPORT;
    } else {
      auto* action = new COVDeepAction("Rotate Bitmap", g, false, 0, __LINE__, __FILE__);
      CImageProcessor* processor = GetImageProcessor();
      const int iw0 = processor->GetImageWidth(g);
      const int ih0 = processor->GetImageHeight(g);
      g->RotateImage(static_cast<float>(turn), false);
      const int iw1 = processor->GetImageWidth(g);
      const int ih1 = processor->GetImageHeight(g);
      // Keeps the layout size of one pixel: a width of 4 over 800 pixels becomes 4.4 when the
      // turned image is 880 pixels wide. The centre is put back after the resize.
      if (iw0 > 0 && ih0 > 0) g->SetSize(iw1 * w / iw0, ih1 * h / ih0);
      g->MoveCenterTo(centre, true);
      g->Flags3 |= PF3_DONTREIMPORT;
      g->Blender->InvalidateAndUpdate();
      action->Commit();
    }
  }
  group.Stop(__LINE__, __FILE__);
  a_ = b_ = FPOINT(0, 0);
  if (parts_)
    if (HWND work = parts_->GetWorkWindow()) SetFocus(work);
  EndTool();
}

LRESULT CBitmapRotateTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return BitmapToolWindowProc(*this, message, wParam, lParam);
}

LRESULT RotateToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  return BitmapToolProc<CBitmapRotateTool>(tool, editor, message, wParam, lParam, BMPBAR_ROTATE);
}
