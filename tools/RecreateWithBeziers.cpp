/*
 * Runs the Bezier fit engine on a graphic and applies its results, optionally wrapped in an undo
 * group, a progress meter and a correction of the centre. The undo action is made before the fit
 * and committed after the last change.
 */
#include "tools/RecreateWithBeziers.h"

#include <memory>
#include <optional>

#include "core/BottomProgress.h"
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "services/resources/ResourceStrings.h"
#include "tools/BezierFitEngine.h"
#include "tools/BezierFitResults.h"
#include "ui/BusyCursor.h"

namespace {

constexpr const char* kSource = "MagNodesTool";
constexpr unsigned kTextRecreateAsBeziers = 40164;

}  // namespace

void RecreateWithBeziers(CGraphic* graphic, float tolerance, bool withUndo, bool withProgress,
                         HWND progressControl, bool keepCentre) {
  if (!graphic) return;
  CBusyCursorScope busy;
  // Stays empty without undo, so no group is opened and none is stopped at the end.
  std::optional<CActionGroupScope> group;
  COVDeepAction* action = nullptr;
  if (withUndo) {
    group.emplace(GetResString(kTextRecreateAsBeziers), __LINE__, kSource);
    action = new COVDeepAction("Recreate with Beziers", graphic, false, 0, __LINE__, kSource);
  }
  // Read before the fit, because the new outline may have a different centre.
  const FPOINT centre = graphic->GetCenter(true);
  CBezierFitEngine engine(graphic);
  std::unique_ptr<CBottomProgress> meter;
  if (!progressControl && withProgress)
    meter = std::make_unique<CBottomProgress>("Recreating with Beziers", 100);
  engine.Run(tolerance, meter.get(), false, true, 0, progressControl);
  ApplyBezierFitResults(engine, true);
  // The meter is taken down once the results are applied, ahead of the remaining steps.
  meter.reset();
  if (keepCentre) graphic->MoveCenterTo(centre, true);
  // The commit follows the centre correction, so the step covers it, and precedes the stop, so it
  // lands inside the group.
  if (action) action->Commit();
  if (group) group->Stop(__LINE__, kSource);
}
