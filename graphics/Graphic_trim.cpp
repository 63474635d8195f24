// The command that trims the transparent margins of a 32-bit bitmap.
#include <memory>
#include <string>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/CNumberParser.h"
#include "core/dialogs/UserPrompts.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kToleranceKey = "TrimAlphaTolerance";

}  // namespace

void CGraphic::TrimTransparentMargins() {
  if (!IsTransparentBitmap32()) return;
  std::string tolerance = CurrentSettingsStore->GetString(kToleranceKey, "5");
  if (!ProgramPrompts().AskText(nullptr, "Trim Transparent Margins", "Alpha Tolerance:", tolerance))
    return;
  TrimTransparentMarginsWith(tolerance.c_str());
}

bool CGraphic::TrimTransparentMarginsWith(const char* text) {
  if (!IsTransparentBitmap32()) return false;
  // What was typed is kept as it stands; the number used is never
  // negative.
  CurrentSettingsStore->SetString(kToleranceKey, text ? text : "");
  CNumberParser parser;
  const double typed = parser.Parse(text ? text : "");
  const int tolerance = typed > 0 ? static_cast<int>(typed) : 0;
  // The alpha mask measured without a surface follows the bitmap as it is
  // now (a surface is measured directly).
  CLeadBitmap* bitmap = GetLeadBitmap();
  if (!IsSurfaceMode() || !bitmap->GetSurface())
    Blender->GetInvertedAlphaMask(bitmap, false, Rotation);
  // The part that shows, grown by one pixel on every side; the crop keeps
  // it inside the bitmap and moves the graphic onto it, so that what shows
  // stays where it was.
  const FRECT keep = Blender->GetTrimmedBounds(1, tolerance);
  if (keep.right - keep.left == 0 || keep.top - keep.bottom == 0) return false;
  auto action = std::make_unique<COVDeepAction>("Trim Transparent Margin", this, false, 0, __LINE__,
                                                __FILE__);
  // The old area is drawn again too: faint pixels the trim drops go.
  Blender->InvalidateAndUpdate();
  const RECT cut = Blender->CropBitmap(keep, false);
  if (cut.right <= 0 || cut.bottom <= 0) return false;
  action.release()->Commit();
  Blender->InvalidateAndUpdate();
  return true;
}
