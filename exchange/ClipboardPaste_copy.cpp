// A graphic made into the picture blocks the clipboard takes: a bitmap
// graphic's pixels as a packed DIB, any graphic as an enhanced metafile.
#include <cstdint>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/GraphicsMetafile.h"
#include "exchange/PackedDib.h"
#include "graphics/Graphic.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/images/ImageBitmap.h"

namespace {

constexpr int kMetafileResolution = 100;

bool HasTransparentPixel(const ImageBitmap& pixels) {
  for (int y = 0; y < pixels.Height(); ++y)
    for (int x = 0; x < pixels.Width(); ++x)
      if ((pixels.GetPixel(x, y) >> 24) != 0xFF) return true;
  return false;
}

// 0xAARRGGBB laid over white: opaque, each channel mixed by the alpha.
unsigned OverWhite(unsigned argb) {
  const unsigned alpha = argb >> 24;
  unsigned out = 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    const unsigned channel = (argb >> shift) & 0xFF;
    out |= ((channel * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

bool HoldsBitmapPicture(CGraphic& graphic) {
  const CLeadBitmap* bitmap = graphic.GetLeadBitmap();
  return graphic.NeedsTransparency(0) && bitmap && bitmap->HasContent();
}

HGLOBAL BitmapGraphicToDIB(CGraphic& graphic) {
  CLeadBitmap* bitmap = graphic.GetLeadBitmap();
  if (!bitmap) return nullptr;
  // While the raster engine draws, the surface holds the pixels the user
  // sees: a copy of the bitmap with the surface flushed into it goes out,
  // and the graphic's own bitmap keeps its surface.
  CLeadBitmap flushed;
  const CLeadBitmap* source = IsSurfaceMode() ? bitmap->ShownPixels(flushed) : bitmap;
  if (!source) return nullptr;
  const ImageBitmap& pixels = source->Pixels();
  const int depth = pixels.BitsPerPixel();
  // The clipboard's DIB has no alpha: transparent pixels lie on white, as
  // every other picture the program puts there does.
  if (depth == 32 && HasTransparentPixel(pixels)) {
    ImageBitmap onWhite(pixels);
    for (int y = 0; y < onWhite.Height(); ++y)
      for (int x = 0; x < onWhite.Width(); ++x)
        onWhite.SetPixel(x, y, OverWhite(onWhite.GetPixel(x, y)));
    return BitmapToDIB(onWhite, 24);
  }
  return BitmapToDIB(pixels, depth > 0 ? depth : 24);
}

HGLOBAL ClipboardMetafileBlock(CBaseGraphic* graphic) {
  if (!graphic) return nullptr;
  // The clipboard keeps the picture at its true size: framed, not fitted.
  constexpr bool kFit = false;
  constexpr bool kFrame = true;
  RECT device{0, 0, 0, 0};
  HENHMETAFILE metafile = RenderGraphicsToEMF(nullptr, graphic, nullptr, &device,
                                              kMetafileResolution, 0, 1, nullptr, kFit, kFrame);
  if (!metafile) return nullptr;
  const std::vector<std::uint8_t>* bytes = GetEnhMetaFileBytes(metafile);
  HGLOBAL block = bytes ? GlobalBlockOf(std::vector<BYTE>(bytes->begin(), bytes->end())) : nullptr;
  DeleteEnhMetaFile(metafile);
  return block;
}
