/*
 * Holds two process-wide flags, false until set and without locking.
 */
#include "app/AppSwitches.h"

namespace {

bool g_qdMode = false;
bool g_shuttingDown = false;

}  // namespace

bool IsQDMode() { return g_qdMode; }
void SetQDMode(bool on) { g_qdMode = on; }

bool IsShuttingDown() { return g_shuttingDown; }
void SetShuttingDown(bool on) { g_shuttingDown = on; }

// MakeProfileName starts the registry branch name with this text, so changing it selects another
// branch.
const char* GetProductTitle() { return "Lumaform 7"; }
