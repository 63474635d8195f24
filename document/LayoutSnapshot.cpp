/*
 * Finds and reads the preview picture of a layout without loading the layout. The extension
 * decides first: databases and XML layouts are asked for their own thumbnail. For other files the
 * first bytes and then the last bytes are tested for a snapshot, and the offset, kind and size
 * found there steer the reader in LayoutPreview. The side file is the last resort, tried only when
 * no snapshot was detected or the file could not be opened again.
 */
#include "document/LayoutSnapshot.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "document/LayoutPreview.h"
#include "document/database/LayoutFileSQL.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "exchange/PackedDib.h"
#include "platform/files/ByteOrder.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

// The record file's own header: a trailing picture always lies behind it.
constexpr std::int64_t kRecordHeaderBytes = 74;
constexpr std::size_t kBmpHeaderBytes = 14;

std::string LowerExtension(const std::string& path) {
  std::string extension = fs::path(path).extension().string();
  // The cast to unsigned char matters, because tolower is undefined for negative char values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

using FilePtr = std::unique_ptr<CBinFile>;

FilePtr OpenForReading(const std::string& path) { return CBinFile::Open(path, 0); }

}  // namespace

int DetectLayoutSnapshot(LONG& offset, const std::string& path, int& kind, DWORD& size) {
  FilePtr file = OpenForReading(path);
  if (!file) return 0;
  const std::int64_t length = file->GetLength();
  std::uint8_t head[kBmpHeaderBytes] = {};
  // A file shorter than 14 bytes gives a smaller count, so each test below checks the count before
  // it looks at the bytes.
  const std::size_t got = file->Read(head, sizeof head);
  // Files rely on the exact JFIF start: a JPEG with another first segment
  // is no leading snapshot.
  if (got >= 4 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF && head[3] == 0xE0) {
    kind = kSnapshotLeadingJpeg;
    offset = 0;
    std::uint8_t tail[4] = {};
    // At least 8 bytes are needed so that the size word does not overlap the four signature bytes.
    // A size of 0 makes ReadJpegPreview answer null.
    if (length >= 8 && file->Seek(length - 4, CBinFile::begin) >= 0 &&
        file->Read(tail, sizeof tail) == sizeof tail)
      size = GetLE32(tail);
    else
      size = 0;
    TraceMsg("%s: JPEG snapshot at the start", path.c_str());
    return 1;
  }
  if (got == sizeof head && head[0] == 'B' && head[1] == 'M') {
    kind = kSnapshotLeadingBmp;
    offset = 0;
    TraceMsg("%s: BMP snapshot at the start", path.c_str());
    return 1;
  }
  // The trailer is the 4-byte offset and the 29-byte marker, 33 bytes in all. In a file of 1000
  // bytes it starts at 967, so a picture offset from 74 to 953 is accepted.
  const std::int64_t trailer = 4 + static_cast<std::int64_t>(kSnapshotMarkerSize);
  std::uint8_t tail[4 + kSnapshotMarkerSize] = {};
  if (length >= trailer && file->Seek(length - trailer, CBinFile::begin) >= 0 &&
      file->Read(tail, sizeof tail) == sizeof tail &&
      std::memcmp(tail + 4, kSnapshotMarker, kSnapshotMarkerSize) == 0) {
    const DWORD at = GetLE32(tail);
    // The picture begins behind the record file's header and ends before
    // its own offset.
    if (at >= kRecordHeaderBytes &&
        static_cast<std::int64_t>(at) + static_cast<std::int64_t>(kBmpHeaderBytes) <=
            length - trailer) {
      offset = static_cast<LONG>(at);
      TraceMsg("%s: BMP snapshot at the end", path.c_str());
      return 1;
    }
  }
  TraceMsg("%s: no snapshot", path.c_str());
  return 0;
}

std::string GetSnapshotSideFilePath(const std::string& path) {
  return fs::path(path).replace_extension(".LSS").string();
}

std::int64_t GetFileSizeByName(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

HGLOBAL ReadLayoutPreview(const std::string& path, bool allowPictures) {
  if (path.empty() || !allowPictures) return nullptr;
  const std::string extension = LowerExtension(path);
  // The XML layout's thumbnail is inside its document; the side file is
  // never taken for it.
  if (extension == ".kvq") {
    // The layout database keeps its thumbnail in the "Thumbnails" table.
    CLayoutFileSQL database;
    database.Open(path, 0, nullptr);
    ImageBitmap picture;
    if (database.IsOpen() && database.ThumbnailIO(false, std::string(), false) &&
        LoadImageBitmapBytes(database.ThumbnailData, picture)) {
      // The picture is already decoded into its own bitmap, so the database can close before the
      // conversion.
      database.Close();
      return BitmapToDIB(picture, 24);
    }
    // Without a thumbnail a database goes on to the snapshot and side file checks below, unlike an
    // ".lm" file, which returns at once.
    database.Close();
  }
  if (extension == ".lm") {
    CLayoutFile7XML file;
    ImageBitmap picture;
    if (!file.ReadThumbnail(path, picture)) return nullptr;
    return BitmapToDIB(picture, 24);
  }
  LONG offset = 0;
  // Must start as 0: detection leaves the kind alone for a trailing BMP, and any value but the
  // JPEG kind selects the BMP reader.
  int kind = 0;
  DWORD size = 0;
  if (DetectLayoutSnapshot(offset, path, kind, size)) {
    if (FilePtr file = OpenForReading(path)) {
      file->Seek(offset, CBinFile::begin);
      HGLOBAL picture =
          kind == kSnapshotLeadingJpeg ? ReadJpegPreview(*file, 0, size) : ReadBmpPreview(*file, 0);
      // Returned even when null, so a damaged snapshot does not fall back to the side file.
      return picture;
    }
  }
  if (FilePtr side = OpenForReading(GetSnapshotSideFilePath(path))) return ReadBmpPreview(*side, 0);
  return nullptr;
}

