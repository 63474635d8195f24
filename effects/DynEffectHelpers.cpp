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

void SetFlagBits(DWORD& word, DWORD mask, bool on) { word = on ? word | mask : word & ~mask; }

bool TestFlagBits(DWORD word, DWORD mask) { return (word & mask) != 0; }

bool IsDynOutlineEnabled(const DynEffectSettings& record) { return record.IsOn(); }
bool IsBevelEnabled(const DynEffectSettings& record) { return record.IsOn(); }
bool IsDynContourEnabled(const DynEffectSettings& record) { return record.IsOn(); }

bool IsDynShadowOn(const CGraphic* graphic) {
  return graphic && graphic->Blender && graphic->Blender->DynShadow.IsOn();
}

float GetReferenceSize(CGraphic& graphic) { return graphic.GetEffectTextHeight(); }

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
