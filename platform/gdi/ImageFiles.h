// Image files as bitmaps: PNG, JPEG, BMP and the other formats Qt's image
// readers know, loaded into a 32-bit bitmap (B,G,R,A, rows top-down).
#pragma once

#include <cstddef>
#include <string>

#include "platform/gdi/GdiTypes.h"

// The image as a new bitmap the caller deletes; null when the file cannot
// be read as an image, with the reader's reason in error when given.
HBITMAP LoadImageFileBitmap(const char* path, std::string* error = nullptr);

// The same for an image held in memory (an embedded resource).
HBITMAP LoadImageBitmapFromMemory(const unsigned char* data, std::size_t size,
                                  std::string* error = nullptr);
