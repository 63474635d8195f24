// The graphic's colour profile and rendering intent, its colour matching on
// device contexts and its conversion to another profile.
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/ChangeProfileAction.h"
#include "graphics/actions/ChangeRIAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/gdi/Gdi.h"
#include "render/DIBRenderSurface.h"
#include "services/resources/ResourceStrings.h"

namespace {

// Upper limit of the bytes SetColorProfile copies into `ColorProfile`. The array is zeroed first,
// so the name stays terminated as long as the array is longer than this.
constexpr std::size_t kMaxProfile = 258;

// Colour spaces are shared by every graphic whose record is the same and
// live for the run, so that no graphic (nor a copy of one) holds a handle.
HCOLORSPACE ColorSpaceFor(const LOGCOLORSPACE& record) {
  // The key is the record's raw bytes, so two records share a space only when every byte agrees,
  // the tail behind the file name included. Callers must start from a zeroed record, as ConfigCM
  // does. The handle stays with this map and must not be deleted by whoever receives it.
  static std::map<std::string, HCOLORSPACE> spaces;
  const std::string key(reinterpret_cast<const char*>(&record), sizeof record);
  auto it = spaces.find(key);
  if (it != spaces.end()) return it->second;
  HCOLORSPACE space = CreateColorSpace(&record);
  // A failure is not kept: the profile may be installed later.
  if (space) spaces.emplace(key, space);
  return space;
}

}  // namespace

DWORD CGraphic::GetRenderingIntent() { return static_cast<DWORD>(RenderingIntent); }

LONG CGraphic::GetEffectiveRenderingIntent() {
  // Zero stands for no intent of its own; the workspace's intent then applies.
  return RenderingIntent ? RenderingIntent : GetWorkspaceRenderingIntent();
}

// Empty when the graphic is not colour managed. The label is for display; ConfigCM asks without it
// because the name goes straight into a profile lookup.
std::string CGraphic::GetProfileName(bool withLabel) {
  if (!IsColorManaged()) return {};
  if (ColorProfile[0]) return ColorProfile;
  const std::string workspace = GetWorkspaceProfile();
  return withLabel ? "(Workspace) " + workspace : workspace;
}

void CGraphic::SetRenderingIntent(LONG code, bool regenerate, bool withUndo) {
  // The action is constructed before the member changes and committed after it, so it can take the
  // old state first. SetColorProfile keeps the same order.
  CChangeRIAction* action = withUndo ? new CChangeRIAction(this) : nullptr;
  RenderingIntent = code;
  if (action) action->Commit();
  if (regenerate) FlagRegen(0, 0, 0, 0);
}

void CGraphic::SetColorProfile(const char* description, bool regenerate, bool withUndo) {
  CChangeProfileAction* action = withUndo ? new CChangeProfileAction(this) : nullptr;
  // A null description leaves the name empty, which makes GetProfileName fall back to the
  // workspace profile.
  std::memset(ColorProfile, 0, sizeof ColorProfile);
  if (description) std::strncpy(ColorProfile, description, kMaxProfile);
  CDIBRenderSurface::ClearTranslatedColorCache();
  if (action) action->Commit();
  if (regenerate) FlagRegen(0, 0, 0, 0);
}

// With undo this commits two separate actions, one for the intent and one for the profile.
void CGraphic::SetProfileAndIntent(const char* profile, DWORD intent, int withUndo) {
  SetRenderingIntent(static_cast<LONG>(intent), true, withUndo != 0);
  SetColorProfile(profile, true, withUndo != 0);
}

bool CGraphic::IsColorManageable() {
  // A graphic without a blend counts as kind 0 and can be matched.
  const LONG kind = Blender ? Blender->Kind : 0;
  return kind == 0 || kind == BLEND_KIND_BITMAP;
}

