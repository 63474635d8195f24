/*
 * Decides whether colours are translated and between which profiles, and applies the translation
 * to single colours and colour tables. The layout's state is fetched through g_layoutSource at
 * each question, with Globals filling in what the layout leaves open. For the screen, a profile
 * description is resolved to a file, paired with the path kept in Device(), and handed to
 * GetColorTransform; without a transform the colour stays untranslated. The device path is kept
 * until GetDisplayICMProfileName reads the setting again. Other functions locate profile files,
 * map intent codes and embed a profile in an exported image.
 */
#include "bitmaps/colormanagement/ColorManagement.h"

#include <lcms2.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bitmaps/Color6.h"
#include "bitmaps/colormanagement/BitmapCM.h"
#include "bitmaps/colormanagement/ColorManagementInternals.h"
#include "bitmaps/colormanagement/ICCProfileEntry.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "core/FormatText.h"
#include "core/files/FileHelpers.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "platform/files/PlatformFolders.h"
#include "platform/gdi/images/JpegIccProfile.h"
#include "platform/gdi/images/TiffFile.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"

ColorTableTranslator color_management_internals::g_tableTranslator = nullptr;

namespace {

ColorManagementLayoutSource g_layoutSource = nullptr;

ColorManagementLayout CurrentLayout() {
  // Without a source all three pointers are null, so callers test each one before reading through
  // it.
  return g_layoutSource ? g_layoutSource() : ColorManagementLayout{};
}

// The device-profile state: read once, then again on request.
struct DeviceProfile {
  // Needed beside path because an empty path is a valid result, the built-in sRGB profile, and
  // cannot mean "not read yet".
  bool read = false;
  std::string path;
};
DeviceProfile& Device() {
  static DeviceProfile device;
  return device;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string Join(const std::string& folder, const char* file) {
  if (!file || !*file) return folder;
  // "/a" and "b.icc" give "/a/b.icc", "/a/" gives no second slash, and an empty folder gives the
  // file name alone.
  return folder.empty() || folder.back() == '/' ? folder + file : folder + "/" + file;
}

}  // namespace

void SetColorManagementLayoutSource(ColorManagementLayoutSource source) { g_layoutSource = source; }

int GetColorManagementMode() {
  const ColorManagementLayout layout = CurrentLayout();
  return layout.options && (*layout.options & kColorManagedOption) ? 2 : 1;
}

bool IsColorManaged() { return GetColorManagementMode() == 2; }

bool SetColorManagement(bool on) {
  const ColorManagementLayout layout = CurrentLayout();
  if (!layout.options) return false;
  const bool old = (*layout.options & kColorManagedOption) != 0;
  // Written straight into the layout's own option word; the other bits stay as they are.
  if (on)
    *layout.options |= kColorManagedOption;
  else
    *layout.options &= ~kColorManagedOption;
  return old;
}

std::string GetWorkspaceProfile() {
  const ColorManagementLayout layout = CurrentLayout();
  // At most the first 258 characters of the description are used.
  if (layout.workspaceProfile && !layout.workspaceProfile->empty())
    return layout.workspaceProfile->substr(0, 258);
  return Globals.DefaultWorkspaceColorProfile;
}

LONG GetWorkspaceRenderingIntent() {
  const ColorManagementLayout layout = CurrentLayout();
  if (layout.workspaceIntent && *layout.workspaceIntent) return *layout.workspaceIntent;
  return Globals.DefaultRenderingIntent;
}

std::string GetDisplayICMProfileName() {
  DeviceProfile& device = Device();
  // Set before the outcome is known, so that a failed read counts too and GetDeviceProfilePath
  // does not try the file again at each colour.
  device.read = true;
  const std::string path = Globals.DisplayICMProfile;
  if (path.empty()) {
    device.path.clear();
    ICCProfileEntry entry;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    std::vector<std::uint8_t> bytes;
    cmsUInt32Number size = 0;
    // The first call, with a null buffer, only asks for the size; the second one writes the bytes.
    if (srgb && cmsSaveProfileToMem(srgb, nullptr, &size) && size) {
      bytes.resize(size);
      cmsSaveProfileToMem(srgb, bytes.data(), &size);
    }
    if (srgb) cmsCloseProfile(srgb);
    return entry.LoadFromMemory(bytes.data(), bytes.size());
  }
  ICCProfileEntry entry;
  if (entry.LoadFromFile(path.c_str()).empty()) {
    // An empty path here would stand for sRGB; "None" makes DisplayTransform give up instead.
    device.path = kNoProfile;
    return kNoProfile;
  }
  device.path = path;
  return path;
}

// The reference is to the kept state, so its text changes when the setting is read again.
const std::string& GetDeviceProfilePath() {
  if (!Device().read) GetDisplayICMProfileName();
  return Device().path;
}

std::vector<std::string> GetColorDirectories() { return PlatformColorProfileFolders(); }

BOOL GetColorDirectoryFixed(const char* machine, char* buffer, DWORD* size, const char* file) {
  (void)machine;
  const std::vector<std::string> folders = GetColorDirectories();
  if (folders.empty() || !size) return FALSE;
  // Stays the answer when no folder holds the file, so success does not mean that the file exists.
  std::string folder = folders.front();
  for (const std::string& candidate : folders)
    if (file && *file && FileExists(Join(candidate, file))) {
      folder = candidate;
      break;
    }
  // The size needed, terminator included, goes back to the caller: a folder of 6 characters asks
  // for 7. A null buffer can thus be used to ask for the size. On success the size is left
  // unchanged.
  if (!buffer || *size < folder.size() + 1) {
    *size = static_cast<DWORD>(folder.size() + 1);
    return FALSE;
  }
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return TRUE;
}

std::string GetProfilePath(const char* file) {
  char folder[1024] = {};
  DWORD size = sizeof folder;
  // A folder path of more than 1023 characters does not fit and gives an empty result.
  if (!GetColorDirectoryFixed(nullptr, folder, &size, file)) return {};
  return Join(folder, file);
}

const std::vector<RenderingIntentEntry>& RenderingIntentTable() {
  // The codes are not the ICC numbers: code 1 is Saturation, but ICC intent 1 is relative
  // colorimetric. A code must therefore go through GetIccIntent before it reaches LittleCMS.
  static const std::vector<RenderingIntentEntry> table = {
      {4, "Perceptual", INTENT_PERCEPTUAL},
      {1, "Saturation", INTENT_SATURATION},
      {2, "RelativeColorimetric", INTENT_RELATIVE_COLORIMETRIC},
      {8, "AbsoluteColorimetric", INTENT_ABSOLUTE_COLORIMETRIC},
  };
  return table;
}

std::string GetRenderingIntentName(LONG code) {
  // Still 0 when neither the layout nor the setting names an intent; no entry matches then and the
  // name is empty.
  if (code == 0) code = GetWorkspaceRenderingIntent();
  for (const RenderingIntentEntry& entry : RenderingIntentTable())
    if (entry.code == code) return entry.name;
  return {};
}

int GetIccIntent(LONG code) {
  if (code == 0) code = GetWorkspaceRenderingIntent();
  for (const RenderingIntentEntry& entry : RenderingIntentTable())
    if (entry.code == code) return entry.iccIntent;
  return INTENT_PERCEPTUAL;
}

bool IsICCCapableFileFormat(int format) {
  return format == 3 || format == 10 || format == 17 || format == 87;
}

std::string SaveProfileToFile(const char* description, const char* path, LONG code) {
  if (!description || !*description) return {};
  const std::string file = CICCProfilesList::Get().FindProfile(description);
  if (file.empty())
    return FormatTemp("Saving profile: Unable to find filename of profile '%s'", description);
  std::string bytes = ReadFileToString(GetProfilePath(file.c_str()).c_str());
  if (bytes.empty()) return {};
  cmsHPROFILE profile =
      cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  if (!profile) return FormatTemp("Saving profile: '%s' is not a valid ICC profile", file.c_str());
  // Changes only the profile opened from memory; the file in the colour folder keeps its own
  // intent.
  cmsSetHeaderRenderingIntent(profile, static_cast<cmsUInt32Number>(GetIccIntent(code)));
  cmsUInt32Number size = 0;
  std::string out;
  if (cmsSaveProfileToMem(profile, nullptr, &size) && size) {
    out.resize(size);
    // Cleared on failure, so that the test below reports an error rather than embedding a
    // half-written profile.
    if (!cmsSaveProfileToMem(profile, out.data(), &size)) out.clear();
  }
  cmsCloseProfile(profile);
  std::string error;
  const std::string target = path ? path : "";
  // An empty profile stops the test before the image file is touched, and error is then still
  // empty, which is when the general text is used. Anything that is not JPEG goes to the TIFF
  // function.
  if (out.empty() || !(IsJpegFile(target) ? EmbedJpegIccProfile(target, out, &error)
                                          : EmbedTiffIccProfile(target, out, &error)))
    return "Saving profile: " +
           (error.empty() ? std::string("the profile cannot be written") : error);
  TraceMsg("Profile '%s' successfully saved to file '%s'", description, path);
  return {};
}

int ReadLinesToArray(std::vector<std::string>& lines, const char* path) {
  std::FILE* file = path ? std::fopen(path, "r") : nullptr;
  if (file) {
    char line[1000];
    // A line of more than 999 characters arrives in several pieces, each trimmed and added as a
    // line of its own.
    while (std::fgets(line, sizeof line, file)) {
      std::string text = line;
      const char* kSpace = " \t\r\n\v\f";
      const std::size_t first = text.find_first_not_of(kSpace);
      // A blank line is kept as an empty entry, so later lines keep their positions. It needs its
      // own case because substr throws when the start is npos.
      if (first == std::string::npos) {
        text.clear();
      } else {
        // For "  a b " the first character kept is at 2 and the last at 4, so 3 characters are
        // taken: "a b".
        text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
      }
      lines.push_back(text);
    }
    std::fclose(file);
  }
  // Counts lines that were in the array before the call too; a null path or a file that cannot be
  // opened adds none.
  return static_cast<int>(lines.size());
}

namespace {

// The cached transform from the profile of the description to the device
// profile at the intent code; null when colour cannot be translated.
CBitmapCM* DisplayTransform(const std::string& description, LONG intent) {
  const std::string source = CICCProfilesList::Get().FindProfilePath(description.c_str());
  if (source.empty()) return nullptr;
  const std::string& device = GetDeviceProfilePath();
  // Must be caught here, or "None" would be opened as a file name. An empty path passes, as
  // GetColorTransform takes it for sRGB.
  if (device == kNoProfile) return nullptr;
  return GetColorTransform(source.c_str(), device.c_str(), GetIccIntent(intent));
}

}  // namespace

void CMTranslateCMYKColor(CGraphic* graphic, COLORREF& color, const CColor6& record) {
  const std::string profile = graphic ? graphic->GetProfileName(false) : GetWorkspaceProfile();
  const LONG intent =
      graphic ? graphic->GetEffectiveRenderingIntent() : GetWorkspaceRenderingIntent();
  CBitmapCM* transform = DisplayTransform(profile, intent);
  // With a transform whose input is not CMYK, this gives the record's plain screen colour. Without
  // a transform, color keeps what the caller passed in.
  if (transform && transform->IsAllocated()) color = transform->TranslateCMYKColor(record);
  // Clears the 255 that TranslateCMYKColor puts in the top byte. CMTranslateColor's clearAlpha
  // therefore makes no difference for Process and Spot records.
  color &= 0x00FFFFFFu;
}

void CMTranslateColor(CGraphic* graphic, COLORREF& color, const CColor6& record, bool clearAlpha) {
  // Returns before clearAlpha is looked at, so the top byte also stays while colour management is
  // off.
  if (!IsColorManaged()) return;
  if (record.IsProcessOrSpot()) {
    CMTranslateCMYKColor(graphic, color, record);
  } else {
    const std::string profile = graphic ? graphic->GetProfileName(false) : GetWorkspaceProfile();
    const LONG intent =
        graphic ? graphic->GetEffectiveRenderingIntent() : GetWorkspaceRenderingIntent();
    CBitmapCM* transform = DisplayTransform(profile, intent);
    // The colour goes through the transform itself rather than a colour
    // map of the whole cube; the colours are the same.
    if (transform && transform->IsAllocated()) color = transform->TranslateColor(color);
  }
  if (clearAlpha) color &= 0x00FFFFFFu;
}

void CMTranslateColorTable(CGraphic* graphic, DWORD* values, int count, bool toDevice) {
  if (!values || count <= 0 || !IsColorManaged()) return;
  // A replacement is called only once the switch is on and there are values to translate.
  if (color_management_internals::g_tableTranslator) {
    color_management_internals::g_tableTranslator(graphic, values, count, toDevice);
    return;
  }
  const std::string profile = graphic ? graphic->GetProfileName(false) : GetWorkspaceProfile();
  const LONG intent =
      graphic ? graphic->GetEffectiveRenderingIntent() : GetWorkspaceRenderingIntent();
  CBitmapCM* transform = nullptr;
  if (toDevice) {
    // The device profile, as single colours are drawn, so that a gradient
    // ends in exactly the colour of a solid fill of its end colour.
    transform = DisplayTransform(profile, intent);
  } else {
    // The device profile plays no part here, so this direction works even when that profile is
    // "None".
    CICCProfilesList& list = CICCProfilesList::Get();
    const std::string source = list.FindProfilePath(profile.c_str());
    const std::string target = list.FindProfilePath(GetWorkspaceProfile().c_str());
    if (!source.empty() && !target.empty())
      transform = GetColorTransform(source.c_str(), target.c_str(), GetIccIntent(intent));
  }
  if (!transform || !transform->IsAllocated()) return;
  for (int i = 0; i < count; ++i) {
    const DWORD v = values[i];
    // These values have blue lowest and a COLORREF has red lowest, so the bytes are swapped on the
    // way in and back: 0x80112233 goes in as 0x00332211, and a result of 0x00CCBBAA is stored as
    // 0x80AABBCC. The top byte comes from v, not from the transform.
    const COLORREF in = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    const COLORREF out = transform->TranslateColor(in);
    values[i] = (v & 0xFF000000u) | (GetRValue(out) << 16) | (GetGValue(out) << 8) | GetBValue(out);
  }
}

COLORREF TranslateColorRecord(const CColor6& record, LONG intent) {
  COLORREF color = record.ToCOLORREF();
  if (!IsColorManaged()) return color;
  // The same variable is source and target, for a count of one colour.
  CDIBRenderSurface::TranslateColors(nullptr, nullptr, intent, &color, &color, 1);
  return color;
}
