// The short-lived buffered drawing of modes and tools: between
// BeginBufferedDraw and EndBufferedDraw the editor draws its reversible
// feedback into an off-screen copy of its window, shown at once when the
// bracket ends, so that the window never shows a half-drawn step.
// Brackets do not nest. User-interface thread only.
#pragma once

class CGraphicsEditor;

// Copies the editor's window picture into the back buffer and makes the
// buffer the editor's device context, keeping its raster operation.
void BeginBufferedDraw(CGraphicsEditor* editor);
// Copies the buffer back to the window and gives the editor its device
// context back, with the raster operation restored.
void EndBufferedDraw(CGraphicsEditor* editor);
