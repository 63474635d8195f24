// The data box of a placed power supply and its overload test.
#include "services/settings/GlobalSettings.h"
#include "graphics/Graphic.h"
#include "led/powersupplies/LEDPowerSupply.h"

FRECT& GetPowerSupplyBoxRect(const CLEDPowerSupply& supply, FRECT& out, const CGraphic* graphic) {
  const float w = supply.Long_Dimension;
  const float h = supply.Short_Dimension;
  if (!graphic) {
    out.InitLBRT(-w / 2, -h / 2, w / 2, h / 2);
    return out;
  }
  const FRECT bounds = graphic->GetRotatedBounds();
  const float height = bounds.top - bounds.bottom;
  if (Globals.ShowPowerSupplyDataBoxes) {
    const float bottom = bounds.top + 0.05f * height;
    out.InitLBRT(bounds.left, bottom, bounds.left + w, bottom + h);
  } else {
    const float cx = (bounds.left + bounds.right) / 2;
    const float cy = (bounds.top + bounds.bottom) / 2 + 0.5f * height + 0.7f * h;
    out.InitLBRT(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
  }
  return out;
}

bool IsPowerSupplyOverloaded(const CLEDPowerSupply& supply) { return supply.IsOverloaded(); }
