/*
 * Keeps the installed draw hook as one plain, unowned pointer.
 */
#include "render/DrawHook.h"

namespace {

CDrawHook* g_drawHook = nullptr;

}  // namespace

void SetDrawHook(CDrawHook* hook) { g_drawHook = hook; }

CDrawHook* GetDrawHook() { return g_drawHook; }
