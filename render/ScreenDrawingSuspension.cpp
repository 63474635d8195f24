/*
 * Answers a file-local flag that starts out false.
 */
#include "render/ScreenDrawingSuspension.h"

namespace {

bool g_screenDrawingSuspended = false;

}  // namespace

bool IsScreenDrawingSuspended() { return g_screenDrawingSuspended; }
