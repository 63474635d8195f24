// Forced tangency over the vectors of one part, with the progress shown in
// the process window of the command that runs it.
#include <cmath>

#include "core/dialogs/ProcessDialog.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/windows/VirtualKeys.h"

int CBaseGraphic::ForceTangency(HWND processWindow, int passes, double maxDeviation,
                                CTangencyRun& run) {
  LoadTangencySettings(run);
  CGraphic* graphic = GetGraphic();
  VECLIST* list = graphic ? graphic->Vecs : nullptr;
  if (!list) return 0;
  if (processWindow) ProcessDialogSetRange(processWindow, passes * list->GetCount());
  run.arcJoints = 0;
  run.slides = 0;
  run.refHeight = scale != 0 ? GetHeight() / scale : GetHeight();

  int total = 0;
  int counter = 0;
  double deviation = maxDeviation;
  for (int pass = 0; pass < passes; ++pass) {
    for (VEC* v = list->GetFirst(); v; v = list->GetNext(v), ++counter) {
      // Only a window the command opened can report a cancel: a mark left
      // from an earlier command must not stop a run without one.
      if (processWindow && counter % 10 == 0 && ProcessDialogSetPos(processWindow, counter)) {
        return -1;
      }
      total += ForceTangencyAtNode(run, v, list->GetPrev(v), list->GetNext(v), scale, deviation);
    }
    deviation -= maxDeviation / passes;
    if (CheckUserInterrupt(VK_ESCAPE, 0, 0, true)) return -1;
  }
  return total;
}

int CBaseGraphic::ForceTangency(HWND processWindow, int passes, double maxDeviation) {
  CTangencyRun run;
  return ForceTangency(processWindow, passes, maxDeviation, run);
}
