// Bitmaps, DIB sections and pixel transfers between device contexts and
// memory: blits with ternary raster operations, stretching, DIB transfers
// and alpha blending. A DIB section's pixels are the caller's memory: what
// is drawn through a DC appears there at once and the other way round.
#pragma once

#include "platform/gdi/GdiTypes.h"

// A 32-bit bitmap (B,G,R,A), cleared to zero.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Depths 1 (white on black, held as 32-bit), 24 and 32; the bits, when
// given, hold rows top-down padded to 16 bits.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// The pixels of a bitmap made by CreateBitmap, rows top-down, as many bytes
// as count allows: a 1-bit bitmap at 1 bit per pixel (a light pixel is a
// set bit, the first pixel the high bit) with rows padded to 16 bits, the
// others in their stored rows. Answers the bytes copied.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);
// The bytes of one row of a 1-bit bitmap of the width: padded to 16 bits.
LONG MonochromeRowBytes(int width);
// 8 (with colour table), 24 or 32 bits per pixel; a negative height stores
// rows top-down, a positive one bottom-up. The pixels are zeroed and handed
// out through bits. With a section (a MappedFile, as its handle) the pixels
// are the mapped bytes from the offset (a multiple of 4) on, kept as they
// are; the mapping must hold them all and outlive the bitmap.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A 32-bit DIB section (BI_RGB) over pixels its caller owns, rows of
// 4 x width bytes one after the other, kept as they are; the caller keeps
// them while the bitmap lives, and deleting the bitmap leaves them. Null
// for a null pointer or another header.
HBITMAP CreateDIBSectionOverBits(HDC hdc, const BITMAPINFO* info, void* bits);

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
            int ySource, DWORD rop);
// Negative extents mirror; HALFTONE averages the source pixels a shrunken
// destination pixel covers, the other modes take the nearest one.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                int ySource, int widthSource, int heightSource, DWORD rop);
// For bottom-up DIBs the source rectangle is measured from the bottom row.
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSource, int ySource,
                  int widthSource, int heightSource, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop);
// With null bits fills in the header (size, depth, image size). Otherwise
// converts scan lines to 8 (a 256-colour palette is written to the colour
// table), 24 or 32 bits per pixel; scan 0 is the bottom row for a positive
// height. Returns the lines copied.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);
// Source over destination; with AC_SRC_ALPHA the source is premultiplied.
BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                int ySource, int widthSource, int heightSource, BLENDFUNCTION blend);

// A 32-bit top-down DIB section of width x height, its pixels (B,G,R,A,
// zeroed) in bits when asked for; null for an empty size or on failure.
HBITMAP CreateDIBSection32(int width, int height, void** bits);
