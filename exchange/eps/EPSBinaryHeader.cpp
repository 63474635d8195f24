/*
 * Reads, checks and writes the binary header in front of an EPS that carries a preview, and joins
 * a finished EPS with its TIFF file. Fields go through bytes one at a time, so neither struct
 * padding nor the machine's byte order reaches the file. Reading and checking are separate steps:
 * Read takes whatever 30 bytes it finds, HasMagic and FromBytes test the magic, and CheckSections
 * compares the sections with the file length.
 */
#include "exchange/eps/EPSBinaryHeader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"

namespace {

std::uint32_t Le32(const unsigned char* p) {
  // Each byte is widened before its shift; as an int, a top byte of 0x80 or more would not fit
  // after a shift by 24.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Parse(EPSBinaryHeader& h, const unsigned char* bytes) {
  h.magic = Le32(bytes);
  h.psOffset = Le32(bytes + 4);
  h.psLength = Le32(bytes + 8);
  h.metafileOffset = Le32(bytes + 12);
  h.metafileLength = Le32(bytes + 16);
  h.tiffOffset = Le32(bytes + 20);
  h.tiffLength = Le32(bytes + 24);
  h.checksum = static_cast<std::uint16_t>(bytes[28] | bytes[29] << 8);
}

void ShowFileError(const std::string& path, int error) {
  ShowFileOpenError(path.c_str(), error, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

// Leaves psLength and the metafile fields as they were, so a reused header needs them set
// afterwards.
void EPSBinaryHeader::Init() {
  magic = kMagic;
  psOffset = static_cast<std::uint32_t>(kSize);
  tiffOffset = 0;
  tiffLength = 0;
  checksum = 0xFFFF;
}

bool EPSBinaryHeader::HasMagic(CBinFile& file) {
  unsigned char bytes[4];
  const std::int64_t at = file.Tell();
  const std::size_t n = file.Read(bytes, sizeof bytes);
  // Moves back after a short read too, so the caller can go on from the same place.
  file.Seek(at, CBinFile::begin);
  return n == sizeof bytes && Le32(bytes) == kMagic;
}

bool EPSBinaryHeader::Read(CBinFile& file) {
  unsigned char bytes[kSize];
  // On a short read the fields keep their former values.
  if (file.Read(bytes, kSize) != kSize) return false;
  Parse(*this, bytes);
  return true;
}

bool EPSBinaryHeader::FromBytes(const unsigned char* bytes, std::size_t size) {
  if (!bytes || size < kSize || Le32(bytes) != kMagic) return false;
  Parse(*this, bytes);
  return true;
}

bool EPSBinaryHeader::Write(CBinFile& file) const {
  return file.WriteU32(magic) && file.WriteU32(psOffset) && file.WriteU32(psLength) &&
         file.WriteU32(metafileOffset) && file.WriteU32(metafileLength) &&
         file.WriteU32(tiffOffset) && file.WriteU32(tiffLength) && file.WriteU16(checksum);
}

bool EPSBinaryHeader::SeekPostScript(CBinFile& file) const {
  // Seek must answer the very offset asked for; another position counts as failure.
  return file.Seek(psOffset, CBinFile::begin) == static_cast<std::int64_t>(psOffset);
}

std::string EPSBinaryHeader::CheckSections(std::uint64_t fileLength) const {
  struct Section {
    const char* name;
    std::uint64_t offset, length;
  };
  const Section sections[] = {
      {"PostScript", psOffset, psLength},
      {"metafile preview", metafileOffset, metafileLength},
      {"TIFF preview", tiffOffset, tiffLength},
  };
  for (const Section& s : sections) {
    // A section of length 0 is absent, whatever its offset says.
    if (s.length == 0) continue;
    // The first test keeps the unsigned subtraction from wrapping. In a file of 1000 bytes, a
    // section of 200 at offset 900 fails, since only 100 bytes are left.
    if (s.offset > fileLength || s.length > fileLength - s.offset) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "The EPS header places its %s section (%llu bytes at offset %llu) past the "
                    "end of the file (%llu bytes).",
                    s.name, static_cast<unsigned long long>(s.length),
                    static_cast<unsigned long long>(s.offset),
                    static_cast<unsigned long long>(fileLength));
      return text;
    }
  }
  return {};
}

bool EPSBinaryHeader::CopyRest(CBinFile& source, CBinFile& destination) {
  std::vector<unsigned char> block(kCopyBlock);
  for (;;) {
    const std::int64_t left = source.Remaining();
    if (left <= 0) return true;
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::int64_t>(left, static_cast<std::int64_t>(kCopyBlock)));
    const std::size_t got = source.Read(block.data(), want);
    // The amount asked for never exceeds what remains, so a smaller count is a read error and not
    // the end of the file.
    if (got != want) return false;
    if (destination.Write(block.data(), got) != got) return false;
  }
}

bool EPSBinaryHeader::AttachPreview(const std::string& epsPath, const std::string& tiffPath) {
  std::unique_ptr<CBinFile> eps = CBinFile::Open(epsPath, CBinFile::kOpenReadWrite);
  if (!eps) {
    ShowFileError(epsPath, errno);
    std::remove(tiffPath.c_str());
    return false;
  }
  std::unique_ptr<CBinFile> tiff = CBinFile::Open(tiffPath, 0);
  if (!tiff) {
    // The error is shown before the EPS is closed, as closing could change errno.
    ShowFileError(tiffPath, errno);
    CBinFile::Close(eps);
    std::remove(tiffPath.c_str());
    return false;
  }
  // Measured before anything is appended: this length is also where the TIFF will start. An EPS of
  // 1030 bytes with a TIFF of 500 gets psLength 1000, tiffOffset 1030 and tiffLength 500.
  const std::int64_t epsLength = eps->GetLength();
  Init();
  psOffset = static_cast<std::uint32_t>(kSize);
  psLength = static_cast<std::uint32_t>(epsLength - static_cast<std::int64_t>(kSize));
  metafileOffset = 0;
  metafileLength = 0;
  tiffOffset = static_cast<std::uint32_t>(epsLength);
  tiffLength = static_cast<std::uint32_t>(tiff->GetLength());
  // The order matters: an EPS shorter than the placeholder is refused before a byte is written,
  // and the end must still lie at epsLength after the header is written, or tiffOffset would be
  // wrong.
  bool ok = epsLength >= static_cast<std::int64_t>(kSize) && eps->Seek(0, CBinFile::begin) == 0 &&
            Write(*eps) && eps->Seek(0, CBinFile::end) == epsLength && CopyRest(*tiff, *eps);
  CBinFile::Close(tiff);
  // A failed close counts as a failed append. Both files are closed before they are removed, since
  // Windows normally refuses to delete an open file.
  if (CBinFile::Close(eps) != 1) ok = false;
  std::remove(tiffPath.c_str());
  if (!ok) {
    // An EPS whose header points at a preview that is not all there is
    // broken for every reader: it goes.
    TraceMsg("EPS preview: appending %s to %s failed", tiffPath.c_str(), epsPath.c_str());
    std::remove(epsPath.c_str());
    AppMessageBox(("The preview could not be added; " + epsPath + " was removed.").c_str(), nullptr,
                  MB_OK | MB_ICONWARNING);
  }
  return ok;
}
