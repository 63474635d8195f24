#include <cstring>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "render/DrawRequest.h"
#include "render/DrawingEngineSelection.h"
#include "render/StandardDrawingEngine.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/SnapshotWindow.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

constexpr int kDefaultSnapshotSize = 50;

}  // namespace

HBITMAP CKestrovaFont::CreateSnapshot(TEXTDEF* definition) {
  if (!definition || !definition->SnapshotDC) return nullptr;
  const int size = definition->SnapshotSize > 0 ? definition->SnapshotSize : kDefaultSnapshotSize;
  const int width = size + (16 - size % 16);
  const int height = size;

  // The text is built in a temporary editor window of its own.
  CSnapshotWindow window;
  CGraphic text;
  TEXTDEF def = *definition;
  if (CTextEngine::Instance().CreateText(&text, def, &window, 1) == 0) return nullptr;
  text.Editor = &window;
  text.FillColor.SetFromCOLORREF(RGB(0, 0, 0), true);

  HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
  if (!bitmap) return nullptr;
  HDC dc = definition->SnapshotDC;
  definition->SnapshotPrevious = static_cast<HBITMAP>(SelectObject(dc, bitmap));
  if (definition->SnapshotByteCount)
    *definition->SnapshotByteCount = static_cast<DWORD>(MonochromeRowBytes(width) * height);
  PatBlt(dc, 0, 0, width, height, WHITENESS);

  text.CalcBoundsFromVectors();
  text.Type |= EO_REGEN;
  window.Show(dc, text.GetRotatedBounds(), width, height);
  DRAWREQUEST request;
  GetStandardDrawingEngine()->DrawGraphic(&text, dc, request, 0);
  return bitmap;
}

HBITMAP CTrueTypeFont::CreateSnapshot(TEXTDEF* definition) {
  if (!definition || !definition->SnapshotDC) return nullptr;
  const int size = definition->SnapshotSize > 0 ? definition->SnapshotSize : kDefaultSnapshotSize;
  return DrawSnapshot(definition->Text, definition->SnapshotDC, size, definition->SnapshotByteCount,
                      &definition->SnapshotPrevious);
}
