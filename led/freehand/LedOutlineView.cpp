/*
 * Holds one flag, off at start; setting it redraws nothing.
 */
#include "led/freehand/LedOutlineView.h"

namespace {

bool g_ledOutlineView = false;

}  // namespace

void SetLedOutlineView(bool on) { g_ledOutlineView = on; }

bool IsLedOutlineView() { return g_ledOutlineView; }
