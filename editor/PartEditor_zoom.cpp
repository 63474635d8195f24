// CPartEditor: the view operations: zooming to graphics, to the current
// object or back to an earlier view, fitting the page to the graphics
// (which moves every object so that the page starts at the origin), the
// zoom test of a new view and the hand pan's step.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "editor/page/LayoutChangeAction.h"
#include "exchange/SystemVersion.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawingEngineSelection.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr unsigned kStrCannotZoomIn = 7306;

bool IsZeroRect(const FRECT& r) {
  return r.left == 0 && r.right == 0 && r.top == 0 && r.bottom == 0;
}

}  // namespace

bool CPartEditor::ViewEnclosesGraphic(CBaseGraphic* graphic, float percent) const {
  if (!graphic) return true;
  const FRECT b = graphic->GetRotatedBounds();
  const float grow = (b.top - b.bottom) * percent / 100.0f;
  const FRECT& w = GetWorld();
  const bool encloses = b.left - grow > w.left && b.right + grow < w.right &&
                        b.bottom - grow > w.bottom && b.top + grow < w.top;
  TraceMsg("Encloses %d", encloses ? 1 : 0);
  return encloses;
}

void CPartEditor::ZoomToGraphic(CBaseGraphic* graphic, float border, bool redraw) {
  CBaseGraphic* target = graphic ? graphic : GetCurrentObject();
  if (!target) return;
  const FRECT noted = m_View;
  FRECT b = target->GetRotatedBounds();
  if (border == 0) {
    const float grow = std::min(b.right - b.left, b.top - b.bottom) / 20.0f;
    b.left -= grow;
    b.right += grow;
    b.bottom -= grow;
    b.top += grow;
  }
  const FRECT& world = GetWorld();
  FRECT view = world;
  view.left = std::min(view.left, b.left);
  view.right = std::max(view.right, b.right);
  view.bottom = std::min(view.bottom, b.bottom);
  view.top = std::max(view.top, b.top);
  if (border != 0) {
    TraceMsg("PercentBorder: %f", border);
    const bool none = noted.left == 0 && noted.right == 0 && noted.top == 0 && noted.bottom == 0;
    const float h = view.top - view.bottom;
    const float w = view.right - view.left;
    auto moved = [none](float now, float before) { return none ? now != 0 : now != before; };
    if (moved(view.top, noted.top)) view.top += border * h;
    if (moved(view.bottom, noted.bottom)) view.bottom -= border * h;
    if (moved(view.left, noted.left)) view.left -= border * w;
    if (moved(view.right, noted.right)) view.right += border * w;
  }
  if (view == world) return;
  // SetView keeps the old view in the zoom history and tells the zoom
  // listeners; the shown part follows.
  SetView(view);
  TakeWorldFromView();
  if (redraw) DBUpdate(kRedrawAll, nullptr);
}

// ---- Zooming.

void CPartEditor::ZoomClick(WPARAM keys) {
  if (keys & MK_CONTROL) {
    if (IsPageFixed()) {
      m_View = GetGraphicsExtent(false, 0.01f);
    } else {
      m_View = FRECT();
    }
    m_ZoomHistory.Clear();
  } else if (keys & MK_SHIFT) {
    ZoomToCurrent();
    return;
  } else if (GetKeyState(VK_MENU) & 0x8000) {
    const float right = m_View.right != 0 ? m_View.right : m_PageWidth;
    const float top = m_View.right != 0 ? m_View.top : m_PageHeight;
    const float d = right / 20;
    m_View.InitLBRT(m_View.left - d, m_View.bottom - d, right + d, top + d);
  } else if (!m_ZoomHistory.Pop(m_View)) {
    // No earlier view: every graphic with the gap, set directly (a second
    // such click shows the same view).
    const float gap = Globals.ExtraGapPct / 100;
    const bool fixed = IsPageFixed();
    FRECT extent = GetGraphicsExtent(true, fixed ? 0 : gap);
    extent.InflateByWidth(fixed ? gap : 0.05f);
    m_View = extent;
  }
  TakeWorldFromView();
  UpdateMapping();
  NotifyZoom();
  DBUpdate(kRedrawAll, nullptr);
}

void CPartEditor::ZoomToCurrent() {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) return;
  FRECT b = current->GetRotatedBounds();
  const float grow = std::min(b.Width(), b.Height()) / 20;
  b.Inflate(grow, grow);
  // A line without height (or width) would give the mapping no area.
  if (!CheckZoomFits(b)) return;
  m_ZoomBox = b;
  m_View = b;
  TakeWorldFromView();
  UpdateMapping();
  NotifyZoom();
  DBUpdate(kRedrawAll, nullptr);
}

