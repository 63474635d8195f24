// The row feeders of a bitmap save: each copies rows [firstRow, firstRow +
// rowCount) of a picture into the writer (CMyLFile), and answers 1 (go on).
// Pixels are 32-bit words, bytes blue, green, red, alpha; with premultiply
// each colour is scaled by alpha / 256, truncated (alpha 255 keeps the
// pixel, alpha 0 gives black), as the formats that store associated alpha
// want it.
#pragma once

#include <cstdint>

class CDIBRenderSurface;
class CLeadBitmap;
class CMyLFile;

// The pixel premultiplied.
std::uint32_t PremultipliedPixel(std::uint32_t bgra);

// Rows of a 32-bit surface (a bitmap graphic's main surface).
int SaveRowsFromSurface(CDIBRenderSurface& surface, CMyLFile& file, int firstRow, int rowCount,
                        bool premultiply);
// The same for a 24-bit file: the alpha is dropped (made opaque); with
// colour order 1 red and blue change places, as the library's bitmap asks.
int SaveRowsFromSurface24(CDIBRenderSurface& surface, CMyLFile& file, int firstRow, int rowCount,
                          bool premultiply, int colourOrder);
// Rows of the library form of a bitmap, at 32 bits.
int SaveRowsFromBitmap(const CLeadBitmap& bitmap, CMyLFile& file, int firstRow, int rowCount,
                       bool premultiply);
