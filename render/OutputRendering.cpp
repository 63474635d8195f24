/*
 * Keeps the flags that tell output rendering from screen drawing, with the functions and the scope
 * that set, combine and restore them.
 */
#include "render/OutputRendering.h"

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "render/ScreenDrawingSuspension.h"

bool g_bPrinting = false;
bool g_bRenderingForOutput = false;
bool g_bDirectBitmapPrint = false;
bool g_bRenderingBitmap = false;

void SetPrintingForOutput(bool on) { g_bPrinting = on; }

bool IsRenderingForOutput() {
  return g_bPrinting || g_bRenderingForOutput || IsScreenDrawingSuspended();
}

bool IsDrawingToScreen() { return !IsRenderingForOutput(); }

// Does nothing without a current editor. The null position starts the walk, and GetNextGraphic
// moves it on until it answers null.
void ResetRenderCaches() {
  CEditorLink* link = CEditorLink::GetCurrent();
  if (!link) return;
  void* position = nullptr;
  while (CGraphic* g = link->GetNextGraphic(position)) {
    if (g->Blender) g->Blender->DeleteCache(nullptr);
    g->FreeGraphicRasterCache();
  }
}

// The old values are saved in the initialiser list, before the body changes either flag. Nested
// scopes must end in reverse order for the outer values to come back.
COffscreenRenderScope::COffscreenRenderScope(bool exportOnlyIfOff)
    : export_(g_bRenderingForOutput),
      bitmap_(g_bRenderingBitmap),
      touchedExport_(!(exportOnlyIfOff && g_bRenderingForOutput)) {
  if (touchedExport_) g_bRenderingForOutput = true;
  g_bRenderingBitmap = true;
}

COffscreenRenderScope::~COffscreenRenderScope() {
  // Cleared after the rendering; a rendering nested in another gives the
  // outer one its flags back.
  if (touchedExport_) g_bRenderingForOutput = export_;
  g_bRenderingBitmap = bitmap_;
}
