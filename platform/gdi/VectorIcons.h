// Button pictures drawn as vector art: SVG text rendered through Qt SVG, or
// an icon of the desktop's icon theme by its freedesktop name, at the size
// and device pixel ratio a button asks for. Rendered SVG pictures are kept
// per text, size and ratio, so a bar built again draws from the cache.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

struct IconImage {
  // In device pixels: the logical size times the ratio, rounded.
  int width = 0;
  int height = 0;
  // Premultiplied 0xAARRGGBB, row by row from the top.
  std::vector<std::uint32_t> pixels;

  // True when no pixel shows (nothing rendered, or a fully clear picture).
  bool IsBlank() const;
};

// The icon theme looked in when the desktop's own theme has no such icon
// (or there is no desktop theme at all).
void SetFallbackIconTheme(const char* name);

// The SVG rendered into a square of size logical pixels at the ratio; an
// empty image when the text is no valid SVG or the size is not positive.
const IconImage& RenderSvgIcon(const std::string& svg, int size, double ratio = 1.0);

// The theme's icon of that name at the size and ratio; false (out left
// empty) when neither the desktop's theme nor the fallback has it.
bool RenderThemeIcon(const char* name, int size, double ratio, IconImage& out);

// Draws the image at (x, y) of the device context over what is there,
// one image pixel to one device pixel.
void DrawIconImage(HDC dc, int x, int y, const IconImage& image);

// The pixels of a rectangle of the device context, 0xAARRGGBB row by row
// from the top; empty when they cannot be read.
std::vector<std::uint32_t> ReadDcPixels(HDC dc, int x, int y, int width, int height);

// An opaque image of width x height device pixels, each of the pixels of a
// cell of cellWidth x cellHeight (0xAARRGGBB, row by row) enlarged to
// cover its share: what the screen shows of the cell at a ratio above 1.
IconImage EnlargeCell(const std::vector<std::uint32_t>& cell, int cellWidth, int cellHeight,
                      int width, int height);

// Lays the picture over the target with its top-left corner at (x, y);
// the parts outside the target are left out.
void BlendIconOver(IconImage& target, const IconImage& picture, int x, int y);
