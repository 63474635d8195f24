/*
 * Holds one process-wide flag, off at start, without any locking.
 */
#include "raster/renderers/NonZeroFillMode.h"

namespace {
bool g_nonZeroFill = false;
}  // namespace

void SetNonZeroFillMode(bool on) { g_nonZeroFill = on; }
bool IsNonZeroFillMode() { return g_nonZeroFill; }
