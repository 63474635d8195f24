/*
 * Composes each drag step off screen and copies only the changed area to the window.
 * TakeBackground and then TakeResult fill the buffers during a full paint, and TakeResult also
 * records the view they belong to. QuickRefresh and DrawStep go ahead only while that record
 * matches the editor's present view, because the buffers hold device pixels. Each finished step is
 * written back into the result, so the next step or quick refresh starts from it.
 */
#include "editor/drawing/ToolPreviewBuffers.h"

#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/windows/RectOps.h"

namespace {

constexpr int kStepMargin = 5;

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

bool CToolPreviewBuffers::ViewKey::operator==(const ViewKey& other) const {
  return client.left == other.client.left && client.top == other.client.top &&
         client.right == other.client.right && client.bottom == other.client.bottom &&
         origin.x == other.origin.x && origin.y == other.origin.y && unit.x == other.unit.x &&
         unit.y == other.unit.y;
}

CToolPreviewBuffers::ViewKey CToolPreviewBuffers::KeyOf(CGraphicsEditor* editor) {
  ViewKey key;
  key.client = editor->GetClientRect();
  // Two layout points fix the mapping: a zoom or a scroll moves them.
  key.origin = editor->RealToWindow(FPOINT(0, 0));
  // Catches a zoom that leaves the layout origin in place: at 0.1 pixels per unit this point lies
  // 100 pixels from the origin, at 0.2 it lies 200.
  key.unit = editor->RealToWindow(FPOINT(1000, 1000));
  return key;
}

bool CToolPreviewBuffers::Fits(CGraphicsEditor* editor) const {
  return drawn_ && editor && result_.IsCreated() && background_.IsCreated() &&
         KeyOf(editor) == drawnFor_;
}

bool CToolPreviewBuffers::QuickRefresh(CGraphicsEditor* editor) {
  if (!Fits(editor) || !editor->m_hDC) return false;
  TraceMsg("quick refresh");
  result_.BlitTo(editor->m_hDC, 0, 0);
  ++quickRefreshes_;
  return true;
}

void CToolPreviewBuffers::TakeBackground(CGraphicsEditor* editor) {
  // Cleared before the early returns, so a take that stops halfway leaves no old result that Fits
  // would accept.
  drawn_ = false;
  if (!editor || !editor->m_hDC) return;
  const RECT client = editor->GetClientRect();
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return;
  HDC dc = editor->m_hDC;
  background_.Recreate(width, height, dc);
  result_.Recreate(width, height, dc);
  if (surface_.GetWidth() != width || surface_.GetHeight() != height)
    surface_.CreateNamed(client, 0, "tool preview");
  background_.CopyFromDC(dc, client.left, client.top);
}

void CToolPreviewBuffers::TakeResult(CGraphicsEditor* editor, const RECT& preview) {
  if (!editor || !editor->m_hDC || !background_.IsCreated() || !result_.IsCreated()) return;
  const RECT client = editor->GetClientRect();
  result_.CopyFromDC(editor->m_hDC, client.left, client.top);
  drawnFor_ = KeyOf(editor);
  lastPreview_ = preview;
  drawn_ = true;
}

bool CToolPreviewBuffers::DrawStep(CGraphicsEditor* editor, const RECT& preview,
                                   const std::function<void()>& draw) {
  if (!Fits(editor) || !editor->m_hDC || !surface_.GetMemDC()) return false;
  const RECT client = editor->GetClientRect();
  RECT area = lastPreview_;
  if (Empty(area))
    area = preview;
  else if (!Empty(preview))
    UnionRect(&area, &lastPreview_, &preview);
  InflateRect(&area, kStepMargin, kStepMargin);
  IntersectRect(&area, &area, &client);
  // Stored without the margin, otherwise the area would grow by another 5 pixels with each step.
  lastPreview_ = preview;
  ++steps_;
  // Nothing visible changed, which counts as success: the caller needs no full redraw.
  if (Empty(area)) return true;
  HDC windowDC = editor->m_hDC;
  HDC memory = surface_.BeginDraw(windowDC, true);
  if (!memory) return false;
  // The last result with the background put back over the area, the
  // preview drawn into it there, and only the area shown.
  result_.BlitTo(memory, 0, 0);
  background_.BlitRect(memory, area.left, area.top, area.right, area.bottom);
  // The saved state brackets the clip and whatever draw() selects, so neither carries over into
  // later use of the surface.
  const int saved = SaveDC(memory);
  IntersectClipRect(memory, area.left, area.top, area.right, area.bottom);
  editor->m_hDC = memory;
  try {
    draw();
  } catch (...) {
    // The editor must get its window context back on this path too, or it would go on drawing into
    // memory.
    editor->m_hDC = windowDC;
    RestoreDC(memory, saved);
    surface_.EndDraw(false);
    throw;
  }
  editor->m_hDC = windowDC;
  RestoreDC(memory, saved);
  result_.CopyRectFrom(memory, area.left, area.top, area.right, area.bottom);
  surface_.EndDraw(false);
  result_.BlitRect(windowDC, area.left, area.top, area.right, area.bottom);
  return true;
}

void CToolPreviewBuffers::Free() {
  background_.Destroy();
  result_.Destroy();
  surface_.Free();
  // This alone makes Fits refuse; drawnFor_ may keep its old key.
  drawn_ = false;
  lastPreview_ = RECT{0, 0, 0, 0};
}
