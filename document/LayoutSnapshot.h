// The pictures binary layouts carry so that a preview needs no load: a
// leading JPEG (the record file behind it, the JPEG's size as the file's
// last 4 bytes), a leading BMP (its file size the data start), a trailing
// BMP (its start offset and the 29-byte marker at the end of the file) or
// a ".LSS" side file beside the layout. See exchange/PackedDib.h for the
// BMP forms.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

// Snapshot kinds: a leading JPEG and a leading BMP.
constexpr int kSnapshotLeadingJpeg = 10;
constexpr int kSnapshotLeadingBmp = 6;

// 1 when the file carries a snapshot: for a leading JPEG (the file begins
// FF D8 FF E0) kind 10, offset 0 and size the file's last 4 bytes; for a
// leading BMP kind 6 and offset 0; for a trailing BMP the offset it names,
// kind left as it was. A trailing offset outside the file, or one that
// points into the record file's header, is no snapshot. 0 otherwise, and
// for a file that cannot be opened.
int DetectLayoutSnapshot(LONG& offset, const std::string& path, int& kind, DWORD& size);

// The path without its extension followed by ".LSS".
std::string GetSnapshotSideFilePath(const std::string& path);

// The size of the file in bytes; 0 when it does not exist.
std::int64_t GetFileSizeByName(const std::string& path);

// The layout's preview picture as a packed DIB (the caller frees the
// block), or null: a binary layout's snapshot, else its side file. An ".lm"
// layout gives the thumbnail inside its document, a ".kvq" database the one
// of its "Thumbnails" table, as a 24-bit DIB; an ".lm" file never its side
// file. Null when pictures are not allowed.
HGLOBAL ReadLayoutPreview(const std::string& path, bool allowPictures);
