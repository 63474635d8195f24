#include "render/OutputRendering.h"

#include "render/ScreenDrawingSuspension.h"

namespace {

bool g_printing = false;

}  // namespace

void SetPrintingForOutput(bool on) { g_printing = on; }

bool IsRenderingForOutput() { return g_printing || IsScreenDrawingSuspended(); }
