/*
 * Makes small sample pictures of fonts and keeps them in a store that can be written to disk.
 * CacheSnapshot has a font draw itself into a memory DC, then copies the bitmap's header and bits
 * into a record under the bare file name. The DrawFontPreview overloads look up that record and
 * rebuild a bitmap from it, for the caller or for a preview window. List rows of native fonts skip
 * the store and are drawn afresh at the wanted width. SaveSnapshotCache writes the store when it
 * has changed.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "text/TextDef.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/FontPreviewWindow.h"

bool CFontManager::CacheSnapshot(const char* fontName, int size, const char* sampleText) {
  if (!fontName || !*fontName) return false;
  CFontBase* font = GetFont(fontName, true);
  if (!font) return false;
  const std::string file = GetFileNameFromPath(fontName);

  TEXTDEF def;
  std::snprintf(def.FontName, sizeof def.FontName, "%s", file.c_str());
  // Null and empty sample text both fall back to the font's own title.
  const char* text = sampleText && *sampleText ? sampleText : font->Title;
  std::snprintf(def.Text, sizeof def.Text, "%s", text);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  DWORD bytes = 0;
  def.SnapshotDC = dc;
  def.SnapshotSize = size;
  // The font reports the size of the picture's bits through this pointer, and the buffer below is
  // sized from it.
  def.SnapshotByteCount = &bytes;

  HBITMAP bitmap = font->CreateSnapshot(&def);
  bool made = false;
  if (bitmap) {
    FNS record;
    std::snprintf(record.DisplayName, sizeof record.DisplayName, "%s", font->Title);
    std::snprintf(record.FileName, sizeof record.FileName, "%s", file.c_str());
    GetObject(bitmap, sizeof record.Bitmap, &record.Bitmap);
    // A pointer to the bitmap's own bits would dangle once the bitmap is deleted, so the record
    // keeps none.
    record.Bitmap.bmBits = nullptr;
    if (record.HasBits()) {
      std::vector<std::uint8_t> bits(bytes);
      const LONG copied = GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
      // The record's bit array has a fixed size, so a larger picture is cut to kBitsBytes.
      std::memcpy(record.Bits, bits.data(),
                  std::min<std::size_t>(static_cast<std::size_t>(copied), FNS::kBitsBytes));
    }
    snapshots_.Put(record);
    // CreateSnapshot leaves the bitmap selected in the DC. GDI does not delete a selected bitmap,
    // so the previous one goes back first.
    SelectObject(dc, def.SnapshotPrevious);
    DeleteObject(bitmap);
    made = true;
  } else {
    TraceMsg("[@Snapshots] no snapshot of %s", fontName);
  }
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  DeleteDC(dc);
  return made;
}

HBITMAP CFontManager::DrawFontPreview(const char* fileName) const {
  if (!fileName || !*fileName) return nullptr;
  FNS record;
  if (!snapshots_.Find(fileName, record) || !record.HasBits()) return nullptr;
  const BITMAP& b = record.Bitmap;
  if (b.bmWidth <= 0 || b.bmHeight <= 0 || b.bmBitsPixel != 1) return nullptr;
  // CreateBitmap reads rows times height bytes from record.Bits, so stored dimensions that need
  // more than the array holds are refused. The product is taken in 64 bits so that large
  // dimensions cannot wrap round.
  if (static_cast<long long>(MonochromeRowBytes(b.bmWidth)) * b.bmHeight >
      static_cast<long long>(FNS::kBitsBytes))
    return nullptr;
  return CreateBitmap(b.bmWidth, b.bmHeight, 1, 1, record.Bits);
}

HBITMAP CFontManager::DrawFontListPreview(const char* fontPath, int width) {
  if (!fontPath || !*fontPath) return nullptr;
  const std::string file = GetFileNameFromPath(fontPath);
  CFontBase* font = GetFont(fontPath, true);
  if (!font || font->IsTrueType()) {
    // A font without a snapshot yet gets one from its file.
    HBITMAP picture = DrawFontPreview(file.c_str());
    // Null text makes the snapshot show the title. The second lookup reads the record just stored.
    if (!picture && CacheSnapshot(fontPath, 0, nullptr)) picture = DrawFontPreview(file.c_str());
    return picture;
  }
  // The square snapshot of a native font fits its whole title into the
  // snapshot's height in width: a row draws the title as high as a
  // TrueType snapshot's letters.
  TEXTDEF def;
  std::snprintf(def.FontName, sizeof def.FontName, "%s", file.c_str());
  std::snprintf(def.Text, sizeof def.Text, "%s", font->Title);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  def.SnapshotDC = dc;
  HBITMAP picture = static_cast<CKestrovaFont*>(font)->CreatePreview(&def, width);
  // The picture is handed to the caller, who can select it into another DC only after it has left
  // this one.
  if (picture) SelectObject(dc, def.SnapshotPrevious);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  DeleteDC(dc);
  return picture;
}

bool CFontManager::DrawFontPreview(const char* fileName, HWND window) const {
  if (!CFontPreviewWindow::IsPreviewWindow(window)) return false;
  // A font that cannot be drawn leaves the window blank, not showing the
  // font before it.
  HBITMAP picture = DrawFontPreview(fileName);
  // The window takes ownership of the picture here, so afterwards the handle is only compared with
  // null.
  CFontPreviewWindow::SetPicture(window, picture);
  return picture != nullptr;
}

bool CFontManager::SaveSnapshotCache() {
  // Nothing changed, or no file to write to, counts as success.
  if (!snapshots_.IsDirty() || snapshots_.FileName().empty()) return true;
  if (snapshots_.Save()) return true;
  TraceMsg("[@Snapshots] cannot write %s", snapshots_.FileName().c_str());
  return false;
}
