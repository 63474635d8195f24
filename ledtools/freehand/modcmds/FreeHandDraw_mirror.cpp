// Mirrored copies of the freehand LED tool's selected modules: the copies
// go into a new run beside (or above) the selection and become the
// selection, so a second mirror mirrors them again. One undo step.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"

void CRudevUvedTool::MirrorHorizontal() { MirrorSelection(true); }

void CRudevUvedTool::MirrorVertical() { MirrorSelection(false); }

void CRudevUvedTool::MirrorSelection(bool horizontal) {
  if (!m_pLetter || !m_pLetter->LEDParams.Runs) return;
  // A lone selected module is the current module (RebuildSelection keeps
  // the list for two or more): it is the selection then.
  std::vector<CLEDModule*> selection = m_Selection;
  if (selection.empty() && m_pCurModule) selection.push_back(m_pCurModule);
  if (selection.empty()) return;
  CLEDRuns* runs = m_pLetter->LEDParams.Runs;
  // The bounds of the selected modules' positions.
  float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
  for (const CLEDModule* module : selection) {
    if (!module) continue;
    left = std::min(left, module->x);
    right = std::max(right, module->x);
    bottom = std::min(bottom, module->y);
    top = std::max(top, module->y);
  }
  if (left > right) return;
  const double size = horizontal ? right - left : top - bottom;
  const double centre = horizontal ? (left + right) / 2.0 : (bottom + top) / 2.0;
  const double base = (horizontal ? right : top) + 0.1 * size;
  const double offset = 1.05 * size;
  auto action = std::make_unique<CReplaceModulesActionPF_DiskBased>(
      this, m_pLetter, horizontal ? "Mirror Horizontal" : "Mirror Vertical", 0);
  auto run = std::make_unique<CLEDRun>();
  for (CLEDModule* module : selection) {
    if (!module) continue;
    CLEDModule copy(*module);
    copy.ClearFlags(LED_MOD_START);
    const double direction = AddAngles(module->GetAngle(), 0);
    if (horizontal) {
      copy.x = static_cast<float>(base + offset + (centre - module->x));
      copy.SetAngle(AddAngles(kHalfPiExact, AngleDifference(kHalfPiExact, direction)));
    } else {
      copy.y = static_cast<float>(base + offset + (centre - module->y));
      copy.SetAngle(AddAngles(0, -direction));
    }
    CLEDModule& added = run->AddModule(copy);
    added.SetSelected(true);
    added.UpdateGeometry(LetterScale());
    added.InvalidateCaches();
  }
  if (run->GetModuleCount() > 0) run->MarkStartModule(true);
  // A refused run changes nothing: the originals stay selected and no
  // undo step is recorded.
  if (!runs->AppendValidRun(run)) return;
  for (CLEDModule* module : selection)
    if (module) module->SetSelected(false);
  RebuildSelection();
  action->Commit();
  action.release();
  AfterModulesChanged();
  Redraw();
}
