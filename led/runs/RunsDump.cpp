/*
 * Turns the runs of a graphic into text and hands it to one registered function. FormatRunsDump
 * checks the graphic and the target before it calls BuildRunsDumpText, so no text is built in
 * vain. The target is shared by the whole program and stays until SetRunsDumpTarget replaces it.
 */
#include "led/runs/RunsDump.h"

#include <cstdlib>

#include "core/FormatText.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;

void (*g_target)(const std::string&) = nullptr;

}  // namespace

std::string BuildRunsDumpText(const CGraphic& graphic) {
  std::string text;
  const CLEDRuns* runs = graphic.LEDParams.Runs;
  if (!runs) return text;
  for (int i = 0; i < runs->GetCount(); ++i) {
    const CLEDRun* run = runs->GetAt(i);
    const int count = CLEDRun::GetModuleCount(run);
    text += FormatTemp("Run %d with %d Modules:\r\n", i, count);
    for (int j = 0; j < count; ++j) {
      const CLEDModule* m = run->GetModule(j);
      // A null entry is skipped but keeps its number, so lines may run 0, 2 while the heading
      // still counts it. A Sort text without a leading number prints as 0.
      if (!m) continue;
      // The sort order is the number of the module's Sort text.
      text += FormatTemp("%d: %.3f,%.3f  RFA %.1f  FA %.1f RA %.1f  Flags '%s'  Ord %d  S-Ord %d\r\n",
                         j, static_cast<double>(m->x), static_cast<double>(m->y),
                         m->GetAngle() * kDegreesPerRadian, m->forward_angle * kDegreesPerRadian,
                         m->rotation_angle * kDegreesPerRadian, m->FormatFlags().c_str(),
                         static_cast<int>(m->Index), std::atoi(m->Sort));
    }
    text += "\r\n";
  }
  return text;
}

void FormatRunsDump(const CGraphic* graphic) {
  if (!graphic || !g_target) return;
  g_target(BuildRunsDumpText(*graphic));
}

void SetRunsDumpTarget(void (*target)(const std::string& text)) { g_target = target; }
