/*
 * Derives module density, light transmission, outline area and perimeter, and a luminance estimate
 * from one letter's LED data and vectors. The density and first-module functions walk the placed
 * runs, while the watts and lumens come from the single module record the letter holds. The
 * luminance estimate takes plain numbers, so a caller can pass it one letter or the sums of a
 * layout; it writes its inputs and result to a log.
 */
#include "led/stats/LEDLetterParams.h"

#include <cmath>

#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/DeveloperLog.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

double Distance(const FPOINT& a, const FPOINT& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

}  // namespace

namespace LEDParams {

std::optional<float> GetModulesPerFoot(const CLEDData& led, float unitLength, bool metric) {
  if (!led.Runs) return std::nullopt;
  int links = 0;
  double sum = 0;
  for (int r = 0; r < led.Runs->GetCount(); ++r) {
    const CLEDRun* run = led.Runs->GetAt(r);
    if (!run) continue;
    for (int i = 0; i + 1 < run->GetModuleCount(); ++i) {
      const CLEDModule* a = run->GetModule(i);
      const CLEDModule* b = run->GetModule(i + 1);
      // A run start is not wired to the module before it, so the gap between them must not count
      // as a link or as length.
      if (!a || !b || b->IsRunStart()) continue;
      ++links;
      const FPOINT exit = a->GetWireExitPoint(true);
      sum +=
          Distance(a->GetWireEntryPoint(true), exit) + Distance(exit, b->GetWireEntryPoint(true));
    }
  }
  // No link: no length to divide by.
  if (links == 0 || unitLength == 0) return std::nullopt;
  // For example, 24 links over 144 inches with a unit of 12 give a length of 12 and so 2 modules
  // per unit.
  double length = sum / unitLength;
  if (metric) length *= 0.3048;
  // Modules whose wire points all coincide have links but no length, which would divide by zero.
  if (length <= 0) return std::nullopt;
  return static_cast<float>(links / length);
}

float GetTransmission(const CLEDData& led) {
  // A face without a transmission value lets all light through; a vinyl
  // film keeps its percentage of what the face passes.
  float transmission = led.Face.trans != 0 ? led.Face.trans : 1.0f;
  // A face value of 0.5 under a film of 40 percent gives 0.5 × 0.4 = 0.2.
  if (led.VinylFace.trans != 0) transmission *= led.VinylFace.trans / 100.0f;
  return transmission;
}

std::string GetFaceMaterialText(const CLEDData& led) { return led.Face.GetPlexText(true); }

float GetWattsPerModule(const CLEDData& led) { return led.Module ? led.Module->Watts : 0.0f; }

float GetLumensPerModule(const CLEDData& led) {
  return led.Module ? led.Module->Output_Lumens : 0.0f;
}

const CLEDModule* GetFirstPlacedModule(const CLEDData& led) {
  if (!led.Runs) return nullptr;
  for (int r = 0; r < led.Runs->GetCount(); ++r) {
    const CLEDRun* run = led.Runs->GetAt(r);
    if (run && run->GetModuleCount() > 0) return run->GetModule(0);
  }
  return nullptr;
}

}  // namespace LEDParams

double GetGraphicArea(const CGraphic& graphic) {
  if (!graphic.Vecs) return 0;
  return graphic.Vecs->CalcRunGapArea(graphic.scale, graphic.xScale);
}

double GetGraphicPerimeter(const CGraphic& graphic) {
  if (!graphic.Vecs) return 0;
  // The scaling below changes the vectors in place, so it works on a copy, which this function
  // must destroy.
  VECLIST* copy = graphic.Vecs->CopyClosedLoops();
  if (!copy) return 0;
  copy->ScaleXY(static_cast<double>(graphic.scale) * graphic.xScale, graphic.scale);
  const double length = copy->GetLength();
  VECLIST::Destroy(copy);
  return length;
}

float DepthUtilizationFactor(float canDepthInches) {
  const float mm = canDepthInches * 25.4f;
  if (mm < 50) return 1.0f;
  if (mm < 100) return 0.95f;
  if (mm < 200) return 0.9f;
  return 0.85f;
}

float CalcLayoutCDM2(float canDepthInches, double areaSquareMeters, int modules,
                     float lumensPerModule, float transmission) {
  // Written as a negation so that a NaN area is turned away along with zero and negative ones.
  if (!(areaSquareMeters > 0)) return 0;
  const double lumens = static_cast<double>(lumensPerModule) * modules;
  const float factor = DepthUtilizationFactor(canDepthInches);
  // For example, 100 modules of 50 lumens at 5 inches (127 mm, factor 0.9), transmission 0.5 and 2
  // m² give 0.9 × 5000 × 0.5 / 2 = 1125 lux, or about 358 cd/m².
  const double lux = factor * lumens * transmission / areaSquareMeters;
  const float cdm2 = static_cast<float>(lux / 3.141592654);
  WriteDeveloperLog(
      "cdm2-2.log",
      FormatTemp("sa: modules %d, lumens %.3f, t-lumens %.4f, depth %.4f, trans %.4f, "
                 "uf %.4f, area %f, lux %.4f = cdm2 %.3f",
                 modules, lumensPerModule, lumens, canDepthInches, transmission, factor,
                 areaSquareMeters, lux, cdm2),
      "at", false);
  return cdm2;
}
