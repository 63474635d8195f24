/*
 * Turns icon files into table entries and back. ParseHighColorIcons walks the loaded bytes with a
 * FieldReader, adding an entry per record, and LoadHighColorIcons turns a bad result into a
 * warning. Saving builds all the bytes in FormatHighColorIcons before anything is written. Reader
 * and writer must agree on the order and width of the fields, and PeekHighColorIconSize depends on
 * the same header layout through fixed offsets.
 */
#include "ui/toolbox/HCIconFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/ByteOrder.h"
#include "platform/files/PlatformFiles.h"
#include "services/resources/ResourceStrings.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

constexpr char kMagic[] = "HCICONS";
// Counts the terminating zero of kMagic, so FormatHighColorIcons writes it too; the readers
// compare just the seven letters.
constexpr std::size_t kMagicSize = 8;
constexpr std::uint16_t kFileVersion = 2;
constexpr std::uint16_t kRecordVersion = 1;

// Reads fixed-width fields from a byte range; a read past the end fails and
// leaves the cursor where it was.
class FieldReader {
 public:
  FieldReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Take(std::size_t n, const std::uint8_t** at) {
    // used_ never exceeds size_, so the subtraction cannot wrap, while used_ + n could overflow
    // for a huge n. The pointer handed out leads into the caller's bytes, which must outlive it.
    if (size_ - used_ < n) return false;
    *at = data_ + used_;
    used_ += n;
    return true;
  }
  bool U16(std::uint16_t* v) {
    const std::uint8_t* at = nullptr;
    if (!Take(2, &at)) return false;
    *v = GetLE16(at);
    return true;
  }
  bool U32(std::uint32_t* v) {
    const std::uint8_t* at = nullptr;
    if (!Take(4, &at)) return false;
    *v = GetLE32(at);
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

void PutU16(std::string& out, std::uint16_t v) {
  std::uint8_t b[2];
  PutLE16(b, v);
  out.append(reinterpret_cast<const char*>(b), 2);
}

void PutU32(std::string& out, std::uint32_t v) {
  std::uint8_t b[4];
  PutLE32(b, v);
  out.append(reinterpret_cast<const char*>(b), 4);
}

void Warn(const char* format, const std::string& path) {
  char text[1200];
  // The translated text serves as the format, so a translation must keep exactly one %s. Text
  // beyond the buffer is cut off.
  std::snprintf(text, sizeof text, TranslateText(format), path.c_str());
  AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
}

std::string CurrentHciPath() { return CurrentToolboxConfig().GetHciPath(); }

}  // namespace

HCIconFileResult ParseHighColorIcons(const std::uint8_t* data, std::size_t size, CHCIcons& table) {
  table.Clear();
  FieldReader in(data, size);
  const std::uint8_t* magic = nullptr;
  if (!in.Take(kMagicSize, &magic) || std::memcmp(magic, kMagic, 7) != 0)
    return HCIconFileResult::kNotIconFile;
  std::uint16_t version = 1;
  // A file ending right after the magic counts as version 1 with no icons: the failed read leaves
  // count at 0, the loop does not run and the result is kRead.
  if (!in.U16(&version)) version = 1;
  std::uint32_t count = 0;
  in.U32(&count);
  std::uint32_t headerWidth = 0;
  std::uint32_t headerHeight = 0;
  // Missing header sizes matter only when records are to follow. Version 1 has none, so its
  // records may differ in size.
  if (version >= 2 && (!in.U32(&headerWidth) || !in.U32(&headerHeight)) && count > 0)
    return HCIconFileResult::kCorrupt;
  // The count is only a promise: records are read while the bytes last, so
  // a large count allocates nothing by itself.
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint16_t recordVersion = 0;
    std::uint32_t id = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bytes = 0;
    const bool fields = in.U16(&recordVersion) && in.U32(&id) && in.U32(&width) &&
                        in.U32(&height) && in.U32(&bytes);
    const bool sized = fields && width <= kMaxIconSide && height <= kMaxIconSide &&
                       (version < 2 || (width == headerWidth && height == headerHeight));
    // May wrap for huge sizes, but is used only once sized holds, when it is at most 256 * 256 * 4
    // = 262144.
    const std::uint32_t expected = width * height * 4;
    const std::uint8_t* pixels = nullptr;
    // The byte count is matched to the size before Take moves past the pixels. Any failure also
    // drops the entries added so far, so a caller gets the whole file or nothing.
    if (!sized || (bytes != 0 && bytes != expected) || !in.Take(bytes, &pixels)) {
      table.Clear();
      return HCIconFileResult::kCorrupt;
    }
    const bool duplicate = table.FindById(id) != nullptr;
    if (duplicate) {
      TraceMsg("Command %d is a duplicate assignment!", static_cast<int>(id));
      id = 0;
    }
    std::vector<std::uint8_t> picture;
    if (bytes) picture.assign(pixels, pixels + bytes);
    HCIcon& icon =
        table.AddIcon(id, static_cast<int>(width), static_cast<int>(height), std::move(picture));
    if (!duplicate) icon.name = GetResStringAfterNewline(id);
  }
  return HCIconFileResult::kRead;
}

