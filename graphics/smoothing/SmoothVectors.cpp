/*
 * Smooths the vectors of a graphic part by part and finishes each part before going on to the
 * next. For forced tangency, the settings store carries the clean-up angle into
 * LoadTangencySettings, and tangency passes then alternate with clean-ups until nothing more
 * merges. Revectorized graphics take a separate path through the node smoothing, which ends by
 * flagging the graphic.
 */
#include "graphics/smoothing/SmoothVectors.h"

#include <memory>

#include "effects/smoothing/SmoothNodes.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "services/settings/SettingsStore2.h"

namespace {

double ReadCleanUpTan() {
  double v = 2;
  CurrentSettingsStore->GetDouble(&v, "nCleanUpTan", "2");
  return v;
}

// The part's deep-copy undo action, committed (recorded) when it ends.
class SmoothAction {
 public:
  // Without recording the pointer stays null and the destructor does nothing, so callers need no
  // branch of their own.
  SmoothAction(CGraphic* part, bool record, int line, const char* file)
      : action_(record ? new COVDeepAction("Smooth", part, false, 0, line, file) : nullptr) {}
  ~SmoothAction() {
    if (action_) action_->Commit();
  }
  SmoothAction(const SmoothAction&) = delete;
  SmoothAction& operator=(const SmoothAction&) = delete;

 private:
  COVDeepAction* action_;
};

void FinishPart(CGraphic* part) {
  part->FlagRegen(0, 0, 0, 0);
  part->Update(0, 0);
}

}  // namespace

int ForceTangencyOnGraphic(CBaseGraphic* graphic, DWORD flags, bool recordUndo, int options,
                           double lineAngle, double maxDeviation, double minLength, int passes,
                           double tinyTurn) {
  if (!graphic) return 1;
  double arcAngle = ReadCleanUpTan();
  graphic->RefreshGroup();
  int result = 1;
  void* position = nullptr;
  while (CBaseGraphic* p = GetNextPart(graphic, position)) {
    CGraphic* part = p->GetGraphic();
    if (!part || !part->Vecs) continue;
    CTangencyRun run;
    {
      // The enclosing block ends the action, and so commits it, before FinishPart updates the
      // part.
      SmoothAction action(part, recordUndo, __LINE__, __FILE__);
      if (!(flags & kSmoothKeepLines)) part->ToArcs(lineAngle, 0.5, true, false, true, true);
      CurrentSettingsStore->SetFloat("nCleanUpTan", arcAngle);
      LoadTangencySettings(run);
      // The arc angle is 0.12 of the run's limit in degrees: a limit of 10 degrees gives 1.2.
      arcAngle = run.maxTanToCorrect * kRadToDeg / 10 * 1.2;
      for (;;) {
        // An answer of -1 ends the repeats of this part alone; later parts are still smoothed, and
        // the result stays 2.
        if (part->ForceTangency(nullptr, passes, maxDeviation, run) == -1) {
          result = 2;
          break;
        }
        if (part->Vecs->Cleanup(lineAngle, minLength, arcAngle, options, maxDeviation, tinyTurn) ==
            0) {
          break;
        }
      }
    }
    FinishPart(part);
  }
  return result;
}

void SmoothRevectorized(CBaseGraphic* graphic, bool recordUndo, bool secondSmoothing) {
  if (!graphic) return;
  SmoothNodesRevec(graphic, 0.02, 6, recordUndo);
  if (secondSmoothing) SmoothNodesRevec2(graphic, 0.02, recordUndo);
  graphic->AddPF5Flags(PF5_REVEC_SMOOTHED);
}
