/*
 * Translates colours between two ICC profiles through LittleCMS, either by running the transform
 * itself or, for RGB input, by one read in a table of all 2^24 colours. Create makes the transform
 * that BuildColorMap needs; BuildColorMap then takes the table from its cache file, or fills it
 * from the transform and saves it. mapReady_ is set only once map_ is complete, so readers of the
 * table take no lock. GetColorTransform hands out shared objects that have been through Create but
 * have no table yet.
 */
#include "bitmaps/colormanagement/BitmapCM.h"

#include <lcms2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

#include "bitmaps/Color6.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/ProgressSink.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/system/ThreadId.h"
#include "services/FileSHA1.h"

namespace fs = std::filesystem;

namespace {

// Null gives an empty field, which OpenProfile and ProfileKey take as the built-in sRGB profile.
// strncpy writes no terminator when the name fills the field, so the last byte is set by hand.
void CopyName(char (&field)[260], const char* name) {
  field[0] = 0;
  if (!name) return;
  std::strncpy(field, name, sizeof field - 1);
  field[sizeof field - 1] = 0;
}

cmsHPROFILE OpenProfile(const char* path) {
  if (!path || !*path) return cmsCreate_sRGBProfile();
  return cmsOpenProfileFromFile(path, "r");
}

// What keys a profile's table: the digest of the profile file's bytes, so
// that an edited profile, or another one of the same name, never finds a
// table made from different contents; "sRGB" for the built-in profile.
// Empty when the file cannot be read.
std::string ProfileKey(const char* path) {
  if (!path || !*path) return "sRGB";
  return FileSHA1Text(path);
}

}  // namespace

// Atomic because build_ belongs to one object: two different transforms may fill their tables at
// the same time.
std::atomic<long long> CBitmapCM::progressSteps_{0};

CBitmapCM::CBitmapCM(const char* inputName, const char* outputName, int iccIntent)
    : intent_(iccIntent) {
  CopyName(sourceName_, inputName);
  CopyName(destinationName_, outputName);
}

CBitmapCM::~CBitmapCM() {
  if (transform_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform_));
}

bool CBitmapCM::Create() {
  if (transform_) return true;
  cmsHPROFILE in = OpenProfile(sourceName_);
  cmsHPROFILE out = OpenProfile(destinationName_);
  if (!in) {
    TraceMsg("Can't open input profile at '%s'", sourceName_);
  } else if (!out) {
    // The output must be RGB because both transforms below write RGB bytes.
    TraceMsg("Can't open output profile at '%s'", destinationName_);
  } else if (cmsGetColorSpace(out) != cmsSigRgbData) {
    TraceMsg("Color profile '%s' is not an RGB profile", destinationName_);
  } else {
    const cmsColorSpaceSignature space = cmsGetColorSpace(in);
    inputCMYK_ = space == cmsSigCmykData;
    // Any other input space, such as grey or Lab, leaves transform_ null and is traced below. The
    // RGB transform needs cmsFLAGS_COPY_ALPHA: without it LittleCMS does not carry the fourth byte
    // over, and TranslateColors relies on it to keep the top byte.
    if (inputCMYK_ || space == cmsSigRgbData)
      transform_ = inputCMYK_ ? cmsCreateTransform(in, TYPE_CMYK_8, out, TYPE_RGB_8,
                                                   static_cast<cmsUInt32Number>(intent_), 0)
                              : cmsCreateTransform(in, TYPE_RGBA_8, out, TYPE_RGBA_8,
                                                   static_cast<cmsUInt32Number>(intent_),
                                                   cmsFLAGS_COPY_ALPHA);
    if (!transform_)
      TraceMsg(inputCMYK_ ? "Can't create CMYK color transform" : "Can't create color transform");
  }
  // A LittleCMS transform does not need its profiles once it is made, so both are closed on
  // success and failure alike, including when only one could be opened.
  if (in) cmsCloseProfile(in);
  if (out) cmsCloseProfile(out);
  return transform_ != nullptr;
}

