// One LED run: the modules placed along it, its path points and the power
// supply it is wired to. The run owns its modules; each module links back
// to the run that holds it.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "led/LEDModule.h"
#include "led/PowerSupply.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CLEDRun {
 public:
  CLEDRun() = default;
  // Copies the modules (with their power-supply records) and links them
  // to this run; the power-supply graphic stays a link.
  CLEDRun(const CLEDRun& other);
  CLEDRun& operator=(const CLEDRun&) = delete;

  // Appends a copy of the module (its power-supply record included) and
  // links it to this run.
  CLEDModule& AddModule(const CLEDModule& module);
  // Moves every module and path point by (dx, dy).
  void Offset(float dx, float dy);

  std::vector<CLEDModule> Modules;
  std::vector<FPOINT> RunPts;
  std::vector<DWORD> PTFlags;              // bit 0x1: the point starts a new loop
  CGraphic* PowerSupplyGraphic = nullptr;  // a link
  CPowerSupply PowerSupply;
  DWORD Marker = 0;
};
