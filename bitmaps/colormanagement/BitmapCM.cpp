#include "bitmaps/colormanagement/BitmapCM.h"

#include <lcms2.h>

#include <cstring>
#include <map>
#include <tuple>

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"

namespace {

void CopyName(char (&field)[260], const char* name) {
  if (!name) return;
  std::strncpy(field, name, sizeof field - 1);
  field[sizeof field - 1] = 0;
}

cmsHPROFILE OpenProfile(const char* path) {
  if (!path || !*path) return cmsCreate_sRGBProfile();
  return cmsOpenProfileFromFile(path, "r");
}

}  // namespace

CBitmapCM::CBitmapCM(const char* sourceName, const char* destinationName, int iccIntent)
    : intent_(iccIntent) {
  CopyName(sourceName_, sourceName);
  CopyName(destinationName_, destinationName);
}

CBitmapCM::~CBitmapCM() {
  if (transform_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform_));
}

bool CBitmapCM::Create() {
  if (transform_) return true;
  cmsHPROFILE in = OpenProfile(sourceName_);
  cmsHPROFILE out = OpenProfile(destinationName_);
  if (!in || !out) {
    TraceMsg("Unable to open color profile '%s'", !in ? sourceName_ : destinationName_);
  } else if (cmsGetColorSpace(out) != cmsSigRgbData) {
    TraceMsg("Color profile '%s' is not an RGB profile", destinationName_);
  } else {
    const cmsColorSpaceSignature space = cmsGetColorSpace(in);
    inputCMYK_ = space == cmsSigCmykData;
    if (inputCMYK_ || space == cmsSigRgbData)
      transform_ = inputCMYK_ ? cmsCreateTransform(in, TYPE_CMYK_8, out, TYPE_RGB_8,
                                                   static_cast<cmsUInt32Number>(intent_), 0)
                              : cmsCreateTransform(in, TYPE_RGBA_8, out, TYPE_RGBA_8,
                                                   static_cast<cmsUInt32Number>(intent_),
                                                   cmsFLAGS_COPY_ALPHA);
    if (!transform_)
      TraceMsg("Unable to create color transform from '%s' to '%s'", sourceName_, destinationName_);
  }
  if (in) cmsCloseProfile(in);
  if (out) cmsCloseProfile(out);
  return transform_ != nullptr;
}

bool CBitmapCM::BuildColorMap() {
  if (!transform_ || inputCMYK_) return false;
  if (!map_.empty()) return true;
  // One row of the cube at a time: the 65536 colours of one red value.
  constexpr std::size_t kRow = 65536;
  std::vector<std::uint32_t> row(kRow);
  map_.resize(kRow * 256);
  for (std::uint32_t r = 0; r < 256; ++r) {
    for (std::uint32_t i = 0; i < kRow; ++i) row[i] = r | (i >> 8) << 8 | (i & 0xFF) << 16;
    // Memory bytes R, G, B, A: the entry holds red in bits 0 to 7.
    cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), row.data(), &map_[r * kRow],
                   static_cast<cmsUInt32Number>(kRow));
  }
  for (std::uint32_t& entry : map_) entry &= 0x00FFFFFFu;
  return true;
}

bool CBitmapCM::LookupColor(COLORREF& color) const {
  if (inputCMYK_ || map_.empty() || !Enabled || Bypass) return false;
  const std::uint32_t index = color & 0x00FFFFFFu;
  color = (color & 0xFF000000u) | map_[index];
  return true;
}

COLORREF CBitmapCM::TranslateColor(COLORREF color) const {
  TranslateColors(&color, 1);
  return color;
}

void CBitmapCM::TranslateColors(COLORREF* colors, std::size_t count) const {
  if (!transform_ || inputCMYK_ || !colors) return;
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
    cmyk[i] = static_cast<std::uint8_t>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled + 0.5);
  }
  std::uint8_t rgb[3] = {0, 0, 0};
  cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), cmyk, rgb, 1);
  return rgb[0] | rgb[1] << 8 | static_cast<COLORREF>(rgb[2]) << 16 | 0xFF000000u;
}

bool CBitmapCM::TranslateCMYKPixels(const std::uint8_t* cmyk, std::uint8_t* rgb,
                                    std::size_t count) const {
  if (!transform_ || !inputCMYK_) return false;
  cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), cmyk, rgb,
                 static_cast<cmsUInt32Number>(count));
  return true;
}

CBitmapCM* GetColorTransform(const char* sourceFile, const char* destinationFile, int iccIntent) {
  using Key = std::tuple<std::string, std::string, int>;
  static std::map<Key, std::unique_ptr<CBitmapCM>> cache;
  const Key key{sourceFile ? sourceFile : "", destinationFile ? destinationFile : "", iccIntent};
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto transform = std::make_unique<CBitmapCM>(sourceFile, destinationFile, iccIntent);
    if (!transform->Create()) transform.reset();
    it = cache.emplace(key, std::move(transform)).first;
  }
  return it->second.get();
}