void CGraphic::ConfigCM(HDC dc, const char* target) {
  if (!IsColorManaged() || !IsColorManageable() || std::strcmp(ColorProfile, kNoProfile) == 0) {
    SetICMMode(dc, ICM_OFF);
    return;
  }
  const LONG intent = GetEffectiveRenderingIntent();
  const std::string source = CICCProfilesList::Get().FindProfile(GetProfileName(false).c_str());
  // Zeroing matters twice: the whole record serves as the cache key in ColorSpaceFor, and the
  // strncpy below stops one byte short of the array, whose last byte must already be the
  // terminator.
  LOGCOLORSPACE record{};
  record.lcsSignature = LCS_SIGNATURE;
  record.lcsVersion = 0x400;
  record.lcsSize = sizeof record;
  record.lcsCSType = LCS_CALIBRATED_RGB;
  record.lcsIntent = intent;
  char folder[260] = {};
  DWORD size = sizeof folder;
  GetColorDirectoryFixed(nullptr, folder, &size, source.c_str());
  std::string file = folder;
  // Folder "/icc" and profile "a.icc" give "/icc/a.icc"; an empty folder leaves the bare file
  // name.
  if (!file.empty() && file.back() != '/') file += '/';
  file += source;
  std::strncpy(record.lcsFilename, file.c_str(), sizeof record.lcsFilename - 1);

  HCOLORSPACE space = ColorSpaceFor(record);
  if (!space) {
    // Without its own colour space the graphic would be matched through
    // the space an earlier graphic left on the context: matching goes off.
    TraceMsg("can't create color space: %s", record.lcsFilename);
    SetICMMode(dc, ICM_OFF);
    return;
  }
  if (GetColorSpace(dc) != space) {
    TraceMsg("CHANGING ACTIVE COLOR SPACE");
    SetColorSpace(dc, space);
  }
  std::string output;
  if (target)
    output = CICCProfilesList::Get().FindProfilePath(target);
  else
    output = GetDeviceProfilePath();
  if (!SetICMProfile(dc, output.c_str())) TraceMsg("SetICMProfile failed");
  // Matching is switched on last, after the source space and the output profile have been dealt
  // with.
  SetICMMode(dc, ICM_ON);
}

void CGraphic::ConvertToProfile(const char* profile, DWORD intent, int withUndo) {
  COVDeepAction* action = nullptr;
  if (withUndo) {
    StartActionGroup(GetResString(40020), __LINE__, "CM");
    action = new COVDeepAction("Convert to Profile", this, false, 0, __LINE__, __FILE__);
  }
  CLeadBitmap* bitmap = Blender && Blender->HasBitmap() ? Blender->GetLeadBitmap() : nullptr;
  if (bitmap && bitmap->IsAllocated()) {
    const int width = bitmap->GetWidth();
    const int height = bitmap->GetHeight();
    CLeadBitmap* copy = CBitmapPool::Get().Duplicate(bitmap);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so row 0 is the top one. With 32 bits per
    // pixel the rows have no padding, and pixel (x, y) is found at y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy && dc && section && bits) {
      HGDIOBJ old = SelectObject(dc, section);
      // ConfigCM reads the intent from the member, so the requested one is lent to it for the
      // painting and the graphic's own is put back afterwards.
      const LONG ownIntent = RenderingIntent;
      RenderingIntent = static_cast<LONG>(intent);
      // The colour matching of the context converts from the graphic's
      // current profile to the target profile while the bitmap is painted.
      ConfigCM(dc, profile);
      const RECT all{0, 0, width, height};
      PaintLeadBitmap(bitmap, dc, all, all, all, all, SRCCOPY);
      RenderingIntent = ownIntent;
      // GDI does not delete a bitmap that is still selected into a context, so the section is
      // taken out before the cleanup below.
      SelectObject(dc, old);
      const auto* pixels = static_cast<const std::uint32_t*>(bits);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          // Alpha comes from the untouched source bitmap and only the colour from the painted
          // section: alpha 0x80000000 with painted 0x00112233 gives 0x80112233.
          const std::uint32_t alpha = bitmap->GetPixel(x, y) & 0xFF000000u;
          copy->SetPixel(x, y, alpha | (pixels[y * width + x] & 0x00FFFFFFu));
        }
      Blender->SetBitmap(copy);
      // The blend has the copy now; clearing the pointer keeps the release below for a copy that
      // was never handed over.
      copy = nullptr;
    }
    if (section) DeleteObject(section);
    if (dc) DeleteDC(dc);
    if (copy) CBitmapPool::Get().Release(copy);
  }
  // This must follow the painting, which needs the old profile as its source. No undo is asked for
  // here because the deep action around the conversion already covers it.
  SetColorProfile(profile, true, false);
  if (action) {
    action->Commit();
    StopActionGroup(__LINE__, "CM");
  }
  RegenAndUpdate(0);
}
