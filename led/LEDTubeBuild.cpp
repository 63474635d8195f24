/*
 * Turns a graphic's runs into the outlines that the tube drawing reads. UpdateLEDTube empties the
 * old lists, takes width and colour from the first module, then adds an inner and an outer band
 * for each run. The other two functions choose which graphics get this treatment and end in the
 * same call.
 */
#include "led/LEDTubeBuild.h"

#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/loops/LetterLoops.h"
#include "led/LEDData.h"
#include "led/LEDTubeOutline.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr float kPathTension = 3.0f;
constexpr float kInnerBand = 0.3f;  // module widths
constexpr float kOuterBand = 1.2f;

void SetDefaultLook(LEDTUBE& look, float w) {
  look.InnerFeather = 0.45f * w;
  look.InnerOpacity = 0.95f;
  look.OuterFeather = 0;
  look.OuterOpacity = 0.9f;
  look.OuterGlowOpacity = 0.8f;
  look.OuterGlowFeather = 5 * w;
  look.OuterGlowThickness = w;
}

}  // namespace

void UpdateLEDTube(CGraphic* graphic, bool onlyIfPresent) {
  if (!graphic) return;
  CLEDData& data = graphic->LEDParams;
  if (onlyIfPresent && !data.TubeOutlines) return;
  if (!data.TubeOutlines) data.TubeOutlines = new LEDTUBEOUTLINES();
  LEDTUBEOUTLINES& tube = *data.TubeOutlines;
  tube.Inner.clear();
  tube.Outer.clear();
  tube.InnerPath.clear();
  tube.OuterPath.clear();
  CLEDRuns* runs = data.Runs;
  CLEDModule module;
  // The lists are already empty here, so a graphic without modules is left without a tube.
  if (!runs || !runs->GetFirstModuleRecord(module)) return;
  const float w = module.Width;
  data.TubeLook.TubeColor = module.Color & 0xFFFFFF;
  // Zero stands for a look not yet chosen, so settings made by the user survive later rebuilds.
  // For a width of 2 the defaults give an inner feather of 0.9 and a glow feather of 10.
  if (data.TubeLook.InnerFeather == 0) SetDefaultLook(data.TubeLook, w);
  for (int i = 0; i < runs->GetCount(); ++i) {
    CLEDRun* run = runs->GetAt(i);
    if (!run) continue;
    // Must come before the outlines, which follow the RunPts this call makes again.
    run->PathLength = run->RebuildPathFromModules(kPathTension);
    BuildTubeOutline(tube.Inner, run->RunPts, kInnerBand * w);
    BuildTubeOutline(tube.Outer, run->RunPts, kOuterBand * w);
  }
  Globals.ShowLTOutline = 1;
  Globals.ShowLTPreview = 1;
  graphic->RegenAndUpdate(0);
}

bool UpdateLEDTubeIfEligible(CGraphic* graphic) {
  if (!HasRunsWithoutSource(graphic)) return false;
  UpdateLEDTube(graphic, false);
  return true;
}

int UpdateLEDTubesOfGroup(CBaseGraphic* graphic) {
  if (!graphic) return 0;
  graphic->RefreshGroup();
  int made = 0;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(graphic, position))
    if (UpdateLEDTubeIfEligible(CBaseGraphic::GetAsPartSafe(member))) ++made;
  return made;
}
