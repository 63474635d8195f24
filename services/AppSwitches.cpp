#include "services/AppSwitches.h"

namespace {

bool g_qdMode = false;
bool g_shuttingDown = false;
bool g_companionMode = false;

}  // namespace

bool IsQDMode() { return g_qdMode; }
void SetQDMode(bool on) { g_qdMode = on; }

bool IsShuttingDown() { return g_shuttingDown; }
void SetShuttingDown(bool on) { g_shuttingDown = on; }

bool GetBitmapCompanionMode() { return g_companionMode; }
void SetBitmapCompanionMode(bool on) { g_companionMode = on; }

const char* GetProductTitle() { return "Lumaform 7"; }
