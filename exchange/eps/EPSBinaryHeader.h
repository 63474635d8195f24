// EPSBinaryHeader: the 30-byte header at the start of an EPS file that
// carries a preview image, little-endian, field by field:
//   0  u32  magic C5 D0 D3 C6 (0xC6D3D0C5)
//   4  u32  PostScript offset      8 u32 PostScript length
//  12  u32  metafile offset       16 u32 metafile length
//  20  u32  TIFF preview offset   24 u32 TIFF preview length
//  28  u16  checksum (0xFFFF: none)
// The EPS reader finds the PostScript text through it, the EPS export with
// a preview writes a placeholder first and fills it in when the PostScript
// text and the TIFF preview are known (AttachPreview), and the browser's
// thumbnail reader takes the TIFF preview from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CBinFile;

struct EPSBinaryHeader {
  static constexpr std::uint32_t kMagic = 0xC6D3D0C5u;
  static constexpr std::size_t kSize = 30;
  // Bytes copied at a time by CopyRest.
  static constexpr std::size_t kCopyBlock = 200000;

  std::uint32_t magic = 0;
  std::uint32_t psOffset = 0;
  std::uint32_t psLength = 0;
  std::uint32_t metafileOffset = 0;
  std::uint32_t metafileLength = 0;
  std::uint32_t tiffOffset = 0;
  std::uint32_t tiffLength = 0;
  std::uint16_t checksum = 0;

  // The magic, PostScript offset 30, no preview, checksum 0xFFFF; the
  // writers set the PostScript length and the metafile fields.
  void Init();
  // Reads 4 bytes and moves back: whether they are the magic.
  static bool HasMagic(CBinFile& file);
  // Reads the 30 bytes at the position; false when fewer are there.
  bool Read(CBinFile& file);
  // True when all 30 bytes were written.
  bool Write(CBinFile& file) const;
  // Positions the file at the PostScript offset; false when it cannot.
  bool SeekPostScript(CBinFile& file) const;
  // The header from the first 30 bytes of a buffer; false when it is
  // shorter or does not begin with the magic.
  bool FromBytes(const unsigned char* bytes, std::size_t size);
  // An empty text when every section lies inside a file of the length;
  // else what is wrong, for the user.
  std::string CheckSections(std::uint64_t fileLength) const;

  // Copies the rest of the source to the destination in blocks; false on a
  // read error or a short write.
  static bool CopyRest(CBinFile& source, CBinFile& destination);
  // Makes the EPS file (its first 30 bytes a placeholder) an EPS with the
  // TIFF preview: the header is written over the placeholder and the TIFF
  // appended, and the TIFF file is deleted. When a file cannot be opened
  // the system error is shown and false answered; when the append fails
  // the EPS, which would be broken, is deleted too.
  bool AttachPreview(const std::string& epsPath, const std::string& tiffPath);
};
