// The readers of the preview picture that older layout files carry at the
// start, for the open dialog's preview: a Windows bitmap (BMP) or a JPEG
// image, each answered as a packed device-independent bitmap (the bitmap
// information header, then the pixel rows) in a movable global block that
// the caller frees with GlobalFree.
#pragma once

#include <cstddef>

#include "platform/system/GlobalMemory.h"

class CBinFile;

// Reads a BMP file that starts at the file's current position: its 14-byte
// file header ("BM", the file size) and the rest of the file size. Null
// when the header is not there or the bitmap is cut short; the reason is
// in the trace. The second number is not used.
HGLOBAL ReadBmpPreview(CBinFile& file, int unused);

// Reads byteCount bytes at the file's current position, decodes them as an
// image and answers them as a packed 24-bit bitmap; null when they cannot
// be read or decoded.
HGLOBAL ReadJpegPreview(CBinFile& file, int unused, std::size_t byteCount);

// The largest preview either reader takes (bytes); a header that claims
// more is refused.
constexpr std::size_t kMaxPreviewBytes = 64u << 20;
