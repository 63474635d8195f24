/*
 * Changes a graphic's shadow record and brings its shadow graphic into line.
 * ApplyDynShadowSettings is the main path: it opens the undo step, overwrites the record, settles
 * the on bit, unlinks the old shadow when off, updates the effects and commits. The bar functions
 * convert between stored fractions and layout lengths by way of the effect size.
 */
#include "effects/DynShadow.h"

#include <cmath>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "effects/DynShadowAction.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kShadowOn = 0x1;
constexpr DWORD kDefaultBits = 0xE;
constexpr DWORD kRounded = 0x4;
constexpr DWORD kMitred = 0x8;
// The spread a shadow being switched on starts with.
constexpr float kSwitchOnSpread = 0.01f;

}  // namespace

void LoadDynShadowDefaultFlags(DynEffectSettings& shadow) {
  const DWORD stored = static_cast<DWORD>(Globals.DynShadowFlags);
  // Only the default bits are replaced; the on bit and 0x10 stay with the record. Options 0x13
  // with a stored 0x4 become 0x15.
  shadow.Options = (shadow.Options & ~kDefaultBits) | (stored & kDefaultBits);
}

void SaveDynShadowDefaultFlags(const DynEffectSettings& shadow) {
  Globals.DynShadowFlags = static_cast<int>(shadow.Options & kDefaultBits);
}

float DynShadowAmountLength(CGraphic& graphic) {
  if (!graphic.Blender || !graphic.Blender->DynShadow.IsOn()) return 0;
  return graphic.Blender->DynShadow.Width * graphic.GetEffectTextHeight();
}

// The flag alone is not enough: a shadow graphic whose Source is null counts as untied and takes
// settings like any other graphic.
bool IsLinkedDynShadow(const CGraphic* graphic) {
  return graphic && (graphic->Flags5 & PF5_DYNSHADOW_DEP) && graphic->Blender &&
         graphic->Blender->DynShadow.Source;
}

void UnlinkDynDependantsOfKind(CGraphic* source, DWORD kind) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !source || !source->LinkID.IsSet()) return;
  std::vector<CGraphic*> found;
  void* position = nullptr;
  // Matches are gathered before the first unlink, so the editor's list stays unchanged during the
  // walk.
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (g != source && g->SourceID == source->LinkID && (g->Flags5 & kind)) found.push_back(g);
  for (CGraphic* g : found) editor->UnlinkPart(g);
}

void ApplyDynShadowSettings(CGraphic* graphic, const DynEffectSettings& settings, bool on,
                            bool undo, const char* name) {
  if (!graphic || !graphic->Blender || IsLinkedDynShadow(graphic)) return;
  // The action copies the record in its constructor, so it must be made before the settings are
  // assigned below.
  CDynShadowAction* action = undo ? new CDynShadowAction(graphic, name) : nullptr;
  DynEffectSettings& shadow = graphic->Blender->DynShadow;
  shadow = settings;
  if (on) {
    // The record already holds the new settings here, so this tests the caller's on bit and not
    // the graphic's earlier state. Settings passed with the bit set keep their own flags and
    // spread; without it, the passed width gives way to 0.01.
    if (!(shadow.Options & kShadowOn)) {
      LoadDynShadowDefaultFlags(shadow);
      shadow.Width = kSwitchOnSpread;
    }
    shadow.Options |= kShadowOn;
  } else {
    shadow.Options &= ~kShadowOn;
  }
  if (!shadow.IsOn()) {
    UnlinkDynDependantsOfKind(graphic, PF5_DYNSHADOW_DEP);
    // The link is dropped before the update below, so that update does not find the unlinked
    // shadow through it.
    graphic->DependantLinks.pDSH = nullptr;
  }
  graphic->UpdateAllDynamicEffects(true);
  // Commit reads the record again for redo, so it comes after the defaults and the on bit are
  // settled.
  if (action) action->Commit();
}

namespace DynShadowBar {

namespace {

constexpr DWORD kBarLengths = 0x10;

// Another index gives null, which the getter answers with 0 and the setter ignores.
float* Field(DynEffectSettings& shadow, int which) {
  switch (which) {
    case 0:
      return &shadow.Width;
    case 1:
      return &shadow.OffsetX;
    case 2:
      return &shadow.OffsetY;
    default:
      return nullptr;
  }
}

}  // namespace

float GetForBar(CGraphic& graphic, int which) {
  if (!graphic.Blender || !graphic.Blender->DynShadow.IsOn()) return 0;
  DynEffectSettings& shadow = graphic.Blender->DynShadow;
  const float* field = Field(shadow, which);
  if (!field) return 0;
  // With an effect size of 200, a stored 0.07 shows as 14 when 0x10 is set and as 0.07 otherwise.
  return (shadow.Options & kBarLengths) ? *field * graphic.GetEffectTextHeight() : *field;
}

void SetFromBar(CGraphic& graphic, int which, float value) {
  if (!graphic.Blender || !graphic.Blender->DynShadow.IsOn()) return;
  DynEffectSettings& shadow = graphic.Blender->DynShadow;
  float* field = Field(shadow, which);
  if (!field) return;
  if (!(shadow.Options & kBarLengths)) {
    *field = value;
    return;
  }
  const float size = graphic.GetEffectTextHeight();
  // A zero size would make the division meaningless, so the stored fraction is kept. At size 200
  // an entered 14 is stored as 0.07.
  if (size != 0) *field = value / size;
}

// Unlike the two functions above, this does not ask whether the shadow is on; without a blend
// record the length is converted to a fraction.
float LengthToBar(CGraphic& graphic, float length) {
  if (graphic.Blender && (graphic.Blender->DynShadow.Options & kBarLengths)) return length;
  const float size = graphic.GetEffectTextHeight();
  return size != 0 ? length / size : 0;
}

}  // namespace DynShadowBar
