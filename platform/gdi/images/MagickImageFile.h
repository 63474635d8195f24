// MagickImageFile: the picture formats no smaller library writes (PCX,
// Targa plain and run-length coded, Photoshop) encoded by ImageMagick's
// Magick++ into memory and written to the path by us, so that the library
// never reads the path (its "[0]" and "format:" syntax plays no part).
#pragma once

#include <string>

class QImage;

enum class MagickImageFormat { kPcx, kTarga, kTargaRle, kPhotoshop };

// Writes the picture (any Qt format; its colours are used as they stand,
// transparency dropped) into path at bitsPerPixel: 1 black and white, 8
// through a colour map of at most 256 colours, 24 full colour. dpi is the
// resolution the file records (none when 0 or less). False, with the
// library's reason in error, when the encoder or the write fails.
bool WriteMagickImageFile(const std::string& path, MagickImageFormat format, const QImage& picture,
                          int bitsPerPixel, float dpi, std::string* error);
