/*
 * Holds one process-wide flag, not a nesting count.
 */
#include "raster/ExportRendering.h"

namespace {

int g_exportRendering = 0;

}  // namespace

void SetExportRendering(int on) { g_exportRendering = on; }

int GetExportRendering() { return g_exportRendering; }
