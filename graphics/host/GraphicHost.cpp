/*
 * Keeps the current host pointer and provides host defaults that rely on the mapping window and
 * the current editor.
 */
#include "graphics/host/GraphicHost.h"

#include "geometry/device/RealWnd.h"
#include "graphics/host/EditorLink.h"
#include "platform/windows/WindowPaint.h"

namespace {
CGraphicHost* g_currentHost = nullptr;
}

CGraphicHost* CGraphicHost::GetCurrent() { return g_currentHost; }

void CGraphicHost::SetCurrent(CGraphicHost* host) { g_currentHost = host; }

void CGraphicHost::InvalidateDeviceRect(const RECT& rect, bool erase) {
  const CRealWnd* window = GetMappingWindow();
  // Only marks the area for a later paint; without a mapped window the request is dropped.
  if (window && window->GetWindow()) InvalidateRect(window->GetWindow(), &rect, erase);
}

WORD CGraphicHost::DefaultViewFlags() {
  if (const CEditorLink* editor = CEditorLink::GetCurrent()) return editor->GetViewFlags();
  return kViewShowColors | kViewShowStrokes;
}
