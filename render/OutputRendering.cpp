#include "render/OutputRendering.h"

#include "render/ScreenDrawingSuspension.h"

bool g_bPrinting = false;
bool g_bRenderingForOutput = false;
bool g_bDirectBitmapPrint = false;

void SetPrintingForOutput(bool on) { g_bPrinting = on; }

bool IsRenderingForOutput() {
  return g_bPrinting || g_bRenderingForOutput || IsScreenDrawingSuspended();
}

bool IsDrawingToScreen() { return !IsRenderingForOutput(); }
