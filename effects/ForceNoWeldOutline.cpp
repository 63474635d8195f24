/*
 * Keeps one process-wide flag in a file-local variable, off at start, and traces each setting.
 */
#include "effects/ForceNoWeldOutline.h"

#include "core/logs/Trace.h"

namespace {
bool g_forceNoWeld = false;
}  // namespace

void SetForceNoWeldOutline(bool on) {
  g_forceNoWeld = on;
  TraceMsg("Globals.ForceNoWeldOutline %d", on ? 1 : 0);
}

bool IsForceNoWeldOutline() { return g_forceNoWeld; }
