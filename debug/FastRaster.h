// The developers' fast raster of the whole page into "fast.tif" in the data
// folder: rendered once into a surface at the resolution asked for, then
// written row by row as a 32-bit TIFF with associated alpha.
#pragma once

#include <string>

class CLayoutEditor;

// Copies a source row of bytesPerRow bytes into out. At 32 bits per pixel,
// with swap the blue and red bytes change places (B,G,R,A becomes R,G,B,A),
// and with premultiply every pixel of alpha a below 255 has its colours
// scaled by a / 256 (0 for alpha 0). At 24 bits the 4-byte pixels are
// packed to 3 bytes, swapped or not. Answers 1; 0 when the copy failed.
int ConvertOutputScanline(unsigned char* out, const unsigned char* source, int row,
                          int bitsPerPixel, bool swap, int widthPixels, int bytesPerRow,
                          bool premultiply);

// Renders the page at dpi dots per inch and writes the file through a
// temporary file renamed over it; the path written, empty when the page has
// no pixels or the file could not be written (the reason shown).
std::string FastRasterizeToTIFF(CLayoutEditor& editor, int dpi);
