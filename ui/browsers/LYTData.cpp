/*
 * Fetches a layout's picture from its snapshot file or from the layout itself and draws it fitted
 * into a cell. A failed load leaves a 1-by-1 picture and loaded_ false, which the draw methods
 * turn into an empty width.
 */
#include "ui/browsers/LYTData.h"

#include <cstddef>
#include <cstdint>

#include "document/LayoutSnapshot.h"
#include "exchange/PackedDib.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/system/GlobalMemory.h"

CLYTData::CLYTData() { picture_.Create(1, 1, 1); }

void CLYTData::Unload() {
  picture_.Create(1, 1, 1);
  loaded_ = false;
}

bool CLYTData::Load() {
  // The layout itself is opened only when the snapshot cannot be read.
  loaded_ = LoadPicture(picture_, path_) || LoadLayoutPicture(picture_, GetSourcePath());
  return loaded_;
}

bool CLYTData::LoadLayoutPicture(CLeadBitmap& picture, const std::string& layoutPath) {
  picture.Create(1, 1, 1);
  HGLOBAL dib = ReadLayoutPreview(layoutPath, true);
  if (!dib) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
  const std::size_t size = GlobalSize(dib);
  // An offset of 0 means that there is no usable bitmap, also when the memory could not be locked.
  const std::size_t bits = bytes ? DibBitsOffset(bytes, size) : 0;
  bool loaded = false;
  if (bits > 0) {
    // The packed bitmap becomes a BMP file in memory: its 14-byte file
    // header in front.
    std::string file(14, '\0');
    const auto put32 = [&file](std::size_t at, std::uint32_t value) {
      // Lowest byte first, as BMP files want it: 0x1234 is stored as 34 12 00 00.
      for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(14 + size));
    // Both offsets count the file header: pixels 40 bytes into the packed bitmap lie at 54 in the
    // file.
    put32(10, static_cast<std::uint32_t>(14 + bits));
    file.append(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    loaded = picture.LoadMemory(file, &error) == LEAD_SUCCESS;
  }
  GlobalUnlock(dib);
  GlobalFree(dib);
  if (!loaded) picture.Create(1, 1, 1);
  return loaded;
}

// A file without a picture shows an empty cell, not its 1-by-1 stand-in
// stretched into a black square.
void CLYTData::Draw(HDC dc, int x, int y) {
  const bool shown = loaded_;
  DrawFitted(picture_, dc, x, y, thumbnailSize_, shown ? picture_.GetWidth() : 0,
             shown ? picture_.GetHeight() : 0, RGB(255, 255, 255));
}

void CLYTData::DrawScaled(HDC dc, int x, int y, int w, int h) {
  DrawFitted(picture_, dc, x, y, w, loaded_ ? w : 0, h, RGB(0, 0, 0));
}
