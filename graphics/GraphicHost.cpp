/*
 * Keeps one program-wide host pointer, null until set; replacing it deletes nothing.
 */
#include "graphics/GraphicHost.h"

namespace {
CGraphicHost* g_currentHost = nullptr;
}

CGraphicHost* CGraphicHost::GetCurrent() { return g_currentHost; }

void CGraphicHost::SetCurrent(CGraphicHost* host) { g_currentHost = host; }
