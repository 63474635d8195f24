/*
 * Tests and clears the on bit of settings records and edits flag words under a mask; nothing here
 * rebuilds an effect, so a changed record shows only after the graphic's own update.
 */
#include "effects/DynEffectHelpers.h"

#include "bitmaps/blends/Blender.h"
#include "effects/DynContour.h"
#include "effects/DynShadow.h"
#include "effects/EasyBevelAction.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"

namespace {

constexpr DWORD kOnBit = 0x1;

}  // namespace

DynEffectSettings& ClearOnBit(DynEffectSettings& record) {
  record.Options &= ~kOnBit;
  return record;
}

// Bits outside the mask survive: word 0x5 with mask 0x6 becomes 0x7 when on, 0x1 when off.
void SetFlagBits(DWORD& word, DWORD mask, bool on) { word = on ? word | mask : word & ~mask; }

bool IsDynOutlineEnabled(const DynEffectSettings& record) { return record.IsOn(); }
bool IsBevelEnabled(const DynEffectSettings& record) { return record.IsOn(); }

bool IsDynShadowOn(const CGraphic* graphic) {
  return graphic && graphic->Blender && graphic->Blender->DynShadow.IsOn();
}

float GetReferenceSize(CGraphic& graphic) { return graphic.GetEffectTextHeight(); }