namespace {

// A graphic whose host shows no window has no effect rectangle: its
// rotated bounds on this editor's mapping stand in for it.
FRECT DeviceRectToLayout(CPartEditor& editor, CBaseGraphic* graphic, RECT r) {
  if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
    r = editor.RealToWindowRect(graphic->GetRotatedBounds());
  return editor.WindowToRealRect(r);
}

}  // namespace

FRECT CPartEditor::GetGraphicDeviceRect(CBaseGraphic* graphic) {
  if (!graphic) return FRECT();
  RECT r;
  graphic->GetEffectDeviceRect(r, 0);
  return DeviceRectToLayout(*this, graphic, r);
}

FRECT CPartEditor::GetGraphicDeviceRectFull(CBaseGraphic* graphic) {
  if (!graphic) return FRECT();
  RECT r;
  graphic->GetEffectDeviceRectAll(r, 0x264);
  return DeviceRectToLayout(*this, graphic, r);
}

bool CPartEditor::ZoomToGraphics(bool fitPage, float margin, bool outlineEach) {
  const float width = m_PageWidth;
  const float height = m_PageHeight;
  FRECT all;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    const FRECT r = GetGraphicDeviceRect(g);
    if (outlineEach) FrameRect(r, true, CLR_INVALID, 0, false, 1);
    all.Union(r);
  }
  m_ZoomBox = FRECT();
  if (IsZeroRect(all)) return false;
  all.Inflate(all.Width() * margin, all.Height() * margin);
  if (fitPage) {
    FitPageToRect(all);
  } else {
    m_ZoomHistory.Clear();
    m_ZoomHistory.Push(m_View);
    m_View = all;
  }
  TakeWorldFromView();
  UpdateMapping();
  NotifyZoom();
  UpdateClipGroupFlag();
  return width != m_PageWidth || height != m_PageHeight;
}

void CPartEditor::ZoomAllCmd() { ZoomAll(0.03f); }

void CPartEditor::ZoomAll(float margin) {
  ZoomToGraphics(false, margin, false);
  RecalcLayout(true, true);
  DBUpdate(kRedrawAll, nullptr);
}

void CPartEditor::FitPageToRect(const FRECT& rect) {
  m_PageWidth = rect.Width();
  m_PageHeight = rect.Height();
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) g->FlagRegen(0, 0, 0, 0);
  position = nullptr;
  while (CGroup* g = GetNextGroup(position)) g->FlagRegen(0, 0, 0, 0);
  MoveAllBy(-rect.left, -rect.bottom);
  m_ZoomHistory.Clear();
}

FRECT CPartEditor::MeasureZoomAllRect(float margin, bool useEffectRects) {
  FRECT all;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    all.Union(useEffectRects ? GetGraphicDeviceRect(g) : GetGraphicDeviceRectFull(g));
  all.Inflate(all.Width() * margin, all.Height() * margin);
  return all;
}

FPOINT CPartEditor::CalcZoomAllRect(FPOINT* pageSize, float margin, bool useEffectRects,
                                    bool withUndo) {
  FRECT all = MeasureZoomAllRect(margin, useEffectRects);
  // The rectangles hold margins counted in pixels (the selection margin,
  // strokes, effects), which the zoom of the page before the fit turns
  // into layout units: a small drawing on a large page would get a page
  // many times its size. So they are measured again with the view showing
  // the rectangle found, until its size settles; each pass shrinks the
  // pixel margins' share by the margins over the view's size, so a view
  // not much wider than the margins of both sides could not settle.
  constexpr int kZoomAllPasses = 6;
  constexpr DWORD kSettlingViewPixels = 100;
  const bool settles = m_DevWidth > kSettlingViewPixels && m_DevHeight > kSettlingViewPixels;
  for (int pass = 0; pass < kZoomAllPasses && settles; ++pass) {
    if (IsZeroRect(all) || !(all.Width() > 0) || !(all.Height() > 0)) break;
    m_View = all;
    TakeWorldFromView();
    UpdateMapping();
    const FRECT again = MeasureZoomAllRect(margin, useEffectRects);
    const float settled = 1e-4f * std::max(all.Width(), all.Height());
    const bool same = std::fabs(again.Width() - all.Width()) <= settled &&
                      std::fabs(again.Height() - all.Height()) <= settled;
    all = again;
    if (same) break;
  }
  m_View = FRECT();
  const FPOINT size(all.Width(), all.Height());
  if (!IsZeroRect(all) && size.x > 0 && size.y > 0) {
    if (withUndo) {
      auto* action = new CLayoutChangeAction("Zoom All", all.left, all.bottom, this);
      m_PageWidth = size.x;
      m_PageHeight = size.y;
      action->Commit();
    } else {
      MoveAllBy(-all.left, -all.bottom);
      m_PageWidth = size.x;
      m_PageHeight = size.y;
    }
  }
  m_View = FRECT();
  TakeWorldFromView();
  UpdateMapping();
  NotifyZoom();
  UpdateClipGroupFlag();
  const FPOINT answer(m_PageWidth, m_PageHeight);
  if (pageSize) *pageSize = answer;
  return answer;
}

