// The image file format in which a bitmap is kept inside a layout: JPEG
// for 24-bit pictures while lossy storage is allowed, else lossless PNG,
// BMP for depths PNG does not take, or TIFF when the setting asks for it.
#pragma once

#include "platform/gdi/images/ImageFiles.h"

struct EMBEDDEDBITMAPFORMAT {
  int Format;   // IMAGE_FORMAT_*
  int Quality;  // the imaging library's quality factor: 2 for JPEG, else 1
};

// bitsPerPixel of the bitmap, lossless the graphic's PF4_LOSSLESSBITMAP,
// setting "Globals.EmbeddedBitmapFormat" (0 JPEG allowed, 1 lossless,
// 2 TIFF).
EMBEDDEDBITMAPFORMAT ChooseEmbeddedBitmapFormat(int bitsPerPixel, bool lossless, int setting);
// The JPEG quality (0..100) of an imaging-library quality factor, where 2
// is near lossless and larger factors compress more.
int JpegQualityOfFactor(int factor);
