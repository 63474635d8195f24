/*
 * Brackets drawing into a surface's memory DC and copies the used rectangle to a device context.
 * BeginDraw notes the target DC, and EndDraw copies to it before restoring the previous surface.
 * All surfaces share one current-surface pointer and one pair of paint rectangles.
 */
#include "render/RenderSurface.h"

#include <string>

#include "platform/gdi/GdiBitmaps.h"

namespace {

CRenderSurface* g_currentSurface = nullptr;
RECT g_paintRect{0, 0, 0, 0};
RECT g_paintClipRect{0, 0, 0, 0};

}  // namespace

CRenderSurface::CRenderSurface() = default;

CRenderSurface::~CRenderSurface() {
  // Leaves another surface current, but never keeps a pointer to a destroyed one.
  if (g_currentSurface == this) g_currentSurface = nullptr;
}

HDC CRenderSurface::BeginDraw(HDC target, bool makeCurrent) {
  m_Attached = 1;
  m_hTargetDC = target;
  if (makeCurrent) MakeCurrent();
  return m_hMemDC;
}

HDC CRenderSurface::EndDraw(bool blit) {
  if (blit && m_hTargetDC) BlitToTarget();
  RestorePrevious();
  m_Attached = 0;
  return m_hTargetDC;
}

void CRenderSurface::BlitToTarget() {
  if (!m_hTargetDC || !m_hMemDC || !IsAllocated()) return;
  // With a used rectangle at (10, 20), the flag makes the copy read from (10, 20) instead of (0,
  // 0).
  const int sx = m_SourceOffset ? m_UsedRect.left : 0;
  const int sy = m_SourceOffset ? m_UsedRect.top : 0;
  BitBlt(m_hTargetDC, m_UsedRect.left, m_UsedRect.top, m_UsedRect.right - m_UsedRect.left,
         m_UsedRect.bottom - m_UsedRect.top, m_hMemDC, sx, sy, SRCCOPY);
}

void CRenderSurface::BlitTo(HDC dc) {
  if (!dc || !m_hMemDC || !IsAllocated()) return;
  BitBlt(dc, m_UsedRect.left, m_UsedRect.top, m_UsedRect.right - m_UsedRect.left,
         m_UsedRect.bottom - m_UsedRect.top, m_hMemDC, m_UsedRect.left, m_UsedRect.top, SRCCOPY);
}

CRenderSurface* GetCurrentRenderSurface() { return g_currentSurface; }

void SetCurrentRenderSurface(CRenderSurface* surface) { g_currentSurface = surface; }

void SetPaintRects(const RECT& rect) {
  // Resets the clip as well, so call SetPaintClipRect after this, not before.
  g_paintRect = rect;
  g_paintClipRect = rect;
}

void SetPaintClipRect(const RECT& rect) { g_paintClipRect = rect; }

const RECT& GetPaintRect() { return g_paintRect; }

const RECT& GetPaintClipRect() { return g_paintClipRect; }
