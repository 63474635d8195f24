/*
 * Keeps the table of export formats and derives names, storable depths, the file dialog's filter
 * and quality values from it. Bit i of a depth mask stands for kDepths[i], a pairing that both
 * DepthMaskBit and StoredDepthFor rely on. BuildBitmapFormatFilter returns its rows in the same
 * order as the filter entries, so a position in one is the position in the other.
 */
#include "exchange/bitmap/BitmapExportFormats.h"

#include <algorithm>
#include <cmath>

#include "core/FormatText.h"

namespace {

// The last number is the depth mask: 0x17 has bits 0, 1, 2 and 4 set, which means 1, 4, 8 and 24
// bits.
constexpr EXPORTFORMAT kFormats[kExportFormatCount] = {
    {7184, "*.tif", 87, 0x3f}, {7197, "*.tif", 17, 0x3f},  {7143, "*.tif", 3, 0x3f},
    {6023, "*.gif", 2, 0x07},  {7142, "*.pcx", 1, 0x17},   {7159, "*.bmp", 6, 0x17},
    {6026, "*.tga", 4, 0x1c},  {6075, "*.tga", 262, 0x1c}, {6021, "*.jpg", 10, 0x14},
    {6022, "*.psd", 76, 0x15}, {6028, "*.png", 75, 0x37},  {6073, "*.wpg", 54, 0x07},
    {6039, "*.cmp", 26, 0x01},
};

// The order must stay ascending, because StoredDepthFor takes the first match in either direction
// as the deepest or the shallowest.
constexpr int kDepths[] = {1, 4, 8, 16, 24, 32};

}  // namespace

const EXPORTFORMAT* FindExportFormat(int code) {
  for (const EXPORTFORMAT& row : kFormats)
    if (row.code == code) return &row;
  return nullptr;
}

const char* ExportFormatName(const EXPORTFORMAT& row) {
  switch (row.stringId) {
    case 7184:
      return "TIFF (PackBits compressed)";
    case 7197:
      return "TIFF (LZW Compressed)";
    case 7143:
      return "TIFF (Uncompressed)";
    case 6023:
      return "GIF";
    case 7142:
      return "PCX";
    case 7159:
      return "Windows Bitmap";
    case 6026:
      return "Targa";
    case 6075:
      return "Targa RLE Compressed";
    case 6021:
      return "JPEG (JFIF)";
    case 6022:
      return "Photoshop";
    case 6028:
      return "PNG";
    case 6073:
      return "WordPerfect";
    case 6039:
      return "Lead 1-bit";
    default:
      return "";
  }
}

int DepthMaskBit(int bitsPerPixel) {
  for (int i = 0; i < 6; ++i)
    if (kDepths[i] == bitsPerPixel) return 1 << i;
  return 0;
}

int StoredDepthFor(const EXPORTFORMAT& row, int bitsPerPixel) {
  if (row.depthMask & DepthMaskBit(bitsPerPixel)) return bitsPerPixel;
  // Going down from the deepest, the first depth below the request is the closest one: mask 0x17
  // asked for 16 bits gives 8.
  for (int i = 5; i >= 0; --i)
    if ((row.depthMask & (1 << i)) && kDepths[i] < bitsPerPixel) return kDepths[i];
  // Reached when the row has nothing at or below the request: mask 0x14 asked for 4 bits gives 8.
  for (int i = 0; i < 6; ++i)
    if (row.depthMask & (1 << i)) return kDepths[i];
  return 24;
}

bool IsTiffExportFormat(int code) {
  return code == kExportTiffPackBits || code == kExportTiffLzw || code == kExportTiffUncompressed;
}

bool CanWriteExportFormat(int code) {
  switch (code) {
    case kExportTiffPackBits:
    case kExportTiffLzw:
    case kExportTiffUncompressed:
    case kExportGif:
    case kExportBmp:
    case kExportJpeg:
    case kExportPng:
    case kExportPcx:
    case kExportTarga:
    case kExportTargaRle:
    case kExportPhotoshop:
      return true;
    default:
      return false;
  }
}

std::string BuildBitmapFormatFilter(int bitsPerPixel, std::vector<EXPORTFORMAT>& rows) {
  rows.clear();
  std::string filter;
  if (bitsPerPixel == 24 || bitsPerPixel == 32) {
    for (const EXPORTFORMAT& row : kFormats) {
      // 0x30 joins the 24-bit and 32-bit flags, so both image depths are offered the same rows.
      if (!(row.depthMask & 0x30)) continue;
      rows.push_back(row);
      filter += FormatTemp("%s (%s)|%s|", ExportFormatName(row), row.pattern, row.pattern);
    }
  }
  return filter + "|";
}

int ExportQualityFactor(int code, int quality) {
  return code == kExportPng ? 0 : std::clamp(quality, 2, 255);
}

int JpegQualityOfExportFactor(int factor) {
  if (factor <= 0) return 75;
  // The scale is turned round, since a small factor means high quality: 255 gives 0, and 2 gives
  // 253 * 100 / 255, rounded to 99.
  return static_cast<int>(std::lround((255.0 - std::clamp(factor, 2, 255)) * 100.0 / 255.0));
}
