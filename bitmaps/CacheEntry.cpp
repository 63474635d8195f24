#include "bitmaps/CacheEntry.h"

#include <string>

#include "core/logs/Trace.h"
#include "platform/gdi/images/ImageFiles.h"

namespace {

bool ReadBytes(std::FILE* file, void* data, std::size_t size) {
  return std::fread(data, 1, size, file) == size;
}

template <typename T>
bool ReadLE(std::FILE* file, T& value) {
  unsigned char bytes[sizeof(T)];
  if (!ReadBytes(file, bytes, sizeof bytes)) return false;
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  value = static_cast<T>(v);
  return true;
}

template <typename T>
bool WriteLE(std::FILE* file, T value) {
  unsigned char bytes[sizeof(T)];
  const auto v = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
  return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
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
  return std::fseek(file, static_cast<long>(imageOffset + 4 + imageLength), SEEK_SET) == 0;
}

bool CCacheEntry::LoadData(std::FILE* file) {
  if (loaded) return true;
  if (imageOffset != 0 && std::fseek(file, static_cast<long>(imageOffset), SEEK_SET) == 0)
    ReadImage(file);
  return true;
}

bool CCacheEntry::ReadImage(std::FILE* file) {
  loaded = true;
  std::string bytes;
  if (imageLength < 0 || !ReadLE(file, colorOrder)) return true;
  bytes.resize(static_cast<std::size_t>(imageLength));
  std::string error;
  if (!ReadBytes(file, bytes.data(), bytes.size()))
    error = "the image is cut short";
  else if (image.LoadMemory(bytes, &error) == LEAD_SUCCESS)
    return true;
  TraceMsg("Cache entry %s: %s", name.c_str(), error.c_str());
  image.Free();
  return true;
}

bool CCacheEntry::Write(std::FILE* file) {
  std::fseek(file, 0, SEEK_END);
  TraceMsg("CCacheEntry::Write(at offset %ld, file %s)", std::ftell(file), name.c_str());
  if (name.size() > static_cast<std::size_t>(kMaxNameLength)) name.resize(kMaxNameLength);
  WriteLE(file, static_cast<std::int16_t>(name.size()));
  std::fwrite(name.data(), 1, name.size(), file);
  TraceMsg("write(1): tellp() = %ld", std::ftell(file));
  std::string bytes;
  std::string error;
  const bool encoded = EncodePngBytes(image.Pixels(), bytes, &error);
  imageLength = encoded ? static_cast<std::int32_t>(bytes.size()) : 0;
  WriteLE(file, imageLength);
  WriteLE(file, timeStamp);
  WriteLE(file, sourceSize);
  WriteLE(file, reserved);
  TraceMsg("write(2): tellp() = %ld", std::ftell(file));
  if (!encoded) {
    TraceMsg("Cache entry %s: %s", name.c_str(), error.c_str());
    WriteLE(file, std::int32_t{0});
    WriteLE(file, std::int16_t{0});
    std::fflush(file);
    return false;
  }
  colorOrder = image.GetColorOrder();
  WriteLE(file, colorOrder);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  TraceMsg("write(3): tellp() = %ld", std::ftell(file));
  std::fflush(file);
  return true;
}

void CCacheEntry::SetImage(const CLeadBitmap& bitmap) {
  image.Free();
  image.CopyFrom(bitmap);
}
