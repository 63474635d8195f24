/*
 * Cuts the TIFF preview out of an EPS file's bytes and decodes it into the inherited picture,
 * which is left 1 by 1 when either step fails.
 */
#include "ui/browsers/EPSData.h"

#include <cstdint>

#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "exchange/eps/EPSBinaryHeader.h"

std::string CEPSData::TiffPreview(const std::string& bytes) {
  EPSBinaryHeader header;
  if (!header.FromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
    return {};
  const std::uint64_t offset = header.tiffOffset;
  const std::uint64_t length = header.tiffLength;
  // Summed in 64 bits so that large header values cannot wrap: offset 30 and length 100 in 120
  // bytes give 130, so nothing is returned.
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
