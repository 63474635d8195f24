// What a graphic answers as a letter: whether it is an LED letter, and the
// nesting order of its loops. A part answers for its own outline; every
// other graphic answers no (a group answers for its members itself).
#include "core/ProgressSink.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/runs/LEDRuns.h"

namespace {

constexpr const char* kReorderLoopsName = "Reorder Loops";

}  // namespace

// `PF3_LED`, vectors and at least one placed module in the runs.
bool CBaseGraphic::IsLED() {
  CGraphic* part = GetAsPart();
  return part && (part->Flags3 & PF3_LED) && part->GetVectorCount() > 0 && part->LEDParams.Runs &&
         part->LEDParams.Runs->GetModuleCount() > 0;
}

// Puts a part's loops into nesting order; option 64 deletes every loop that
// lies inside another instead. With undo the change is one step "Reorder
// Loops". Answers the number of loops deleted.
int CBaseGraphic::ReorderLoops(int options, int undo) {
  CGraphic* part = GetAsPart();
  if (!part || !part->Vecs) return 0;
  COVDeepAction* action =
      undo ? new COVDeepAction(kReorderLoopsName, part, false, 0, __LINE__, __FILE__) : nullptr;
  // The pass's steps show on the second bar of a progress display that a
  // command has open.
  const int deleted = part->Vecs->ReorderLoops(nullptr, options, &ProgramProgress(), nullptr);
  if (deleted) CGraphic::RecalcBoundsKeepPlace(part);
  if (action) action->Commit();
  return deleted;
}
