/*
 * Turns a picture stored in a layout file into a packed DIB in a global block. Both readers start
 * at the file's current position, so the caller seeks first, and both check the claimed size
 * against kMaxPreviewBytes and the bytes left before they allocate. The BMP path copies the stored
 * bytes unchanged, while the JPEG path decodes them and builds a new 24-bit DIB.
 */
#include "document/LayoutPreview.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "exchange/PackedDib.h"
#include "platform/gdi/images/ImageBitmap.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBmSignature = 19778;  // "BM"

// A packed 24-bit bottom-up DIB of the pixels; null when it cannot be made
// or would be larger than a preview may be.
HGLOBAL PackedDib24(const ImageBitmap& pixels) {
  const int width = pixels.Width(), height = pixels.Height();
  if (width <= 0 || height <= 0) return nullptr;
  // Rows are padded to 4 bytes: a width of 5 needs 15 bytes and takes 16. Dividing the limit by
  // the height below keeps the size check free of overflow.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  if (stride > kMaxPreviewBytes / static_cast<std::size_t>(height)) return nullptr;
  return BitmapToDIB(pixels, 24);
}

}  // namespace

HGLOBAL ReadBmpPreview(CBinFile& file, int) {
  std::uint8_t header[kFileHeaderSize];
  if (file.Read(header, sizeof header) != sizeof header ||
      (header[0] | (header[1] << 8)) != kBmSignature) {
    TraceMsg("ReadBmpPreview: no bitmap header");
    return nullptr;
  }
  const std::uint32_t fileSize =
      static_cast<std::uint32_t>(header[2]) | (static_cast<std::uint32_t>(header[3]) << 8) |
      (static_cast<std::uint32_t>(header[4]) << 16) | (static_cast<std::uint32_t>(header[5]) << 24);
  // The bitmap must hold at least its information header, and no more
  // than the file has left.
  if (fileSize < kFileHeaderSize + kInfoHeaderSize ||
      fileSize - kFileHeaderSize > kMaxPreviewBytes ||
      static_cast<std::int64_t>(fileSize - kFileHeaderSize) > file.Remaining()) {
    TraceMsg("ReadBmpPreview: the bitmap of %u bytes does not fit the file", fileSize);
    return nullptr;
  }
  // The 14-byte file header is dropped, since a packed DIB starts at the information header.
  const std::size_t size = fileSize - kFileHeaderSize;
  HGLOBAL block = GlobalAlloc(GHND, size);
  if (!block) return nullptr;
  void* bytes = GlobalLock(block);
  const std::size_t got = file.Read(bytes, size);
  GlobalUnlock(block);
  // After a short read the block is freed here; otherwise it passes to the caller.
  if (got != size) {
    TraceMsg("ReadBmpPreview: cut short after %zu of %zu bytes", got, size);
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

HGLOBAL ReadJpegPreview(CBinFile& file, int, std::size_t byteCount) {
  // Zero is refused too: DetectLayoutSnapshot reports it when the JPEG's size could not be read.
  if (byteCount == 0 || byteCount > kMaxPreviewBytes ||
      static_cast<std::int64_t>(byteCount) > file.Remaining()) {
    TraceMsg("ReadJpegPreview: %zu bytes do not fit the file", byteCount);
    return nullptr;
  }
  std::string bytes(byteCount, '\0');
  if (file.Read(bytes.data(), byteCount) != byteCount) return nullptr;
  CLeadBitmap image;
  std::string error;
  if (image.LoadMemory(bytes, &error) != LEAD_SUCCESS) {
    TraceMsg("ReadJpegPreview: %s", error.c_str());
    return nullptr;
  }
  return PackedDib24(image.Pixels());
}
