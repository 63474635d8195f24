// The colour facts of a bitmap that the vectorize pick tool gathers before
// colours are picked: its pixels as the vectorizer sees them, the colour of
// its four edges when they are uniform, the most frequent edge colour with
// how far ahead it is of the next one, the number of distinct colours and
// the first two distinct colours in row order.
#pragma once

#include <cstdint>
#include <vector>

#include "bitmaps/vectorize/PixelImage.h"

class CLeadBitmap;

// The bitmap's pixels as COLORREF values, rows top-down, laid on white by
// their alpha (a transparent pixel counts as the paper).
CPixelImage PixelImageOf(const CLeadBitmap& bitmap);
// The colour of every edge pixel when all are one colour, else -1 (also
// for an empty image). Top and bottom rows first, then the side columns.
long long GetUniformBorderColor(const CPixelImage& image);
// The most frequent colour of the edge pixels (each column's top and bottom
// pixel, then each row's left and right pixel; a colour counts from its
// second sighting). With several colours ratio is the second count over
// the first (0 when the first is 0); with one colour ratio is untouched;
// an empty image gives white.
std::uint32_t GetDominantBorderColor(const CPixelImage& image, double* ratio);
// The number of different colours of the image.
int CountDistinctColors(const CPixelImage& image);
// The first pixel's colour and the first pixel of another colour, in row
// order; fewer when the image has fewer colours.
std::vector<std::uint32_t> FirstTwoColors(const CPixelImage& image);
