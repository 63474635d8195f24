// The picture forms of the clipboard: a packed DIB (CF_DIB: a
// BITMAPINFOHEADER, the colour table or bit-field masks, the rows) and an
// enhanced metafile (CF_ENHMETAFILE: the bytes of an EMF file in a memory
// block), and the forms other programs take them in: "image/png" and
// "image/bmp" for the DIB, "image/svg+xml" for the metafile. A picture of
// another program ("image/png", "image/bmp" or any image Qt reads) comes
// in as a 32-bit packed DIB.
#pragma once

#include <QByteArray>
#include <QImage>

#include "platform/system/GlobalMemory.h"

// The DIB block as an image; a null image when the block holds no DIB that
// fits in it (sizes are checked against the block's size).
QImage ImageOfPackedDib(HGLOBAL dib);
// The image as a packed DIB of 32 bits, rows bottom-up, in movable memory
// the caller owns; null for a null image or without memory.
HGLOBAL PackedDibOfImage(const QImage& image);
// The DIB block in a file format Qt writes ("PNG", "BMP"); empty when the
// block holds no DIB.
QByteArray EncodePackedDib(HGLOBAL dib, const char* format);
// The metafile block as an SVG document; empty when it holds no EMF.
QByteArray SvgOfMetafileBlock(HGLOBAL block);
