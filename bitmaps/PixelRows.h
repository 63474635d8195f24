// Helpers over rows of pixels as image files and surfaces hold them:
// exchanging red and blue, and premultiplying 32-bit pixels (blue, green,
// red, alpha) in place.
#pragma once

// Bytes 0 and 2 of each of count 4-byte pixels exchanged.
void SwapRGB32(unsigned char* row, int count);
// Each colour byte of count 4-byte pixels becomes byte x alpha / 256
// (rounded down); alpha 255 keeps the pixel, alpha 0 makes it black.
void PremultiplyRow32(unsigned char* row, int count);
