// Embedded tiles: the library's pictures carried inside layouts, and the
// pictures such layouts bring restored into the library.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "core/files/FileHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTraceTagTiles = 14;  // "TIL"
constexpr const char* kEmbeddedFolder = "Embedded";

// Whether the file holds exactly the bytes: same length, same byte sum,
// same bytes.
bool FileHolds(const std::string& path, const std::string& bytes) {
  // The error_code overloads let a missing file answer false instead of throwing. The size test
  // comes first because it reads no content; equal sums do not prove equal bytes, so the full
  // comparison decides.
  std::error_code error;
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) != bytes.size()) return false;
  if (FileByteSum(path) != TileByteSum(bytes.data(), bytes.size())) return false;
  return ReadFileToString(path.c_str()) == bytes;
}

void RefuseTile(const std::string& name, const std::string& folder, const char* why) {
  const std::string text =
      FormatTemp511(TranslateText("The image-fill tile \"%s\" in \"%s\" was not restored: %s."),
                    name.c_str(), folder.c_str(), TranslateText(why));
  TraceMsgUngated("%s", text.c_str());
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

bool CImageFillLibrary::WriteBytesToFile(const std::string& path, const std::string& bytes) {
  // Refused before the open, since opening with trunc would already create or empty the file.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the state is tested, so that buffered bytes that fail to reach the disk count as
  // a failure too.
  out.close();
  return static_cast<bool>(out);
}

// The record is a 32-bit length followed by that many bytes. A tile the library does not know
// still takes four bytes, a length of 0, which ReadEmbeddedTile takes for no tile.
bool CImageFillLibrary::WriteEmbeddedTile(const std::string& name, const std::string& folder,
                                          CBinFile& file) {
  CTiledImage* entry = FindEntry(name, folder);
  if (entry && entry->WriteEmbeddedFile(file)) return true;
  // Nothing (or not all) of the picture went out: a record without one.
  if (!entry) file.WriteI32(0);
  return false;
}

bool CImageFillLibrary::WriteEmbeddedTileToArchive(const std::string& name,
                                                   const std::string& folder, CArchive& archive) {
  CTiledImage* entry = FindEntry(name, folder);
  if (entry && entry->WriteEmbeddedFile(archive)) return true;
  if (!entry) archive << static_cast<LONG>(0);
  return false;
}

// Name and folder go in as the layout has them and may come back changed by RestoreEmbedded. The
// result counts the picture bytes taken from the file, even when the tile was refused, because
// they are consumed either way.
int CImageFillLibrary::ReadEmbeddedTile(std::string& name, std::string& folder, CBinFile& file) {
  const LONG size = file.ReadI32();
  if (size <= 0) return 0;
  // A length past the end leaves nothing of the layout to read after it.
  if (size > file.Remaining()) file.Fail("an embedded tile beyond the end of the file");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  file.ReadExact(bytes.data(), bytes.size());
  RestoreEmbedded(name, folder, bytes);
  return size;
}

int CImageFillLibrary::ReadEmbeddedTileFromArchive(std::string& name, std::string& folder,
                                                   CArchive& archive) {
  LONG size = 0;
  archive >> size;
  if (size <= 0) return 0;
  // The size is above 0 here, so the cast cannot turn a negative length into a huge one. Testing
  // before the string is made keeps a damaged length from asking for up to 2 GB.
  if (static_cast<std::size_t>(size) > archive.BytesLeft())
    throw CArchiveException(CArchiveException::endOfFile,
                            "an embedded tile beyond the end of the archive");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  archive.Read(bytes.data(), bytes.size());
  RestoreEmbedded(name, folder, bytes);
  return size;
}

// True means these bytes stand in the library under name and folder, which may now point into the
// Embedded folder; on false both strings are as they came in. The search goes from the known entry
// to the tile's own path, then to numbered names in Embedded, and only a tile found nowhere is
// decoded and written.
bool CImageFillLibrary::RestoreEmbedded(std::string& name, std::string& folder,
                                        const std::string& bytes) {
  if (bytes.empty() || name.empty()) return false;
  // Both folders are tested up front, because the tile may end in either one.
  if (!IsPlainImageFillName(name, folder) || !IsPlainImageFillName(name, kEmbeddedFolder)) {
    RefuseTile(name, folder, "its name is not a plain file name inside the image-fill folder");
    return false;
  }
  const std::uint32_t sum = TileByteSum(bytes.data(), bytes.size());
  if (CTiledImage* entry = FindEntry(name, folder)) {
    if (entry->IsEmbedded() ? entry->GetRawBytes() == bytes
                            : FileHolds(entry->GetSourcePath(), bytes))
      return true;
  }
  std::string targetFolder = folder, targetName = name;
  std::string target = GetImageFillFilePath(name, folder);
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as taken
  // and is not written through.
  if (fs::exists(fs::symlink_status(target, error))) {
    DebugTrace(kTraceTagTiles, "de-Serializing embedded tile: CRCs don't match, not present: %s",
               name.c_str());
    const fs::path plain(name);
    const std::string base = plain.stem().string(), ext = plain.extension().string();
    targetFolder = kEmbeddedFolder;
    target.clear();
    // For "oak.png" the candidates are oak.png, oak1.png and so on up to oak99.png, 100 in all.
    for (int i = 0; i < 100; ++i) {
      const std::string candidate = i == 0 ? base + ext : base + std::to_string(i) + ext;
      const std::string path = GetImageFillFilePath(candidate, targetFolder);
      if (!IsPlainImageFillName(candidate, targetFolder)) continue;
      // A copy restored earlier is used again, so opening the same layout twice does not add a
      // second file.
      if (FileHolds(path, bytes)) {
        DebugTrace(kTraceTagTiles,
                   "Using existing file '%s' in place of embedded tile in Serialize (%08X)",
                   path.c_str(), sum);
        name = candidate;
        folder = targetFolder;
        FindEntry(name, folder);  // a file put there since the scan is found
        return true;
      }
      if (fs::exists(fs::symlink_status(path, error))) {
        DebugTrace(kTraceTagTiles, "'%s' exists, trying again", path.c_str());
        continue;
      }
      targetName = candidate;
      target = path;
      break;
    }
    if (target.empty()) return false;  // every candidate taken
  }
  // Only a picture goes into the library: bytes that do not decode (a
  // damaged record) are refused and the tile stays missing.
  CLeadBitmap check;
  std::string why;
  if (check.LoadMemory(bytes, &why) != LEAD_SUCCESS || check.GetWidth() <= 0 ||
      check.GetHeight() <= 0) {
    RefuseTile(name, folder, "its bytes are not a picture");
    return false;
  }
  CreateLibraryFolders(targetFolder);
  fs::create_directories(fs::path(target).parent_path(), error);
  DebugTrace(kTraceTagTiles, "Adding to %s folder: %s", targetFolder.c_str(), target.c_str());
  if (!WriteBytesToFile(target, bytes)) {
    TraceMsgUngated("The embedded tile %s could not be written", target.c_str());
    return false;
  }
  // The caller's strings change only after the write has succeeded. If oak.png was taken in both
  // folders, the layout goes on with oak1.png in Embedded.
  name = targetName;
  folder = targetFolder;
  Load(folder, 0, nullptr, false);
  return true;
}
