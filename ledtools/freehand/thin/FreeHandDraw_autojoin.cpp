// Automatic joining of a new run's free ends to neighbouring runs of the
// letter, so that the letter needs fewer wire runs. Each end is tried
// twice; the run's ends are followed by their positions between the
// attempts, since a join can reverse or merge the run.
#include "core/FormatText.h"
#include "core/logs/DeveloperLog.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr float kJoinReach = 1.3f;
constexpr int kWireMask = 3;

bool At(const CLEDModule* m, const FPOINT& p) { return m && m->x == p.x && m->y == p.y; }

}  // namespace

void CRudevUvedTool::RenumberAfterJoin() {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!runs) return;
  runs->NumberRuns();
  runs->MarkStartModules(true);
}

void CRudevUvedTool::AutoJoin(CLEDRun* run, bool withUndo) {
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (!run || !runs || run->GetModuleCount() == 0) return;
  CLEDModule* last = run->GetLastModule();
  CLEDModule* first = run->GetFirstModule();
  const FPOINT pL(last->x, last->y);
  const FPOINT pF(first->x, first->y);
  const float reach = kJoinReach * m_Module.GetMaxSpacing();
  WriteDeveloperLog("pop.log", "AutoJoin()", "at", false);
  bool lastFree = true;
  bool firstFree = first != last;

  // A partner of the end that does not overlap it and can be wired to it.
  const auto partnerOf = [&](CLEDModule* end, bool notItself) -> CLEDModule* {
    CLEDRun* own = runs->FindRunOf(end);
    CLEDModule* p = own ? FindJoinPartner(own, end, reach, true) : nullptr;
    if (!p || (notItself && p == end)) return nullptr;
    if (end->Overlaps(*p, 1, 1)) return nullptr;
    double a = 0, b = 0;
    if (!CanWireModulesFlipped(end, p, kJoinReach, true, kWireMask, &a, &b)) return nullptr;
    return p;
  };
  // After a join: the run now holding the last end, turned so that it does
  // not start there; an end stays free while the run still ends (or
  // starts) at its position.
  const auto track = [&]() {
    CLEDRun* now = runs->FindRunOf(last);
    if (!now) {
      lastFree = firstFree = false;
      return;
    }
    run = now;
    if (At(run->GetFirstModule(), pL)) run->Reverse();
    lastFree = lastFree && At(run->GetLastModule(), pL);
    firstFree = firstFree && At(run->GetFirstModule(), pF);
  };
  // Makes the end the run's last module before it is joined.
  const auto endLast = [&](CLEDModule* end) {
    CLEDRun* own = runs->FindRunOf(end);
    if (own && own->IsFirstModule(end)) own->Reverse();
  };

  for (int attempt = 1; attempt <= 2 && lastFree; ++attempt) {
    CLEDModule* p = partnerOf(last, false);
    if (!p) break;
    if (attempt == 2) endLast(last);
    AutoJoinRuns(last, p, withUndo, true);
    RenumberAfterJoin();
    track();
  }
  for (int attempt = 3; attempt <= 4 && firstFree; ++attempt) {
    CLEDModule* p = partnerOf(first, true);
    if (!p) break;
    if (attempt == 3) endLast(first);
    AutoJoinRuns(first, p, withUndo, true);
    RenumberAfterJoin();
    if (attempt == 3) track();
  }
}
