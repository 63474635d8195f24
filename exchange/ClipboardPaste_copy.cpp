// A graphic put on the clipboard as a picture, and a block handed to the
// clipboard in one call.
#include <cstdint>
#include <memory>
#include <vector>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "editor/PartEditor.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/GraphicsMetafile.h"
#include "exchange/PackedDib.h"
#include "graphics/Graphic.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/system/Clipboard.h"

namespace {

constexpr int kBitmapResolution = 200;
constexpr int kMetafileResolution = 100;

}  // namespace

int SetClipboardHandle(HWND window, HGLOBAL block, UINT format) {
  if (!OpenClipboard(window)) {
    if (block) GlobalFree(block);
    return 0;
  }
  EmptyClipboard();
  if (block && !SetClipboardData(format, block)) GlobalFree(block);
  CloseClipboard();
  return 1;
}

bool CopyBitmapGraphic(CGraphic& graphic, bool libraryCopy, bool asDib, HWND window) {
  // The desktop's clipboard carries pictures in one form, which other
  // programs read as PNG or BMP: the library's copy and the screen bitmap
  // both become that packed DIB.
  static_cast<void>(libraryCopy);
  static_cast<void>(asDib);
  CLeadBitmap* bitmap = graphic.GetLeadBitmap();
  if (!bitmap) return false;
  // While the raster engine draws, the surface holds the pixels the user
  // sees: a copy of the bitmap with the surface flushed into it goes out,
  // and the graphic's own bitmap keeps its surface.
  std::unique_ptr<CLeadBitmap> flushed;
  const CLeadBitmap* source = bitmap;
  if (IsSurfaceMode() && bitmap->GetSurface()) {
    flushed = std::make_unique<CLeadBitmap>();
    if (flushed->CopyFrom(*bitmap) != LEAD_SUCCESS) return false;
    flushed->FlushSurface(true);
    source = flushed.get();
  }
  const int depth = source->Pixels().BitsPerPixel();
  HGLOBAL dib = BitmapToDIB(source->Pixels(), depth > 0 ? depth : 24);
  if (!dib) return false;
  return SetClipboardHandle(window, dib, CF_DIB) != 0;
}

bool CopyGraphicAsBitmap(CPartEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return false;
  // A bitmap graphic goes out as its own pixels.
  if (part->NeedsTransparency(0) && part->GetLeadBitmap() && part->GetLeadBitmap()->HasContent())
    return CopyBitmapGraphic(*part, false, false, editor.GetWorkWindow());
  // Through the metafile route at 200 pixels per inch, on white.
  HGLOBAL dib = part->RenderToDIBViaMetafile(kBitmapResolution, 0, nullptr, nullptr, 1);
  if (!dib) return false;
  return SetClipboardHandle(editor.GetWorkWindow(), dib, CF_DIB) != 0;
}

bool CopyGraphicAsMetafile(CPartEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return false;
  RECT device{0, 0, 0, 0};
  HENHMETAFILE metafile = RenderGraphicsToEMF(nullptr, part, nullptr, &device, kMetafileResolution,
                                              0, 1, nullptr, false, true);
  if (!metafile) return false;
  const std::vector<std::uint8_t>* bytes = GetEnhMetaFileBytes(metafile);
  HGLOBAL block = bytes ? GlobalBlockOf(std::vector<BYTE>(bytes->begin(), bytes->end())) : nullptr;
  DeleteEnhMetaFile(metafile);
  if (!block) return false;
  return SetClipboardHandle(editor.GetWorkWindow(), block, CF_ENHMETAFILE) != 0;
}
