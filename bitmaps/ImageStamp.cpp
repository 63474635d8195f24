/*
 * Gets a small preview picture out of an image file without decoding the full image.
 * ReadImageStamp reads the start of the file and lets ExifThumbnail walk the JPEG segments to an
 * embedded thumbnail, which is then loaded from memory. If none is found and the file begins as a
 * TIFF, ReadTiffStamp looks for a reduced page instead. TiffWords reads the numbers inside the
 * Exif block in the block's own byte order.
 */
#include "bitmaps/ImageStamp.h"

#include <cstdint>
#include <fstream>

#include "bitmaps/LeadBitmap.h"
#include "core/files/PathHelpers.h"
#include "platform/gdi/images/TiffFile.h"

namespace {

// Reads 16 and 32-bit words of a TIFF block in its own byte order.
struct TiffWords {
  // Only a reference is held, so the block must outlive the reader.
  const std::string& data;
  std::size_t base;
  bool little;

  // The sum is formed in 64 bits, so a large 32-bit offset from the file cannot wrap round and
  // appear to fit. The readers below do not check, so call this first.
  bool Fits(std::uint64_t at, std::uint64_t size) const { return base + at + size <= data.size(); }
  std::uint32_t Byte(std::uint64_t at) const {
    return static_cast<unsigned char>(data[static_cast<std::size_t>(base + at)]);
  }
  std::uint32_t U16(std::uint64_t at) const {
    // Bytes 01 02 give 0x0201 in little-endian order and 0x0102 in big-endian order.
    return little ? Byte(at) | Byte(at + 1) << 8 : Byte(at) << 8 | Byte(at + 1);
  }
  std::uint32_t U32(std::uint64_t at) const {
    return little ? U16(at) | U16(at + 2) << 16 : U16(at) << 16 | U16(at + 2);
  }
};

}  // namespace

std::string ExifThumbnail(const std::string& bytes) {
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8)
    return {};
  // Walk the segments before the image data for the Exif block (APP1).
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return {};
    const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
    // After the end marker or the start of scan there are no more header segments to walk.
    if (marker == 0xD9 || marker == 0xDA) return {};
    const std::size_t length =
        static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
    // The stored length counts its own two bytes, so less than 2 is invalid.
    if (length < 2 || at + 2 + length > bytes.size()) return {};
    // The minimum of 16 is 2 length bytes, 6 for the Exif signature and 8 for the TIFF header.
    // Other APP1 blocks are passed over.
    if (marker == 0xE1 && length >= 16 &&
        bytes.compare(at + 4, 6, std::string("Exif\0\0", 6)) == 0) {
      // Offsets in the block count from the TIFF header, 10 bytes after the marker: 2 marker, 2
      // length and 6 signature bytes. A length of 16 leaves a block of 8.
      const std::size_t base = at + 10;
      const std::string block = bytes.substr(base, length - 8);
      if (block.size() < 8) return {};
      const bool little = block[0] == 'I' && block[1] == 'I';
      if (!little && !(block[0] == 'M' && block[1] == 'M')) return {};
      const TiffWords tiff{block, 0, little};
      std::uint64_t ifd = tiff.U32(4);
      // The first directory describes the image; the second its thumbnail.
      if (!tiff.Fits(ifd, 2)) return {};
      const std::uint64_t entries = tiff.U16(ifd);
      if (!tiff.Fits(ifd + 2 + entries * 12, 4)) return {};
      // The link to the next directory follows the 12-byte entries. With the first directory at 8
      // and 10 entries, it lies at 8 + 2 + 120 = 130.
      ifd = tiff.U32(ifd + 2 + entries * 12);
      if (ifd == 0 || !tiff.Fits(ifd, 2)) return {};
      const std::uint64_t count = tiff.U16(ifd);
      std::uint64_t offset = 0;
      std::uint64_t size = 0;
      for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = ifd + 2 + i * 12;
        if (!tiff.Fits(entry, 12)) return {};
        const std::uint32_t tag = tiff.U16(entry);
        // Tags 0x0201 and 0x0202 give the offset and byte count of the JPEG thumbnail; an entry's
        // value starts 8 bytes in.
        if (tag == 0x0201) offset = tiff.U32(entry + 8);
        if (tag == 0x0202) size = tiff.U32(entry + 8);
      }
      if (size == 0 || !tiff.Fits(offset, size)) return {};
      return block.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    }
    at += 2 + length;
  }
  return {};
}

namespace {

// The Exif block lies in the first 64 KB after the start marker.
constexpr std::size_t kStampSearchBytes = 2 + 4 + 65535;

bool ReadTiffStamp(const std::string& path, CLeadBitmap& bitmap) {
  TiffImageInfo info;
  if (ReadTiffImage(path, 0, info, nullptr) != kTiffRead) return false;
  // The search starts at page 1, as page 0 is the main image. The first reduced page settles the
  // result, even if reading its rows fails.
  for (int page = 1; page < info.pages; ++page) {
    TiffImageInfo pageInfo;
    if (ReadTiffImage(path, page, pageInfo, nullptr) != kTiffRead || !pageInfo.reduced) continue;
    if (bitmap.Create(static_cast<int>(pageInfo.width), static_cast<int>(pageInfo.height), 32) !=
        LEAD_SUCCESS)
      return false;
    const auto row = [&bitmap, &pageInfo](std::uint32_t y, const std::uint32_t* argb) {
      for (std::uint32_t x = 0; x < pageInfo.width; ++x)
        bitmap.SetPixel(static_cast<int>(x), static_cast<int>(y), argb[x]);
      return TiffRowResult::kGoOn;
    };
    return ReadTiffImage(path, page, pageInfo, row) == kTiffRead;
  }
  return false;
}

}  // namespace

bool ReadImageStamp(const std::string& path, CLeadBitmap& bitmap) {
  const std::string resolved = ResolvePathCase(path);
  std::string head(kStampSearchBytes, '\0');
  std::ifstream in(resolved, std::ios::binary);
  if (!in) return false;
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer is normal: gcount tells how much arrived, and the padding is
  // cut off so that it is not parsed.
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::string thumbnail = ExifThumbnail(head);
  if (!thumbnail.empty()) {
    std::string error;
    // A thumbnail that was found but cannot be decoded ends the attempt with false; the TIFF route
    // is not tried.
    return bitmap.LoadMemory(thumbnail, &error) == LEAD_SUCCESS;
  }
  // The length 4 is given because both signatures contain a NUL, at which a plain literal would
  // end.
  const bool tiff = head.size() >= 4 && (head.compare(0, 4, std::string("II*\0", 4)) == 0 ||
                                         head.compare(0, 4, std::string("MM\0*", 4)) == 0);
  return tiff && ReadTiffStamp(resolved, bitmap);
}
