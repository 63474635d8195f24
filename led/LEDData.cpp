/*
 * Keeps the plain values of an LED block apart from the heap objects it points to. The setters
 * copy what they are given, free the object held before and store the copy, so two blocks never
 * share an owned object through them. The glow is the exception: it is a shared reference that is
 * dropped but not deleted. There is no destructor, so the holder has to call Release before the
 * block is reset or goes away.
 */
#include "led/LEDData.h"

#include <cstring>

#include "core/logs/Trace.h"
#include "led/live/LEDCellArray.h"
#include "led/live/LightCache.h"
#include "led/modules/AlphaLED.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "render/partdraw.h"

void CLEDData::Reset() {
  Info.Reset();
  Flags = 0;
  Face = FaceMaterial();
  VinylFace = FaceMaterial();
  ChannelEdgeLength = ChannelArea = RunGapUsed = 0;
  FontCapHeight = CanDepthRangeStart = CanDepthRangeStop = 0;
  MaxModulesPerRun = 0;
  RunGap = CanDepth = 0;
  GroupTag = 0;
  Clearance = RunCount = SpacingPct = 0;
  ChannelLetterID = LINKID();
  Luminance[0] = Luminance[1] = 0;
  Oat = 0;
  TubeLook = LEDTUBE();
  std::memset(TextRecords, 0, sizeof TextRecords);
  PowerSupply = CLEDPowerSupply();
  std::memset(Words, 0, sizeof Words);
  Anchor = FPOINT(0, 0);
  Linked = LINKID();
  // The links are overwritten without a delete because the constructor runs this on pointers that
  // hold no value yet.
  Module = nullptr;
  Runs = nullptr;
  KnifeLines = nullptr;
  TubeOutlines = nullptr;
  Compressions = nullptr;
  AlphaLED = nullptr;
  LiveCells = nullptr;
  LiveLights = nullptr;
}

void CLEDData::CopyValues(const CLEDData& other) {
  if (&other == this) return;
  // The plain assignment below overwrites every pointer, so the owned ones are set aside and put
  // back; otherwise both blocks would free the same objects. A new owned pointer needs the same
  // treatment here. AlphaLED is deliberately taken over, being shared.
  CLEDModule* module = Module;
  CLEDRuns* runs = Runs;
  std::vector<KNIFELINE>* knives = KnifeLines;
  LEDTUBEOUTLINES* tube = TubeOutlines;
  std::vector<LEDCOMPRESSION>* compressions = Compressions;
  LEDCellArray* cells = LiveCells;
  LEDLightArray* lights = LiveLights;
  *this = other;
  LiveCells = cells;
  LiveLights = lights;
  Module = module;
  Runs = runs;
  KnifeLines = knives;
  TubeOutlines = tube;
  Compressions = compressions;
}

void CLEDData::AssignModule(const CLEDModule* module) {
  if (!module || module == Module) return;
  CLEDModule* copy = new CLEDModule(*module);
  delete Module;
  Module = copy;
  // The glow was picked by the old module's colour; it stays null until AttachAlphaLED is called
  // again.
  ReleaseAlphaLED();
}

void CLEDData::AttachAlphaLED() {
  if (!Module) {
    ReleaseAlphaLED();
    return;
  }
  CAlphaLED key;
  key.Size = CAlphaLED::kTemplateSize;
  key.Color = SwapRedBlue(Module->Color);
  key.Module = Module;
  AlphaLED = GetCachedAlphaLED(key);
}

void CLEDData::SetRuns(const CLEDRuns* runs) {
  if (runs == Runs) return;
  CLEDRuns* copy = nullptr;
  if (runs) {
    copy = new CLEDRuns(*runs);
    copy->SetModuleRuns();
  }
  delete Runs;
  Runs = copy;
}

void CLEDData::SetKnifeLines(const std::vector<KNIFELINE>* lines) {
  if (lines == KnifeLines) return;
  // An empty list is stored as null, while SetTubeOutlines keeps an empty object, which is why
  // HasTube tests the contents too.
  auto* copy = lines && !lines->empty() ? new std::vector<KNIFELINE>(*lines) : nullptr;
  delete KnifeLines;
  KnifeLines = copy;
}

void CLEDData::SetTubeOutlines(const LEDTUBEOUTLINES* outlines) {
  if (outlines == TubeOutlines) return;
  auto* copy = outlines ? new LEDTUBEOUTLINES(*outlines) : nullptr;
  delete TubeOutlines;
  TubeOutlines = copy;
}

void CLEDData::SetCompressions(const std::vector<LEDCOMPRESSION>* entries) {
  if (entries == Compressions) return;
  auto* copy = entries && !entries->empty() ? new std::vector<LEDCOMPRESSION>(*entries) : nullptr;
  delete Compressions;
  Compressions = copy;
}

// Changes add up: -0.25 at a new point stores 0.75, and a second -0.25 at that point gives 0.5.
double CLEDData::ChangeCompressionAt(const FPOINT& point, double change) {
  if (!Compressions) Compressions = new std::vector<LEDCOMPRESSION>();
  for (LEDCOMPRESSION& entry : *Compressions) {
    if (entry.Point == point) {
      entry.Factor += change;
      TraceMsg("Updating compression to %f", entry.Factor);
      return entry.Factor;
    }
  }
  LEDCOMPRESSION entry;
  entry.Point = point;
  entry.Factor = 1.0 + change;
  Compressions->push_back(entry);
  TraceMsg("Adding new compression : %f", entry.Factor);
  return entry.Factor;
}

void CLEDData::Release() {
  delete Module;
  delete Runs;
  delete KnifeLines;
  delete TubeOutlines;
  delete Compressions;
  delete LiveCells;
  // Each link is nulled once freed, so that a later Release or setter does not free it twice.
  LiveCells = nullptr;
  DeleteLightList(LiveLights);
  LiveLights = nullptr;
  Module = nullptr;
  Runs = nullptr;
  KnifeLines = nullptr;
  TubeOutlines = nullptr;
  Compressions = nullptr;
  ReleaseAlphaLED();
}

int CLEDData::GetRunCount() const { return Runs ? Runs->GetCount() : 0; }

int CLEDData::GetModuleCount() const { return Runs ? Runs->GetModuleCount() : 0; }
