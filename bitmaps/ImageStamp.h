// The small preview picture ("stamp") some image files carry beside the
// image: the thumbnail of a JPEG file's Exif block, or a TIFF file's
// reduced-resolution page. Reading it spares decoding the whole image when
// only a preview is wanted.
#pragma once

#include <string>

class CLeadBitmap;

// The JPEG thumbnail of the Exif block of a JPEG file's bytes; empty when
// there is none (or the block is damaged).
std::string ExifThumbnail(const std::string& bytes);

// Reads the file's stamp into the bitmap: true when the file has one and
// it was read; false otherwise (a stamp that failed to decode may have
// emptied the bitmap).
bool ReadImageStamp(const std::string& path, CLeadBitmap& bitmap);
