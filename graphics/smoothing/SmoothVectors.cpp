#include "graphics/smoothing/SmoothVectors.h"

#include <cstdio>
#include <memory>

#include "core/dialogs/ProcessDialog.h"
#include "core/dialogs/UserPrompts.h"
#include "core/undo/ActionGroupScope.h"
#include "effects/smoothing/SmoothNodes.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kSmoothGroupName = 40034;
constexpr unsigned kSmoothCaption = 17030;
constexpr unsigned kSmoothPassStage = 17031;
constexpr unsigned kSmoothFilterStage = 17032;
constexpr double kCleanupMinLength = 0.0008;
constexpr double kCleanupTinyTurn = 0.5;

double ReadCleanUpTan() {
  double v = 2;
  CurrentSettingsStore->GetDouble(&v, "nCleanUpTan", "2");
  return v;
}

int CountVecs(CGraphic* g) { return g && g->Vecs ? g->Vecs->GetCount() : 0; }

// The part's deep-copy undo action, committed (recorded) when it ends.
class SmoothAction {
 public:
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
      SmoothAction action(part, recordUndo, __LINE__, __FILE__);
      if (!(flags & kSmoothKeepLines)) part->ToArcs(lineAngle, 0.5, true, false, true, true);
      CurrentSettingsStore->SetFloat("nCleanUpTan", arcAngle);
      LoadTangencySettings(run);
      arcAngle = run.maxTanToCorrect * kRadToDeg / 10 * 1.2;
      for (;;) {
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

int SmoothVectors(CBaseGraphic* graphic, DWORD flags) {
  if (!graphic) return 2;
  double degrees = ReadCleanUpTan();
  if (ProgramPrompts().AskSmoothTolerance(GetFocus(), degrees) != 1) return 2;

  CActionGroupScope group(GetResString(kSmoothGroupName), __LINE__, __FILE__);
  graphic->RefreshGroup();
  int result = 1;
  HWND window = nullptr;
  void* position = nullptr;
  while (CBaseGraphic* p = GetNextPart(graphic, position)) {
    CGraphic* part = p->GetGraphic();
    if (!part || !part->Vecs) continue;
    if (!window) {
      window = CreateProcessDialog(GetFocus(), GetResString(kSmoothCaption),
                                   GetResString(kSmoothFilterStage), 100);
    }
    {
      SmoothAction action(part, true, __LINE__, __FILE__);
      part->ToArcs(0, 0.5, true, false, true, true);
      const int before = CountVecs(part);
      CurrentSettingsStore->SetFloat("nCleanUpTan", degrees);
      // Every part counts its own passes, so that with the single-pass flag
      // each part of a group gets its pass.
      int pass = 0;
      CTangencyRun run;
      for (;;) {
        ++pass;
        char stage[128];
        std::snprintf(stage, sizeof stage, GetResString(kSmoothPassStage), pass,
                      static_cast<long>(before - CountVecs(part)));
        if (ProcessDialogSetStage(window, stage)) {
          result = 2;
          break;
        }
        if ((flags & kSmoothSinglePass) && pass > 1) break;
        if (part->ForceTangency(window, 2, 0.0, run) == -1) {
          result = 2;
          break;
        }
        if (part->Vecs->Cleanup(0, kCleanupMinLength, degrees, 0, 0.0, kCleanupTinyTurn) == 0) break;
      }
    }
    FinishPart(part);
  }
  group.Stop(__LINE__, __FILE__);
  CloseProcessDialog(window);
  return result;
}

void SmoothRevectorized(CBaseGraphic* graphic, bool recordUndo, bool secondSmoothing) {
  if (!graphic) return;
  SmoothNodesRevec(graphic, 0.02, 6, recordUndo);
  if (secondSmoothing) SmoothNodesRevec2(graphic, 0.02, recordUndo);
  graphic->AddPF5Flags(PF5_REVEC_SMOOTHED);
}
