/*
 * Runs one graphic's effect rebuilds in a fixed sequence and reports whether a soft shadow was
 * among them. The blend is read once and used throughout, so it must outlive each rebuild.
 */
#include "graphics/dyneffects/RegenEffects.h"

#include "bitmaps/blends/Blender.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

bool RegenEffects(CGraphic* graphic) {
  // Returns before the opening log text, so the log's pairs stay matched and no counter moves.
  if (!graphic) return false;
  CActivityLog& log = CActivityLog::Global();
  log.AddText(FormatTemp511("> RegenEffects(%s)", graphic->Name));
  CBlender* blend = graphic->Blender;
  if (blend && graphic->NeedsTransparency(0)) {
    blend->SetOwner(graphic);
    if (blend->GetFeather() != 0) graphic->SetFeather(blend->GetFeather());
  }
  // The note comes first, so the rebuilds below run on a graphic whose note is already current.
  if (graphic->TextNote) graphic->RegenNote();
  // Each rebuild may replace the blend's dependants, not the blend itself;
  // the limit on regenerations does not hold back an explicit one.
  if (blend && blend->Bevel.IsOn()) graphic->UpdateEasyBevel(false);
  if (blend && blend->DynShadow.IsOn()) graphic->UpdateDynamicShadow(false);
  if (blend && blend->DynOutline.IsOn()) graphic->UpdateDynamicOutline(false, 0, 0);
  if (blend && blend->DynContour.IsOn()) graphic->UpdateDynamicContour(false);
  bool regenerated = false;
  if (graphic->Flags3 & PF3_SOFTSHADOW_SOURCE) {
    graphic->RegenerateSoftShadow();
    regenerated = true;
  }
  ++graphic->RegenCount;
  log.AddText(FormatTemp511("< RegenEffects(%s)", graphic->Name));
  return regenerated;
}