void CBitmapCM::FillTable() {
  // The cube a block of one blue value at a time: 65536 colours whose
  // index is their COLORREF value, read by LittleCMS as R, G, B, A bytes.
  constexpr std::size_t kBlock = 65536;
  map_.resize(kTableEntries);
  // Band threads can get here too; they report to the silent sink, and only the user-interface
  // thread drives the program's progress display.
  CProgressSink& sink = PlatformOnUiThread() ? ProgramProgress() : SilentProgress();
  CProgressScope progress(sink, "Configuring ICC Profile", 256);
  for (std::uint32_t b = 0; b < 256; ++b) {
    std::uint32_t* block = &map_[b * kBlock];
    // With b = 2 and i = 0x0503 the value is 0x00020503: red 3, green 5, blue 2, which is also its
    // index in the table.
    for (std::uint32_t i = 0; i < kBlock; ++i) block[i] = i | b << 16;
    // Works in place because both sides have four bytes a pixel. That holds for the RGB transform
    // only, which is why BuildColorMap turns CMYK input away first.
    cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), block, block,
                   static_cast<cmsUInt32Number>(kBlock));
    // R, G, B bytes to the table's B, G, R order, fourth byte 0.
    for (std::uint32_t i = 0; i < kBlock; ++i) {
      // A translated red 0x11, green 0x22, blue 0x33 is read as 0x00332211 and stored as
      // 0x00112233.
      const std::uint32_t v = block[i];
      block[i] = (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
    }
    progress.SetPos(static_cast<int>(b));
    ++progressSteps_;
  }
}

bool CBitmapCM::BuildColorMap() {
  if (HasColorMap()) return true;
  std::lock_guard<std::mutex> lock(build_);
  // A caller that waited finds the table the first one made.
  if (HasColorMap()) return true;
  // The transform is required even when a cache file could be loaded.
  if (!transform_ || inputCMYK_) return false;
  if (LoadCache()) return true;
  FillTable();
  // Set after the last entry is written, since readers test the flag without the lock, and before
  // SaveCache, which refuses to write while the flag is false. A failed save does not matter here:
  // the table in memory is used anyway.
  mapReady_ = true;
  SaveCache();
  return true;
}

// Reads and digests both profile files on each call. Two built-in profiles at intent 0 give
// "sRGB_to_sRGB_0.iccmap".
std::string CBitmapCM::CacheFilePath() const {
  const std::string source = ProfileKey(sourceName_);
  const std::string destination = ProfileKey(destinationName_);
  if (source.empty() || destination.empty()) return {};
  const std::string name =
      source + "_to_" + destination + "_" + std::to_string(intent_) + ".iccmap";
  return GetDataFilePath(name.c_str());
}

namespace {

// A file LoadCache takes: a regular file of exactly the table's size.
bool IsCompleteCacheFile(const std::string& path) {
  // The overloads with an error code return instead of throwing when the file is missing or cannot
  // be examined.
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  const std::uintmax_t size = fs::file_size(path, error);
  return !error && size == CBitmapCM::kTableBytes;
}

}  // namespace

bool CBitmapCM::SaveCache() const {
  if (!HasColorMap()) return false;
  const std::string path = CacheFilePath();
  if (path.empty() || IsCompleteCacheFile(path)) return false;
  std::error_code error;
  // In the same folder as the final file, so that the rename stays within one file system.
  const std::string temporary = path + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  const std::size_t written = std::fwrite(map_.data(), 1, kTableBytes, file);
  // Buffered bytes may reach the disk only at fclose, so a full disk can show up here after a
  // complete fwrite.
  const bool closed = std::fclose(file) == 0;
  if (written != kTableBytes || !closed) {
    fs::remove(temporary, error);
    TraceMsg("UNABLE TO SAVE ICCMAP CACHE TO DISK");
    return false;
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    TraceMsg("UNABLE TO SAVE ICCMAP CACHE TO DISK");
    return false;
  }
  return true;
}

