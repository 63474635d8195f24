// Functions of the dynamic effects that only the tests call: the program
// never needs them, so they are defined here rather than in its libraries.

#include "effects/DynEffectHelpers.h"
#include "effects/GroupContourQueue.h"
#include "effects/GroupContourQueueInternals.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

void SetPF5FlagsIf(CBaseGraphic* graphic, DWORD mask, bool on) {
  if (graphic) graphic->SetFlag(5, mask, on);
}

void ClearFlags5(CBaseGraphic* graphic, DWORD mask) { SetPF5FlagsIf(graphic, mask, false); }

void SetPF5FlagsOnAll(CGraphics& list, DWORD mask, bool on) {
  for (int i = 0; i < list.GetSize(); ++i) SetPF5FlagsIf(list.GetAt(i), mask, on);
}

void MarkDynContourDep(CBaseGraphic* graphic) { SetPF5FlagsIf(graphic, PF5_DYNCONTOUR_DEP, true); }

bool IsDynContourGraphic(const CBaseGraphic* graphic) {
  return CBaseGraphic::HasPF4Flags(graphic, PF4_CONTOURCUTPATH) &&
         CBaseGraphic::HasPF5Flags(graphic, PF5_DYNCONTOUR_DEP);
}

void CopyDynLayerPointers(CGraphic& target, const CGraphic& source) {
  target.DependantLinks = source.DependantLinks;
}

namespace {

constexpr const char* kOutlineDefaultsKey = "DynOLFlagDefaults";
constexpr int kOutlineDefaultFlags = 2;

}  // namespace

namespace DynOutlineDefaults {

void LoadDefaultFlags() {
  Globals.DynOLFlagDefaults = CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(
                                                         kOutlineDefaultsKey, kOutlineDefaultFlags)
                                                   : kOutlineDefaultFlags;
}

void SetFlagsIf(DynEffectSettings& record, DWORD mask, bool on) {
  SetFlagBits(record.Options, mask, on);
  Globals.DynOLFlagDefaults = static_cast<int>(record.Options);
  if (CurrentSettingsStore)
    CurrentSettingsStore->SetInt(kOutlineDefaultsKey, static_cast<std::int32_t>(record.Options));
}

}  // namespace DynOutlineDefaults

int GetPendingGroupContourCount() {
  return static_cast<int>(group_contour_queue_internals::Pending().size());
}

void ClearPendingGroupContours() { group_contour_queue_internals::Pending().clear(); }
