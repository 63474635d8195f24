/*
 * Keeps the one bar pointer, unowned: replacing it frees nothing.
 */
#include "led/freehand/FreehandLEDBarValues.h"

namespace {

CFreehandLEDBarValues* g_bar = nullptr;

}  // namespace

CFreehandLEDBarValues* GetFreehandLEDBar() { return g_bar; }
void SetFreehandLEDBar(CFreehandLEDBarValues* bar) { g_bar = bar; }