bool CBitmapCM::LoadCache() {
  if (HasColorMap()) return true;
  const std::string path = CacheFilePath();
  if (path.empty() || !IsCompleteCacheFile(path)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // Read into a table of its own, so that a short read leaves map_ as it was.
  std::vector<std::uint32_t> table(kTableEntries);
  const std::size_t read = std::fread(table.data(), 1, kTableBytes, file);
  std::fclose(file);
  if (read != kTableBytes) return false;
  // The entries must be in place before the flag lets readers in. No lock is taken here;
  // BuildColorMap calls this with build_ held.
  map_ = std::move(table);
  mapReady_ = true;
  return true;
}

bool CBitmapCM::LookupColor(COLORREF& color) const {
  const std::uint32_t* table = ColorMap();
  if (inputCMYK_ || !table || !Enabled || Bypass) return false;
  const std::uint32_t e = table[color & 0x00FFFFFFu];
  // The entry has blue lowest, a COLORREF red lowest: entry 0x00AABBCC turns colour 0x80332211
  // into 0x80CCBBAA.
  color = (color & 0xFF000000u) | (e & 0xFF) << 16 | (e & 0xFF00) | (e >> 16 & 0xFF);
  return true;
}

bool CBitmapCM::TranslateBitmapBits(const std::uint32_t* source, std::uint32_t* target,
                                    std::size_t count) const {
  if (!source || !target) return false;
  if (inputCMYK_) {
    if (!transform_) return false;
    // Ink bytes to R, G, B; a block at a time so that source and target
    // may be one buffer.
    constexpr std::size_t kBlock = 4096;
    // The transform writes three bytes a pixel against four read, so its output goes here first. A
    // count of 10000 runs as blocks of 4096, 4096 and 1808 pixels.
    std::uint8_t rgb[kBlock * 3];
    for (std::size_t done = 0; done < count; done += kBlock) {
      const std::size_t n = std::min(kBlock, count - done);
      cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), source + done, rgb,
                     static_cast<cmsUInt32Number>(n));
      for (std::size_t i = 0; i < n; ++i)
        target[done + i] = 0xFF000000u | static_cast<std::uint32_t>(rgb[i * 3]) << 16 |
                           static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    }
    return true;
  }
  const std::uint32_t* table = ColorMap();
  if (!table) return false;
  for (std::size_t i = 0; i < count; ++i) target[i] = TranslatePixel(table, source[i]);
  return true;
}

COLORREF CBitmapCM::TranslateColor(COLORREF color) const {
  TranslateColors(&color, 1);
  return color;
}

void CBitmapCM::TranslateColors(COLORREF* colors, std::size_t count) const {
  if (inputCMYK_ || !colors) return;
  // The transform is preferred when there is one, and Enabled and Bypass are then not consulted;
  // they count only on the way through LookupColor.
  if (!transform_) {
    // A table loaded from its cache file holds the same colours.
    for (std::size_t i = 0; i < count; ++i) LookupColor(colors[i]);
    return;
  }
  // A COLORREF in memory is the bytes R, G, B, top byte: RGBA order, the
  // top byte carried as alpha.
  static_assert(sizeof(COLORREF) == 4, "COLORREF is four bytes");
  cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), colors, colors,
                 static_cast<cmsUInt32Number>(count));
}

COLORREF CBitmapCM::TranslateCMYKColor(const CColor6& record) const {
  if (!transform_ || !inputCMYK_) return record.ToCOLORREF() | 0xFF000000u;
  std::uint8_t cmyk[4];
  for (int i = 0; i < 4; ++i) {
    // Hundredths of a percent to bytes: percent * 2.55.
    const double percent = record.value.comp[i] / 100.0;
    const double scaled = percent * 2.55;
    // Clamped before the cast, because converting a double outside the byte's range is undefined.
    // A component of 2500 is 25 percent, 63.75 scaled, and becomes 64; 12000 would be 306 and
    // becomes 255.
    cmyk[i] = static_cast<std::uint8_t>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled + 0.5);
  }
  std::uint8_t rgb[3] = {0, 0, 0};
  cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), cmyk, rgb, 1);
  return rgb[0] | rgb[1] << 8 | static_cast<COLORREF>(rgb[2]) << 16 | 0xFF000000u;
}

CBitmapCM* GetColorTransform(const char* sourceFile, const char* destinationFile, int iccIntent) {
  using Key = std::tuple<std::string, std::string, int>;
  static std::mutex guard;
  static std::map<Key, std::unique_ptr<CBitmapCM>> cache;
  // Null and empty names give the same key. The key holds paths, not contents, so a profile file
  // edited while the program runs keeps the transform already made.
  const Key key{sourceFile ? sourceFile : "", destinationFile ? destinationFile : "", iccIntent};
  // Held through Create, so that two threads asking for the same triple cannot both make it;
  // requests for other triples wait as well.
  std::lock_guard<std::mutex> lock(guard);
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto transform = std::make_unique<CBitmapCM>(sourceFile, destinationFile, iccIntent);
    if (!transform->Create()) transform.reset();
    it = cache.emplace(key, std::move(transform)).first;
  }
  // The map keeps ownership and no entry is erased, so the pointer stays valid for later callers,
  // who must not delete it.
  return it->second.get();
}
