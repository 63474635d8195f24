#include "led/LEDData.h"

#include <cstring>

#include "led/LEDModule.h"
#include "led/LEDRuns.h"

void CLEDData::Reset() {
  Info.Reset();
  Flags = 0;
  Face = 0;
  ChannelArea = EdgeLength = RunGap = CanDepth = 0;
  GroupTag = 0;
  Luminance[0] = Luminance[1] = 0;
  TubeLook = 0;
  std::memset(TextRecords, 0, sizeof TextRecords);
  PowerSupply = CPowerSupply();
  std::memset(Words, 0, sizeof Words);
  Anchor = FPOINT(0, 0);
  Linked = LINKID();
  Module = nullptr;
  Runs = nullptr;
}

void CLEDData::CopyValues(const CLEDData& other) {
  if (&other == this) return;
  CLEDModule* module = Module;
  CLEDRuns* runs = Runs;
  *this = other;
  Module = module;
  Runs = runs;
}

void CLEDData::AssignModule(const CLEDModule* module) {
  if (!module || module == Module) return;
  CLEDModule* copy = new CLEDModule(*module);
  delete Module;
  Module = copy;
}

void CLEDData::SetRuns(const CLEDRuns* runs) {
  if (runs == Runs) return;
  CLEDRuns* copy = runs ? runs->Clone().release() : nullptr;
  delete Runs;
  Runs = copy;
}

void CLEDData::Release() {
  delete Module;
  delete Runs;
  Module = nullptr;
  Runs = nullptr;
}

int CLEDData::GetRunCount() const { return Runs ? Runs->GetCount() : 0; }
