// CCacheEntry: one thumbnail of the browser's cache file (ThumbnailCache.h):
// the source file's path, its last write time and size when the entry was
// made, and where the thumbnail's bytes lie in the file. User-interface
// thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CCacheEntry {
 public:
  // The longest path an entry holds.
  static constexpr int kMaxNameLength = 259;

  // Reads an entry's header at the file position and moves past its image.
  // False at the end of the list: a name length below 1, the end of the
  // file, and (a damaged file) a name longer than kMaxNameLength, an image
  // length below 0 or an image that reaches beyond the file's end.
  bool ReadHeader(std::FILE* file);
  std::string name;
  std::int32_t imageLength = 0;
  std::uint64_t timeStamp = 0;
  std::uint32_t sourceSize = 0;
  std::uint32_t reserved = 0;
  // The file position of the image's colour-order field.
  std::int64_t imageOffset = 0;
};
