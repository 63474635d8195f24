/*
 * Reads one entry header of a thumbnail cache file and leaves the file at the next entry, so that
 * repeated calls walk the list; lengths are checked before they size a string or move the
 * position.
 */
#include "bitmaps/CacheEntry.h"

#include <string>

#include "core/logs/Trace.h"

namespace {

bool ReadBytes(std::FILE* file, void* data, std::size_t size) {
  return std::fread(data, 1, size, file) == size;
}

// Builds the number from its lowest byte up, whatever the machine's byte order: 34 12 reads as
// 0x1234. A short read leaves value unchanged.
template <typename T>
bool ReadLE(std::FILE* file, T& value) {
  unsigned char bytes[sizeof(T)];
  if (!ReadBytes(file, bytes, sizeof bytes)) return false;
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  value = static_cast<T>(v);
  return true;
}

long FileLength(std::FILE* file) {
  const long at = std::ftell(file);
  if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  std::fseek(file, at, SEEK_SET);
  return end;
}

}  // namespace

bool CCacheEntry::ReadHeader(std::FILE* file) {
  std::int16_t length = 0;
  if (!ReadLE(file, length) || length < 1) {
    TraceMsg("GetHeader() - reached last entry");
    return false;
  }
  if (length > kMaxNameLength) {
    TraceMsg("GetHeader() - name of %d characters: the list ends", length);
    return false;
  }
  // From here on, a false return can leave the entry partly overwritten.
  name.assign(static_cast<std::size_t>(length), '\0');
  if (!ReadBytes(file, name.data(), name.size())) return false;
  TraceMsg("GetHeader() - entry name: %s", name.c_str());
  if (!ReadLE(file, imageLength) || !ReadLE(file, timeStamp) || !ReadLE(file, sourceSize) ||
      !ReadLE(file, reserved))
    return false;
  imageOffset = std::ftell(file);
  const long end = FileLength(file);
  // A damaged length would send the next read anywhere: the list ends.
  if (imageLength < 0 || imageOffset < 0 || end < 0 ||
      static_cast<std::int64_t>(imageLength) + 4 > end - imageOffset)
    return false;
  // imageLength does not count the four bytes of the colour-order field: an image at 100 with
  // length 500 puts the next entry at 604.
  return std::fseek(file, static_cast<long>(imageOffset + 4 + imageLength), SEEK_SET) == 0;
}