FRECT CPartEditor::GetObjectsDeviceRect(const FRECT& world) {
  FRECT out = world;
  const RECT asked = RealToWindowRect(world);
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    const FRECT b = g->GetRotatedBounds();
    const RECT r = RealToWindowRect(b);
    if (r.left <= asked.right && r.right >= asked.left && r.top <= asked.bottom &&
        r.bottom >= asked.top)
      out.Union(b);
  }
  return out;
}

bool CPartEditor::CheckZoomFits(const FRECT& world) {
  auto refuse = [] {
    AppMessageBeep(MB_OK);
    SetInfoBarText(GetResString(kStrCannotZoomIn), CLR_INVALID, 0);
    return false;
  };
  const double width = world.Width();
  const double height = world.Height();
  if (!(width > 0) || !(height > 0)) return refuse();
  const double clientWidth = m_DevWidth > 0 ? m_DevWidth : 1;
  const double clientHeight = m_DevHeight > 0 ? m_DevHeight : 1;
  // The mapping keeps pixels in 32 bits: a layout unit larger than that
  // range, or a view too small for a float to tell its edges apart, would
  // overflow it.
  constexpr double kRange = std::numeric_limits<std::int32_t>::max();
  if (clientWidth / width > kRange || clientHeight / height > kRange) return refuse();
  if (world.left + static_cast<float>(width) == world.left) return refuse();
  if (IsNTPlatform() || !(GetViewFlags() & kViewShowColors)) return true;
  // The old family of systems drew with 16-bit device coordinates.
  const FRECT objects = GetObjectsDeviceRect(world);
  const double left = clientWidth * (objects.left - world.left) / width;
  const double right = clientWidth * (objects.right - world.left) / width;
  const double upper =
      std::trunc(clientHeight - clientHeight * (objects.top - world.bottom) / height);
  const double lower =
      std::trunc(clientHeight - clientHeight * (objects.bottom - world.bottom) / height);
  if (left < -32768 || right > 32767 || upper < -32768 || lower > 32767) return refuse();
  return true;
}

// ---- The hand pan's step.

void CPartEditor::HandPanStep(const POINT& last, const POINT& now) {
  // A mapping without device area has nothing to pan.
  if (m_DevWidth == 0 || m_DevHeight == 0) return;
  const int dx = last.x - now.x;
  const int dy = last.y - now.y;
  const float lx = WindowToRealLength(static_cast<float>(std::abs(dx)));
  const float ly = WindowToRealLength(static_cast<float>(std::abs(dy)));
  FRECT view;
  GetWorld(&view);
  const float mx = dx < 0 ? -lx : lx;
  // Layout y points up, window y down.
  const float my = dy < 0 ? ly : -ly;
  view.left += mx;
  view.right += mx;
  view.top += my;
  view.bottom += my;
  m_View = view;
  TakeWorldFromView();
  UpdateMapping();
  UpdateScrollBars(true);
  if (HWND ruler = GetVerticalRulerHwnd()) InvalidateRect(ruler, nullptr, TRUE);
  if (HWND ruler = GetHorizontalRulerHwnd()) InvalidateRect(ruler, nullptr, TRUE);
  // The device rectangle is fitted into the host window; an editor without
  // one keeps the rectangle its owner set.
  if (GetEditorHwnd()) RecalcView();
  NotifyZoom();
  RepaintViewAtOnce();
}

void CPartEditor::RepaintViewAtOnce() {
  HWND window = GetWorkWindow();
  if (!window) return;
  RECT client{0, 0, 0, 0};
  ::GetClientRect(window, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  CDIBRenderSurface surface;
  if (!surface.Create(client.right, client.bottom, 0, "handpan")) return;
  HDC keep = m_hDC;
  m_hDC = surface.GetMemDC();
  PaintBackground(client, true);
  PaintWorkWnd(window, &client);
  m_hDC = keep;
  if (HDC target = GetDC(window)) {
    BitBlt(target, 0, 0, client.right, client.bottom, surface.GetMemDC(), 0, 0, SRCCOPY);
    ReleaseDC(window, target);
  }
}
