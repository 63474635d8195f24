// A library picture's embedded record: its bytes inside a layout.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "bitmaps/imagefills/TiledImage.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"

namespace {

constexpr std::size_t kCopyBlock = 100000;

void WarnWrite(const std::string& text) {
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

bool CTiledImage::WriteEmbeddedFile(CBinFile& file) const {
  if (embedded_) {
    // The length goes out first, since the reader needs it to know how many bytes follow. A short
    // write of the bytes counts as a failure as well.
    if (!file.WriteI32(static_cast<LONG>(raw_.size())) ||
        file.Write(raw_.data(), raw_.size()) < raw_.size()) {
      WarnWrite(FormatTemp511(TranslateText("WriteEmbeddedFile (raw): %s"), std::strerror(errno)));
      return false;
    }
    return true;
  }
  if (file.AppendFile(sourcePath_, true) == 0) {
    WarnWrite(FormatTemp511(TranslateText("WriteEmbeddedFile: %s : %s"), sourcePath_.c_str(),
                            std::strerror(errno)));
    return false;
  }
  return true;
}

// Unlike the CBinFile form, the embedded branch has no write result to test and answers true once
// the calls return. A source file of length 0 copies nothing and so ends in the warning.
bool CTiledImage::WriteEmbeddedFile(CArchive& archive) const {
  if (embedded_) {
    archive << static_cast<LONG>(raw_.size());
    if (!raw_.empty()) archive.Write(raw_.data(), raw_.size());
    return true;
  }
  if (CopyFileToArchive(sourcePath_, true, archive) == 0) {
    WarnWrite(FormatTemp511(TranslateText("WriteEmbeddedFile: %s : %s"), sourcePath_.c_str(),
                            std::strerror(errno)));
    return false;
  }
  return true;
}

std::size_t CTiledImage::CopyFileToArchive(const std::string& path, bool withLength,
                                           CArchive& archive) {
  // Opened at the end, so that tellg gives the length at once; the position goes back to 0 before
  // the copying.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  const std::streamoff length = in.tellg();
  // The length field holds a signed 32-bit count.
  if (length < 0 || length > 0x7FFFFFFF) return 0;
  in.seekg(0);
  if (withLength) archive << static_cast<LONG>(length);
  std::vector<char> block(kCopyBlock);
  std::size_t total = 0;
  // The last read usually comes up short and ends the loop, but gcount still tells what arrived,
  // so those bytes are written first. A file of 250000 bytes goes out as 100000, 100000 and 50000.
  // The total leaves out the length field.
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    archive.Write(block.data(), got);
    total += got;
  }
  return total;
}
