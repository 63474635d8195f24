// Inserting a module of the freehand LED tool at the cursor or next to a
// module of a run, turned to follow the module before it, and the bounds
// of a guide path around a node.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/logs/ActivityLog.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"

namespace {

constexpr double kFlipLow = kPi / 2;           // 90 degrees
constexpr double kFlipHigh = 150 * kPi / 180;  // 150 degrees

// Gives the nearest node's position in the array rather than the node, because InsertModule2
// compares places along the guide path. The result is -1 if FindNearestNode sets no index.
int NearestNodeIndex(CMagNodeArray& nodes, const FPOINT& point) {
  int index = -1;
  CRudevUvedTool::FindNearestNode(nodes, point, &index);
  return index;
}

}  // namespace

// Chooses the module to insert next to, then leaves the insertion to InsertModule. Guide nodes
// around the cursor decide if there are any; otherwise the current module is the target.
void CRudevUvedTool::InsertModule2() {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::InsertModule", __LINE__, "");
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDModule* target = nullptr;
  if (m_CurrentNodeValid && runs && !OrigClearanceInline.empty()) {
    // The pair of modules whose nearest guide nodes enclose the cursor's
    // node most tightly; the pair ending at a run's last module is left out.
    int best = 1000000;
    const int s = NearestNodeIndex(OrigClearanceInline, FPOINT(m_CurrentNode.x, m_CurrentNode.y));
    for (int r = 0; r < runs->GetCount(); ++r) {
      CLEDRun* run = runs->GetAt(r);
      if (!run || run->GetModuleCount() <= 1) continue;
      for (int j = 0; j + 2 < run->GetModuleCount(); ++j) {
        const int a = NearestNodeIndex(OrigClearanceInline, run->GetModule(j)->GetCenter());
        const int b = NearestNodeIndex(OrigClearanceInline, run->GetModule(j + 1)->GetCenter());
        const int m = std::min(a, b);
        const int o = std::max(a, b);
        // The cursor's node must lie strictly between the pair's nodes, and the smallest gap wins.
        // With s = 12, a pair at 10 and 15 (gap 5) beats one at 4 and 20 (gap 16); on equal gaps
        // the first pair found stays.
        if (o - m < best && m < s && s < o) {
          best = o - m;
          target = run->GetModule(j);
        }
      }
    }
  }
  if (!target) target = m_pCurModule;
  InsertModule(target);
}

// Inserts a copy of the tool's module beside the given one, on the side of the neighbour nearer to
// the cursor. At a run's first module the copy goes after it, at the last one before it. A module
// alone in its run has no neighbour to point the way, so nothing is inserted.
void CRudevUvedTool::InsertModule(CLEDModule* module) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::InsertModule", __LINE__, "");
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  CLEDRun* run = (module && runs) ? runs->FindRunOf(module) : nullptr;
  if (!run) return;
  const int b = run->IndexOfModule(module);
  // Created before the run is changed and committed after the flip below, so the action spans the
  // insertion and the turning together.
  auto action =
      std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Insert Module", 0);
  CLEDModule* before = b > 0 ? run->GetModule(b - 1) : nullptr;
  CLEDModule* after = run->GetModule(b + 1);
  const FPOINT cursor = LayoutToLetter(m_CursorPoint);
  int at = -1;
  if (!before && after)
    at = b + 1;
  else if (before && after)
    at = cursor.DistanceTo(before->GetCenter()) > cursor.DistanceTo(after->GetCenter()) ? b + 1 : b;
  else if (before)
    at = b;
  if (at >= 0) {
    CLEDModule copy(m_Module);
    // The copy must not mark a second start within the run, nor show as selected.
    copy.ClearFlags(LED_MOD_START | LED_MOD_SELECTED);
    // A preview with no place stands at the cursor.
    if (copy.x >= kNoPosition) {
      copy.x = cursor.x;
      copy.y = cursor.y;
    }
    CLEDModule* inserted = run->InsertModuleCopy(at, copy);
    if (inserted) {
      inserted->UpdateGeometry(LetterScale());
      m_pCurModule = inserted;
      m_pCurRun = run;
      OnSelectedModuleChanged(false);
    }
  }
  if (m_pCurModule && m_pCurRun)
    if (const CLEDModule* previous = m_pCurRun->GetPrevModule(m_pCurModule))
      AutoFlipModule(m_pCurModule, previous);
  action.release()->Commit();
  Repaint();
}

// Reverses a module when its exit lies nearer to the previous module's exit than its entry does,
// which keeps the wire between the two short. Returns whether it turned the module.
bool CRudevUvedTool::AutoFlipModule(CLEDModule* module, const CLEDModule* previous) {
  if (!module || !previous) return false;
  const FPOINT entry = module->GetWireEntryPoint(true);
  const FPOINT exit = module->GetWireExitPoint(true);
  const FPOINT previousExit = previous->GetWireExitPoint(true);
  const double d1 = entry.DistanceTo(previousExit);
  const double d2 = exit.DistanceTo(previousExit);
  const double turn = module->HeadingDifference(*previous);
  // In a sharp turn, between 90 and 150 degrees, the exit must be clearly nearer. With d1 = 3 and
  // d2 = 2.5 a straight run flips (2.5 < 3), but a turn of 120 degrees does not (3.75 > 3).
  const double factor = (turn > kFlipLow && turn < kFlipHigh) ? 1.5 : 1.0;
  if (!(d2 * factor < d1)) return false;
  module->Reverse();
  module->UpdateGeometry(LetterScale());
  return true;
}
