/*
 * Draws a text definition into a new one-bit bitmap. The Kestrova entry points check the
 * definition and its device context, settle the size and share DrawPicture, which builds the text
 * in a temporary window; the TrueType version hands its text to DrawSnapshot instead. DrawPicture
 * returns its bitmap still selected in SnapshotDC and leaves the displaced one in
 * SnapshotPrevious, so that the caller can select it back.
 */
#include <algorithm>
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
  // The width goes up to the next multiple of 16, and by a full 16 when the size already is one:
  // 50 gives 64, and so does 48.
  return DrawPicture(definition, size + (16 - size % 16), size, false);
}

HBITMAP CKestrovaFont::CreatePreview(TEXTDEF* definition, int width) {
  if (!definition || !definition->SnapshotDC || width <= 0) return nullptr;
  const int size = definition->SnapshotSize > 0 ? definition->SnapshotSize : kDefaultSnapshotSize;
  return DrawPicture(definition, width, size, true);
}

HBITMAP CKestrovaFont::DrawPicture(TEXTDEF* definition, int width, int height, bool byHeight) {
  // The text is built in a temporary editor window of its own.
  CSnapshotWindow window;
  // Declared after the window so that it is destroyed first, since its Editor points at the
  // window.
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
  FRECT shown = text.GetRotatedBounds();
  if (byHeight) {
    // The text's height fills the bitmap less a margin above and below,
    // from a small margin at the left; what is longer is cut at the right.
    const int margin = std::max(1, height / 8);
    // Text units per pixel: at height 50 the margin is 6, so the text's height spans 38 rows. The
    // floor keeps a text without height from giving a unit of zero.
    const float unit = std::max(shown.Height(), 1e-3f) / static_cast<float>(height - 2 * margin);
    const float left = shown.left - 2 * unit, bottom = shown.bottom - margin * unit;
    shown.InitLBRT(left, bottom, left + unit * static_cast<float>(width),
                   bottom + unit * static_cast<float>(height));
  }
  window.Show(dc, shown, width, height);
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