std::string FormatHighColorIcons(const CHCIcons& table) {
  std::string out;
  if (table.GetCount() == 0) return out;
  out.append(kMagic, kMagicSize);
  PutU16(out, kFileVersion);
  PutU32(out, static_cast<std::uint32_t>(table.GetCount()));
  PutU32(out, static_cast<std::uint32_t>(table[0].width));
  PutU32(out, static_cast<std::uint32_t>(table[0].height));
  // A table of one 32 x 32 icon comes to 22 header bytes, 18 bytes of record fields and 4096 of
  // pixels, 4136 in all.
  for (int i = 0; i < table.GetCount(); ++i) {
    const HCIcon& icon = table[i];
    PutU16(out, kRecordVersion);
    PutU32(out, icon.id);
    PutU32(out, static_cast<std::uint32_t>(icon.width));
    PutU32(out, static_cast<std::uint32_t>(icon.height));
    PutU32(out, static_cast<std::uint32_t>(icon.pixels.size()));
    out.append(reinterpret_cast<const char*>(icon.pixels.data()), icon.pixels.size());
    if (icon.HasBitmap())
      TraceMsg("Wrote icon for ID %d : %d x %d = %d bytes", static_cast<int>(icon.id), icon.width,
               icon.height, static_cast<int>(icon.pixels.size()));
  }
  return out;
}

bool LoadHighColorIcons() { return LoadHighColorIcons(CurrentHciPath()); }

bool LoadHighColorIcons(const std::string& path) {
  std::string bytes;
  if (!PlatformReadFile(path, bytes)) return false;
  CHCIcons& table = TheHCIcons();
  switch (ParseHighColorIcons(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                              table)) {
    case HCIconFileResult::kRead:
      return true;
    case HCIconFileResult::kNotIconFile:
      Warn("%s is not an HCIcon file!", path);
      return false;
    case HCIconFileResult::kCorrupt:
      Warn("%s is corrupt, high color mode disabled.", path);
      return false;
  }
  return false;
}

bool SaveHighColorIcons(const std::string& path, const CHCIcons& table) {
  const std::string bytes = FormatHighColorIcons(table);
  return PlatformWriteFileAtomically(path, bytes.data(), bytes.size());
}

int PeekHighColorIconSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Eighteen bytes reach just through the width: magic 8, version 2, count 4, width 4. That puts
  // the version at offset 8 and the width at 14; a shorter file gives 0.
  std::uint8_t header[18] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  if (std::memcmp(header, kMagic, 7) != 0 || GetLE16(header + 8) < 2) return 0;
  return static_cast<int>(GetLE32(header + 14));
}
