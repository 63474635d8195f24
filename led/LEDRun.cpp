#include "led/LEDRun.h"

CLEDRun::CLEDRun(const CLEDRun& other)
    : RunPts(other.RunPts),
      PTFlags(other.PTFlags),
      PowerSupplyGraphic(other.PowerSupplyGraphic),
      PowerSupply(other.PowerSupply),
      Marker(other.Marker) {
  Modules.reserve(other.Modules.size());
  for (const CLEDModule& module : other.Modules) {
    Modules.emplace_back(module);
    Modules.back().PowerSupply = module.PowerSupply;
  }
  for (CLEDModule& m : Modules) m.Run = this;
}

CLEDModule& CLEDRun::AddModule(const CLEDModule& module) {
  // The module's links change as it is stored, so every module is relinked
  // once the vector has its final storage.
  Modules.emplace_back(module);
  Modules.back().PowerSupply = module.PowerSupply;
  for (CLEDModule& m : Modules) m.Run = this;
  return Modules.back();
}

void CLEDRun::Offset(float dx, float dy) {
  for (CLEDModule& m : Modules) {
    m.x += dx;
    m.y += dy;
  }
  for (FPOINT& p : RunPts) {
    p.x += dx;
    p.y += dy;
  }
}
