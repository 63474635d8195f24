/*
 * Keeps colour spaces and applies them to pixels through LittleCMS. CreateColorSpace checks a
 * record and files a copy under its own address, which is the handle that SetColorSpace stores in
 * a context's state. When a bitmap is painted, MatchSourceColors looks that handle up again,
 * copies the source into a 32-bit scratch surface and runs TransformBgraPixels over it. The
 * transforms come from a cache shared by all contexts, so a profile pair is opened once per
 * intent.
 */
#include "platform/gdi/GdiColorSpaces.h"

#include <lcms2.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/PixelSurface.h"

struct ColorSpaceRecord {
  LOGCOLORSPACE record;
};

namespace {

std::map<ColorSpaceRecord*, std::unique_ptr<ColorSpaceRecord>>& Spaces() {
  static std::map<ColorSpaceRecord*, std::unique_ptr<ColorSpaceRecord>> spaces;
  return spaces;
}

// Searches by address without dereferencing the handle, so a null or unknown one simply gives
// null.
ColorSpaceRecord* FindSpace(HCOLORSPACE space) {
  auto it = Spaces().find(space);
  return it == Spaces().end() ? nullptr : it->second.get();
}

bool IsFile(const char* path) {
  // The error_code overload reports a bad path as false instead of throwing.
  std::error_code error;
  return path && *path && std::filesystem::is_regular_file(path, error);
}

// Opens a profile file, or the built-in sRGB profile for an empty path.
cmsHPROFILE OpenProfile(const std::string& path) {
  if (path.empty()) return cmsCreate_sRGBProfile();
  return cmsOpenProfileFromFile(path.c_str(), "r");
}

struct TransformCache {
  using Key = std::tuple<std::string, std::string, int>;
  std::map<Key, cmsHTRANSFORM> transforms;
  // Runs at program exit; null entries are remembered failures and have nothing to delete.
  ~TransformCache() {
    for (auto& [key, transform] : transforms)
      if (transform) cmsDeleteTransform(transform);
  }
};

// The two empty names differ: an empty destination means sRGB, while an empty source opens nothing
// and so yields a null transform.
cmsHTRANSFORM BgraTransform(const std::string& source, const std::string& destination, int intent) {
  static TransformCache cache;
  const TransformCache::Key key{source, destination, intent};
  auto it = cache.transforms.find(key);
  if (it != cache.transforms.end()) return it->second;
  cmsHTRANSFORM transform = nullptr;
  cmsHPROFILE in = source.empty() ? nullptr : OpenProfile(source);
  cmsHPROFILE out = in ? OpenProfile(destination) : nullptr;
  // Both profiles must be RGB because the pixel format on both sides is BGRA. Without
  // cmsFLAGS_COPY_ALPHA LittleCMS would not carry the alpha bytes over.
  if (in && out && cmsGetColorSpace(in) == cmsSigRgbData && cmsGetColorSpace(out) == cmsSigRgbData)
    transform = cmsCreateTransform(in, TYPE_BGRA_8, out, TYPE_BGRA_8,
                                   static_cast<cmsUInt32Number>(intent), cmsFLAGS_COPY_ALPHA);
  // A finished transform no longer needs its profiles, so they are closed on success and failure
  // alike.
  if (in) cmsCloseProfile(in);
  if (out) cmsCloseProfile(out);
  // A failure is kept too: the same pair fails again without reopening.
  cache.transforms.emplace(key, transform);
  return transform;
}

}  // namespace

int IccIntentOfColorSpaceIntent(LONG intent) {
  switch (intent) {
    case LCS_GM_BUSINESS:
      return INTENT_SATURATION;
    case LCS_GM_GRAPHICS:
      return INTENT_RELATIVE_COLORIMETRIC;
    case LCS_GM_ABS_COLORIMETRIC:
      return INTENT_ABSOLUTE_COLORIMETRIC;
    default:
      return INTENT_PERCEPTUAL;
  }
}

HCOLORSPACE CreateColorSpace(const LOGCOLORSPACE* record) {
  if (!record || record->lcsSignature != LCS_SIGNATURE || record->lcsSize != sizeof(LOGCOLORSPACE))
    return nullptr;
  // The name is used as a C string from here on, so its terminator must lie inside the array.
  if (!std::memchr(record->lcsFilename, 0, sizeof record->lcsFilename)) return nullptr;
  if (!IsFile(record->lcsFilename)) return nullptr;
  auto space = std::make_unique<ColorSpaceRecord>();
  space->record = *record;
  // The address is taken before the move empties the pointer; it serves as both key and handle.
  ColorSpaceRecord* handle = space.get();
  Spaces().emplace(handle, std::move(space));
  return handle;
}

HCOLORSPACE SetColorSpace(HDC hdc, HCOLORSPACE space) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // A null space is refused as well, so this call cannot deselect the current one.
  if (!dc || !FindSpace(space)) return nullptr;
  HCOLORSPACE old = dc->St().colorSpace;
  dc->St().colorSpace = space;
  return old;
}

HCOLORSPACE GetColorSpace(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  return dc ? dc->St().colorSpace : nullptr;
}

BOOL SetICMProfile(HDC hdc, const char* path) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return FALSE;
  // Only the file's existence is checked here; whether it is a usable RGB profile shows when a
  // transform is first made.
  if (path && *path && !IsFile(path)) return FALSE;
  dc->St().icmProfile = path ? path : "";
  return TRUE;
}

bool TransformBgraPixels(const char* sourceProfile, const char* destinationProfile, int iccIntent,
                         std::uint8_t* pixels, std::size_t count) {
  cmsHTRANSFORM transform = BgraTransform(sourceProfile ? sourceProfile : "",
                                          destinationProfile ? destinationProfile : "", iccIntent);
  if (!transform) return false;
  cmsDoTransform(transform, pixels, pixels, static_cast<cmsUInt32Number>(count));
  return true;
}

const PixelSurface* MatchSourceColors(DeviceContextRecord* dc, const PixelSurface* source,
                                      PixelSurface& scratch) {
  if (!dc || !source || !source->IsValid() || dc->St().icmMode != ICM_ON) return source;
  const ColorSpaceRecord* space = FindSpace(dc->St().colorSpace);
  if (!space) return source;
  if (!scratch.Allocate(source->Width(), source->Height(), 32, source->TopDown())) return source;
  // Going through Read and Write converts any source depth to the 32-bit layout the transform
  // expects.
  for (int y = 0; y < source->Height(); ++y)
    for (int x = 0; x < source->Width(); ++x) scratch.Write(x, y, source->Read(x, y));
  // Rows of 32-bit pixels have no odd padding, so the whole buffer is transformed as one run: 100
  // pixels by 50 rows is 5000.
  const std::size_t rowPixels = static_cast<std::size_t>(scratch.BytesPerRow()) / 4;
  if (!TransformBgraPixels(space->record.lcsFilename, dc->St().icmProfile.c_str(),
                           IccIntentOfColorSpaceIntent(space->record.lcsIntent), scratch.Bits(),
                           rowPixels * static_cast<std::size_t>(scratch.Height())))
    return source;
  return &scratch;
}
