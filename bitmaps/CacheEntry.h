// CCacheEntry: one thumbnail of the browser's cache file (ThumbnailCache.h):
// the source file's path, its last write time and size when the entry was
// made, and the thumbnail, read from the file on demand or held since it
// was added. User-interface thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "bitmaps/LeadBitmap.h"

class CCacheEntry {
 public:
  // The longest path an entry holds.
  static constexpr int kMaxNameLength = 259;

  // Reads an entry's header at the file position and moves past its image.
  // False at the end of the list: a name length below 1, the end of the
  // file, and (a damaged file) a name longer than kMaxNameLength, an image
  // length below 0 or an image that reaches beyond the file's end.
  bool ReadHeader(std::FILE* file);
  // Makes the image valid: read from its recorded place when it is not in
  // memory. True.
  bool LoadData(std::FILE* file);
  // Reads the colour order and the image bytes at the file position and
  // decodes them; the entry is marked loaded also when decoding fails
  // (the image is then empty). True.
  bool ReadImage(std::FILE* file);
  // Appends the entry at the file's end; false when the image could not be
  // encoded (a 0 name length is written after it, which ends the readable
  // list).
  bool Write(std::FILE* file);
  // The image becomes a copy of the bitmap.
  void SetImage(const CLeadBitmap& bitmap);

  std::string name;
  std::int32_t imageLength = 0;
  std::uint64_t timeStamp = 0;
  std::uint32_t sourceSize = 0;
  std::uint32_t reserved = 0;
  std::int32_t colorOrder = 0;
  // The file position of the colour-order field; 0 for an entry added since
  // the file was opened, whose image is in memory.
  std::int64_t imageOffset = 0;
  CLeadBitmap image;
  bool loaded = false;
};
