// Image files as bitmaps: PNG, JPEG, BMP and the other formats Qt's image
// readers know, loaded into a 32-bit bitmap (B,G,R,A, rows top-down).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/gdi/GdiTypes.h"

// The image as a new bitmap the caller deletes; null when the file cannot
// be read as an image, with the reader's reason in error when given.
HBITMAP LoadImageFileBitmap(const char* path, std::string* error = nullptr);

// The same for an image held in memory (an embedded resource).
HBITMAP LoadImageBitmapFromMemory(const unsigned char* data, std::size_t size,
                                  std::string* error = nullptr);

class ImageBitmap;

// Whether every chunk of a PNG image fits in the bytes that follow it. The
// PNG decoder allocates a chunk's declared length before it reads the
// chunk, so a damaged or hostile length would take gigabytes for a file of
// a few bytes; such a file is refused first. Other formats pass.
bool PngChunksFit(const unsigned char* data, std::size_t size);

// Image file formats by the imaging library's codes, as layout databases
// record them: 3 TIFF, 10 JPEG, 75 PNG, 87 BMP; also 6, the plain Windows
// bitmap (written as BMP), and 76, the Photoshop document (24 bits, no
// transparency).
constexpr int IMAGE_FORMAT_TIFF = 3;
constexpr int IMAGE_FORMAT_JPEG = 10;
constexpr int IMAGE_FORMAT_PNG = 75;
constexpr int IMAGE_FORMAT_BMP = 87;
constexpr int IMAGE_FORMAT_WINDOWS_BMP = 6;
constexpr int IMAGE_FORMAT_PSD = 76;

// Writes the bitmap as an image file of the format code (JPEG quality
// 0..100, ignored by the lossless formats); false with the reason in error
// when the bitmap holds no pixels, the code is unknown or the file cannot
// be written.
bool SaveImageBitmapFile(const ImageBitmap& bitmap, const std::string& path, int format,
                         int quality, std::string* error = nullptr);
// Encodes the bitmap as a PNG file held in memory (lossless; the alpha is
// kept for a 32-bit bitmap). False with the reason in error when the bitmap
// holds no pixels.
bool EncodePngBytes(const ImageBitmap& bitmap, std::string& bytes, std::string* error = nullptr);
// Encodes the bitmap as a JPEG (JFIF) file held in memory at the quality
// (0..100). False with the reason in error when the bitmap holds no pixels
// or cannot be encoded.
bool EncodeJpegBytes(const ImageBitmap& bitmap, int quality, std::string& bytes,
                     std::string* error = nullptr);
// Decodes an image file held in memory by its own signature (TIFF through
// libtiff, the others through Qt's readers), whatever format it was said
// to have; the pixels become 32 bits deep, or 8 for a grey or palette
// image. False, the bitmap unchanged, with the reason in error for bytes
// that are no image.
bool LoadImageBitmapBytes(const std::string& bytes, ImageBitmap& bitmap,
                          std::string* error = nullptr);

// The rows of a save whose pixels a callback supplies: it fills rowCount
// rows of the header's bytes per line from firstRow on (memory order) into
// the buffer, and answers 1 to go on; any other answer stops the save.
using ImageRowFeed = std::function<int(unsigned char* buffer, int firstRow, int rowCount)>;
// Writes an image file of the size, depth and view perspective of the
// header (a 32-bit bitmap made by Initialize: no pixels of its own) whose
// rows the feed gives, as bitsPerPixel (24 or 32) in the format code. The
// header's status callback hears the share of rows fed. IMAGE_SUCCESS;
// IMAGE_ERROR_USER_ABORT when the feed or the status callback stopped it
// (no file is left); another error, with the reason in error, otherwise.
int SaveImageFileWithRowFeed(const std::string& path, const ImageBitmap& header, int format,
                             int bitsPerPixel, int quality, const ImageRowFeed& feed,
                             std::string* error = nullptr);
