/*
 * Holds the registered tab without owning it; null unregisters it.
 */
#include "led/freehand/FreehandSideTab.h"

namespace {

CFreehandSideTab* g_tab = nullptr;

}  // namespace

CFreehandSideTab* GetFreehandSideTab() { return g_tab; }

void SetFreehandSideTab(CFreehandSideTab* tab) { g_tab = tab; }
