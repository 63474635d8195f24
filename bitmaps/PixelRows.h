// Helpers over rows of pixels as image files and surfaces hold them:
// exchanging red and blue, and premultiplying or un-premultiplying 32-bit
// pixels (blue, green, red, alpha) in place.
#pragma once

// Bytes 0 and 2 of each of count 3-byte pixels exchanged.
void SwapRGB24(unsigned char* row, int count);
// Bytes 0 and 2 of each of count 4-byte pixels exchanged.
void SwapRGB32(unsigned char* row, int count);
// Each colour byte of count 4-byte pixels becomes byte x alpha / 256
// (rounded down); alpha 255 keeps the pixel, alpha 0 makes it black.
void PremultiplyRow32(unsigned char* row, int count);
// The way back: each colour byte becomes byte x 256 / alpha rounded up,
// the least colour that premultiplies to it, so that premultiplying the
// result gives the same bytes again and a colour is off by less than
// 256 / alpha levels; alpha 255 keeps the pixel, alpha 0 leaves it black.
void UnpremultiplyRow32(unsigned char* row, int count);
