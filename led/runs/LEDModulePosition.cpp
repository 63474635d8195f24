#include "led/runs/LEDModulePosition.h"

#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

LEDModulePosition FindModuleInRuns(const CGraphic* graphic, const CLEDModule* module) {
  const CLEDRuns* runs = graphic ? graphic->LEDParams.Runs : nullptr;
  if (!runs || !module) return kModuleNotFound;
  for (int r = 0; r < runs->GetCount(); ++r) {
    const CLEDRun* run = runs->GetAt(r);
    if (!run) continue;
    for (int m = 0; m < run->GetModuleCount(); ++m)
      if (run->GetModule(m) == module) return LEDModulePosition{r, m};
  }
  return kModuleNotFound;
}

CLEDModule* GetModuleAtPosition(const CGraphic* graphic, LEDModulePosition position) {
  const CLEDRuns* runs = graphic ? graphic->LEDParams.Runs : nullptr;
  if (!runs || position.run < 0 || position.run >= runs->GetCount()) return nullptr;
  const CLEDRun* run = runs->GetAt(position.run);
  if (!run || position.module < 0 || position.module >= run->GetModuleCount()) return nullptr;
  return run->GetModule(position.module);
}

bool ReplaceModuleAtPosition(const CGraphic* graphic, const CLEDModule& record,
                             LEDModulePosition position) {
  CLEDModule* module = GetModuleAtPosition(graphic, position);
  if (!module) return false;
  // The record's own copy leaves the run link and the power supply behind:
  // the module stays on its run and takes the record's supply.
  CLEDRun* run = module->Run;
  module->Assign(record);
  module->Run = run;
  module->PowerSupply = record.PowerSupply;
  return true;
}

bool SetModuleAtPosition(const CGraphic* graphic, float x, float y, LEDModulePosition position) {
  CLEDModule* module = GetModuleAtPosition(graphic, position);
  if (!module) return false;
  module->x = x;
  module->y = y;
  return true;
}

void RegenLEDGraphic(CGraphic* graphic) {
  if (!graphic) return;
  // The regeneration starts a letter's outline colour afresh; the steps that
  // call this change modules only, so the letter keeps the colour it had
  // (an undone module move otherwise redrew a black outline thin).
  const CColor6 stroke = graphic->Stroke.Color;
  graphic->RegenNeonTube(0, 1);
  graphic->Stroke.Color = stroke;
}
