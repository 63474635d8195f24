// Title-block queries, the scale of a set-in and the brand title-block
// files.
#include "layers/TitleBlock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "services/settings/GlobalSettings.h"
#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "led/modules/LEDModule.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/RealTimeStats.h"
#include "platform/dialogs/MessageBox.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFactoryTitleBlock = "TitleBlock.lyt";
constexpr const char* kBrandFolder = "LED/TitleBlock";

// A plain file-name part: not empty, no folder separator, not "." or "..",
// no drive or root, no control character.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c == ':' || c < 0x20) return false;
  return name.find("..") == std::string::npos;
}

}  // namespace

bool IsTitleBlockGraphic(const CGraphic* graphic) {
  if (!graphic) return false;
  if (graphic->Flags7 & kPF7TitleBlock) return true;
  return (graphic->Flags5 & kPF5TitleBlock) && !(graphic->Flags7 & kPF7LetterStats);
}

bool HasTitleBlockObjects(CEditorLink& editor) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (IsTitleBlockGraphic(g)) return true;
  return false;
}

void MarkTitleBlockGraphic(CGraphic& graphic) {
  graphic.Flags5 |= kPF5TitleBlock;
  graphic.Flags7 |= kPF7TitleBlock;
}

bool IsTitleBlockMode() { return Globals.OptTitleBlockEnabled != 0; }

TitleBlockScale RoundTitleBlockScale(double s) {
  TitleBlockScale out;
  out.value = s;
  out.whole = static_cast<int>(std::trunc(s));
  const double f = s - out.whole;
  // A hair over the truncation, so that 0.75 computed as 0.7499999 still
  // counts twelve sixteenths.
  out.sixteenths = std::clamp(static_cast<int>(std::floor(f * 16 + 1e-6)), 0, 15);
  if (f > 1.0 / 16) out.value = out.whole + out.sixteenths / 16.0;
  out.p = out.sixteenths;
  out.q = 16;
  while (out.p != 0 && out.p % 2 == 0 && out.q % 2 == 0) {
    out.p /= 2;
    out.q /= 2;
  }
  return out;
}

std::string FormatTitleBlockScale(const TitleBlockScale& scale) {
  if (scale.sixteenths == 0) return FormatTemp("Scale: %d inch = 1 foot", scale.whole);
  if (scale.whole < 1) return FormatTemp("Scale: %d/%d inch = 1 foot", scale.p, scale.q);
  return FormatTemp("Scale: %d  %d/%d inch = 1 foot", scale.whole, scale.p, scale.q);
}

std::string GetBrandTitleBlockFile(const std::string& brand) {
  // A brand's own template is used as it is, whatever became of the
  // factory file it was once copied from.
  const fs::path folder = fs::path(GetDataFilePath(kBrandFolder));
  const fs::path target = folder / (brand + ".lyt");
  std::error_code error;
  if (IsPlainFileName(brand) && fs::exists(target, error)) return target.string();
  const std::string factory = GetDataFilePath(kFactoryTitleBlock);
  if (!FileExists(factory.c_str())) {
    AppMessageBox(
        FormatTemp(TranslateText("The factory default title block template does not exist:\n\n%s"),
                   factory.c_str()),
        nullptr, MB_ICONEXCLAMATION);
    return std::string();
  }
  // The brand comes from module data: only a plain file name stays in the
  // brand folder; anything else uses the factory title block.
  if (!IsPlainFileName(brand)) {
    TraceMsg("Title block brand '%s' is no file name; using the factory title block",
             brand.c_str());
    return factory;
  }
  fs::create_directories(folder, error);
  // Copied through a temporary file; the link refuses an existing target,
  // so a file another copy put there meanwhile is never replaced.
  const fs::path temporary = folder / (brand + ".lyt.tmp");
  fs::remove(temporary, error);
  if (fs::copy_file(factory, temporary, error)) {
    fs::create_hard_link(temporary, target, error);
    std::error_code ignored;
    fs::remove(temporary, ignored);
  }
  if (fs::exists(target, error)) return target.string();
  TraceMsg("Could not copy the factory title block to %s", target.string().c_str());
  return factory;
}

std::string GetLayoutModuleBrand(CEditorLink& editor) {
  std::string brand;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!g->IsLED()) continue;
    if (const CLEDModule* module = LEDParams::GetFirstPlacedModule(g->LEDParams))
      brand = module->Brand;
  }
  return brand;
}

std::vector<CGraphic*> GroupGraphics(CBaseGraphic* group) {
  std::vector<CGraphic*> out;
  if (!group) return out;
  if (CGraphic* part = group->GetAsPart()) {
    out.push_back(part);
    return out;
  }
  void* position = nullptr;
  while (CBaseGraphic* member = group->NextMember(position)) {
    const std::vector<CGraphic*> inner = GroupGraphics(member);
    out.insert(out.end(), inner.begin(), inner.end());
  }
  return out;
}
