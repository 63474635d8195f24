// The bitmap export formats: the fixed table of thirteen rows (string id,
// pattern, imaging-library format code, depth mask) that Save Image As and
// the layout export offer, and the rules that follow from a row: which
// depths it stores, how its quality is given, how its file is encoded.
// The depth mask's bits: 0x01 1 bit, 0x02 4, 0x04 8, 0x08 16, 0x10 24, 0x20
// 32 bits per pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EXPORTFORMAT {
  std::int32_t stringId;
  const char* pattern;
  std::int32_t code;
  std::int32_t depthMask;
};

// The format codes the program names.
constexpr int kExportPcx = 1;
constexpr int kExportTiffUncompressed = 3;
constexpr int kExportTarga = 4;
constexpr int kExportGif = 2;
constexpr int kExportBmp = 6;
constexpr int kExportJpeg = 10;
constexpr int kExportTiffLzw = 17;
constexpr int kExportPng = 75;
constexpr int kExportPhotoshop = 76;
constexpr int kExportTiffPackBits = 87;
constexpr int kExportTargaRle = 262;

constexpr int kExportFormatCount = 13;
// The row of the code; null for a code the table lacks.
const EXPORTFORMAT* FindExportFormat(int code);
// The row's name: the English text of its string id.
const char* ExportFormatName(const EXPORTFORMAT& row);

// The mask bit of a depth (1, 4, 8, 16, 24 or 32); 0 for any other depth.
int DepthMaskBit(int bitsPerPixel);
// The depth the row stores for the request: the request when its mask has
// it, else the deepest it has below the request, else its shallowest (a
// 32-bit request to JPEG gives 24, a 24-bit one to GIF 8).
int StoredDepthFor(const EXPORTFORMAT& row, int bitsPerPixel);

// Whether this program encodes the row's files (TIFF, GIF, PCX, Windows
// Bitmap, Targa, JPEG, Photoshop and PNG); WordPerfect and Lead 1-bit are
// offered as the table has them and refused with a message when chosen.
bool CanWriteExportFormat(int code);
// The three TIFF rows (uncompressed, LZW, PackBits), which the program's
// TIFF writer writes.
bool IsTiffExportFormat(int code);

// The offered rows of Save Image As for an image of the depth: at 24 or 32
// bits every row that stores 24 or 32 bits, in table order (into rows),
// each adding "%s (%s)|%s|" (name, pattern, pattern); for any other depth
// none. A final "|" closes the list.
std::string BuildBitmapFormatFilter(int bitsPerPixel, std::vector<EXPORTFORMAT>& rows);

// The quality factor of the layout export: 0 for PNG, else the quality
// clamped to 2..255.
int ExportQualityFactor(int code, int quality);
// The encoder's quality (0..100, 100 the best) of an export quality
// factor, the inverse of CExportSettings::GetQualityFactor (2..255 over
// the whole range, smaller the better: 13 gives 95); 0 gives the default
// 75.
int JpegQualityOfExportFactor(int factor);
