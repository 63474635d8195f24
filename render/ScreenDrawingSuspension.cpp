#include "render/ScreenDrawingSuspension.h"

namespace {

bool g_screenDrawingSuspended = false;

}  // namespace

void SetScreenDrawingSuspended(bool suspended) { g_screenDrawingSuspended = suspended; }

bool IsScreenDrawingSuspended() { return g_screenDrawingSuspended; }
