/*
 * Extracts a bitmap's pixels into a plain byte vector and picks the encoder that will compress or
 * spell them out. The bytes are taken once, in the constructor, and EncodeBytes later passes them
 * to the derived class's Encode. CMYK pixels are extracted by a separate static method, whose
 * result can go to the constructor that takes bytes.
 */
#include "exchange/pdf/PDFEncoder.h"

#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "exchange/pdf/PDFASCII85Encoder.h"
#include "exchange/pdf/PDFFlateEncoder.h"
#include "exchange/pdf/PDFHexEncoder.h"
#include "exchange/pdf/PDF_JPEG_DCT_Encoder.h"

// The bitmap is not owned. With a null pointer the bytes stay empty.
CPDFEncoder::CPDFEncoder(const CLeadBitmap* bitmap) : bitmap_(bitmap) {
  if (bitmap) bytes_ = BitmapToBytes(*bitmap);
}

std::vector<std::uint8_t> CPDFEncoder::EncodeBytes() {
  std::vector<std::uint8_t> out;
  // A failed encoding gives an empty result, even if part of the output was already written.
  if (!Encode(out, bytes_)) out.clear();
  return out;
}

std::vector<std::uint8_t> CPDFEncoder::BitmapToBytes(const CLeadBitmap& bitmap) {
  const int w = bitmap.GetLibraryWidth();
  const int h = bitmap.GetLibraryHeight();
  TraceMsg("BitmapToBytes(): %d x %d image", w, h);
  std::vector<std::uint8_t> out;
  if (w <= 0 || h <= 0) return out;
  const bool grey = bitmap.GetStorageBitsPerPixel() == 8;
  out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * (grey ? 1 : 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned argb = bitmap.GetPixel(x, y);
      if (grey) {
        out.push_back(static_cast<std::uint8_t>(argb & 0xFF));
        continue;
      }
      // The casts keep the low 8 bits, so 0xFF102030 gives 0x10, 0x20, 0x30 and the alpha is
      // dropped.
      out.push_back(static_cast<std::uint8_t>(argb >> 16));
      out.push_back(static_cast<std::uint8_t>(argb >> 8));
      out.push_back(static_cast<std::uint8_t>(argb));
    }
  return out;
}

std::vector<std::uint8_t> CPDFEncoder::CMYKBitmapToBytes(const CLeadBitmap& bitmap) {
  const int w = bitmap.GetLibraryWidth();
  const int h = bitmap.GetLibraryHeight();
  std::vector<std::uint8_t> out;
  if (w <= 0 || h <= 0 || bitmap.GetStorageBitsPerPixel() != 32) return out;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.GetBytesPerLine()));
  out.reserve(rowBytes * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    // One unreadable row discards the whole image, so callers get all rows or none.
    if (bitmap.GetRow(y, row.data(), row.size()) <= 0) return {};
    // Only the pixels are copied, 20 bytes for a width of 5, without whatever else the line holds.
    out.insert(out.end(), row.begin(), row.begin() + static_cast<std::ptrdiff_t>(rowBytes));
  }
  return out;
}

std::unique_ptr<CPDFEncoder> CPDFEncoder::Make(int kind, const CLeadBitmap& bitmap) {
  switch (kind) {
    case 0:
      return std::make_unique<CPDFHexEncoder>(&bitmap);
    case 1:
      return std::make_unique<CPDFASCII85Encoder>(&bitmap);
    case 4:
      if (bitmap.GetStorageBitsPerPixel() == 24)
        return std::make_unique<CPDF_JPEG_DCT_Encoder>(&bitmap);
      return std::make_unique<CPDFFlateEncoder>(&bitmap);
    default:
      return std::make_unique<CPDFFlateEncoder>(&bitmap);
  }
}
