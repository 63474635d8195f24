// Whether the program renders for output now (printing, or rendering the
// layout into a bitmap, metafile or export file): surfaces then account
// their buffers and raise their creation failures, and the layout editor's
// redraws only show their last picture, since the shared render state
// belongs to the print or export. User-interface thread only.
#pragma once

// Set while a print job renders.
extern bool g_bPrinting;
// Set while the layout renders into a bitmap, metafile or export file.
extern bool g_bRenderingForOutput;
// Set by a print job that prints placed bitmaps straight through the
// imaging layer's print path instead of the blend cache.
extern bool g_bDirectBitmapPrint;

// The printing code sets it for the duration of a print job (g_bPrinting).
void SetPrintingForOutput(bool on);
// Printing, rendering for output, or screen drawing suspended for a render
// into a bitmap.
bool IsRenderingForOutput();
// Drawing to the screen: neither for output (print or export) nor for a
// layout snapshot (a render into a bitmap).
bool IsDrawingToScreen();
