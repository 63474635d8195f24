#include "ui/browsers/EPSData.h"

#include <cstdint>

#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"

namespace {

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

}  // namespace

std::string CEPSData::TiffPreview(const std::string& bytes) {
  // The 30-byte header: signature, PostScript, metafile and TIFF sections
  // as offset and length, and a checksum.
  if (bytes.size() < 30 || Le32(bytes, 0) != 0xC6D3D0C5u) return {};
  const std::uint64_t offset = Le32(bytes, 20);
  const std::uint64_t length = Le32(bytes, 24);
  if (length == 0 || offset + length > bytes.size()) return {};
  return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

bool CEPSData::Load() {
  picture_.Create(1, 1, 1);
  loaded_ = false;
  const std::string preview = TiffPreview(ReadFileToString(ResolvePathCase(path_).c_str()));
  if (preview.empty()) return false;
  std::string error;
  loaded_ = picture_.LoadMemory(preview, &error) == LEAD_SUCCESS;
  if (!loaded_) picture_.Create(1, 1, 1);
  return loaded_;
}
