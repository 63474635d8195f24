#include "effects/DynEffectHelpers.h"

#include "bitmaps/blends/Blender.h"
#include "effects/DynContour.h"
#include "effects/DynShadow.h"
#include "effects/EasyBevelAction.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr DWORD kOnBit = 0x1;
constexpr const char* kOutlineDefaultsKey = "DynOLFlagDefaults";
constexpr int kOutlineDefaultFlags = 2;

}  // namespace

DynEffectSettings& ClearOnBit(DynEffectSettings& record) {
  record.Options &= ~kOnBit;
  return record;
}

void SetFlagBits(DWORD& word, DWORD mask, bool on) { word = on ? word | mask : word & ~mask; }

bool TestFlagBits(DWORD word, DWORD mask) { return (word & mask) != 0; }

bool IsDynOutlineEnabled(const DynEffectSettings& record) { return record.IsOn(); }
bool IsBevelEnabled(const DynEffectSettings& record) { return record.IsOn(); }
bool IsDynContourEnabled(const DynEffectSettings& record) { return record.IsOn(); }

bool IsDynShadowOn(const CGraphic* graphic) {
  return graphic && graphic->Blender && graphic->Blender->DynShadow.IsOn();
}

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

float GetReferenceSize(CGraphic& graphic) { return graphic.GetEffectTextHeight(); }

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

void ApplyEasyBevelSettings(CGraphic* graphic, const DynEffectSettings& settings, bool on,
                            bool undo) {
  if (!graphic || !graphic->Blender) return;
  CEasyBevelAction* action = undo ? new CEasyBevelAction(graphic) : nullptr;
  DynEffectSettings& bevel = graphic->Blender->Bevel;
  bevel = settings;
  SetFlagBits(bevel.Options, kOnBit, on);
  if (!bevel.IsOn()) UnlinkDynDependantsOfKind(graphic, PF5_BEVEL_DEP);
  graphic->UpdateAllDynamicEffects(true);
  if (action) action->Commit();
}

void RemoveContourOfSource(CGraphic* contour) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !contour || !contour->SourceID.IsSet()) return;
  if (CGraphic* source = editor->FindByLinkId(contour->SourceID, contour)) RemoveDynContour(source);
}
