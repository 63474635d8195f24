// The guide paths of the freehand LED tool before a letter is populated:
// parallel rows in a parallel mode, else inline rings (copies of the
// letter's outline offset inward by the clearance and then by the actual
// run gap, one per pair of runs) and a centre path for an odd run count.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "geometry/veclist.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr float kNodeResolutionShare = 0.003f;
// The outline flags of the rings; their curves become chords of 3 degrees.
constexpr std::uint64_t kRingOutlineFlags = 0x600;
constexpr double kRingChordDegrees = 3.0;
constexpr int kBezierArcLines = 32;
// Filter distances: shares of the module width, run gap and clearance.
constexpr float kFilterRunGapShare = 0.45f;
constexpr float kFilterClearanceShare = 0.6f;

struct ListDeleter {
  void operator()(VECLIST* list) const { VECLIST::Destroy(list); }
};
using OwnedList = std::unique_ptr<VECLIST, ListDeleter>;

// Deletes the neon-housing loops and the open loops that are no neon tube.
void DeleteHousingsAndOpenLoops(VECLIST& list) {
  VEC* v = list.GetFirst();
  while (v) {
    bool housing = false, tube = false;
    for (VEC* e = v; e; e = list.GetNext(e)) {
      if (e != v && (e->flags & VT_START)) break;
      if (e->flags & VT_NEONHOUSING) housing = true;
      if (e->flags & VT_NEONTUBE) tube = true;
    }
    if (housing || (!tube && !list.IsLoopClosed(v)))
      v = list.DeleteLoop(v, true);
    else
      v = list.NextLoopStart(v);
  }
}

float SettingFloat(const char* key, const char* fallback) {
  float value = static_cast<float>(std::atof(fallback));
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&value, key, fallback);
  return value;
}

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

}  // namespace

void CRudevUvedTool::CreateInlines(int runs, bool keepGuideNodes, bool cdm2Summary, bool realPop) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::CreateInlines", 7064, "");
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (bar && bar->IsLocked()) return;
  if (!m_pLetter) return;
  CLogFile log("create-parallel-guide-paths.log", "at", false, false);

  // Parallel rows.
  if (IsParallelActive()) {
    const CLEDModule* barModule = bar ? bar->GetBarModule() : nullptr;
    const bool sideLight = std::strstr((barModule ? *barModule : m_Module).Codes, "SIDELIGHT;");
    if (!(bar && bar->GetRunGap() > 0) && !sideLight) return;
    log.Write("\nCreateInlines()");
    if (IsGridActive() && bar)
      bar->SaveGridSettings(bar->GetClearance(), bar->GetRunGap(), bar->GetSpacing());
    CreateParallelGuidePaths(m_GuideLine.angle, cdm2Summary, realPop);
    WriteDeveloperLog("pop-essentials.log",
                      FormatTemp("CreateInlines(%d runs): %d guidepath nodes", runs,
                                 static_cast<int>(OrigClearanceInline.size())),
                      "at", false);
    return;
  }

  // No runs: no guide paths.
  if (runs <= 0) {
    ClearanceInline.clear();
    OrigClearanceInline = ClearanceInline;
    m_InlineCount = 0;
    Refresh();
    return;
  }

  // Inline rings; negative distances go inward.
  CLEDData& data = m_pLetter->LEDParams;
  const float clearance = bar ? bar->GetClearance() : data.Clearance;
  const float runGap = bar ? bar->GetRunGap() : data.RunGap;
  const float actualRunGap = bar ? bar->GetActualRunGap() : runGap;
  const float c = -m_pLetter->LayoutToLocalDistance(clearance);
  const float g = -m_pLetter->LayoutToLocalDistance(actualRunGap);
  const float scale = m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;
  const float smallest = m_Module.GetMaxSpacing() / scale;
  data.Clearance = clearance;
  data.RunGap = runGap;
  if (bar) data.CanDepth = bar->GetCanDepth();

  if (!keepGuideNodes && m_pLetter->Vecs) {
    OwnedList work(m_pLetter->Vecs->Clone());
    work->ChordCurves(0, 0, 0, 0, false);
    VECLIST collected("VEC");
    OwnedList current(work->Clone());
    DeleteHousingsAndOpenLoops(*current);
    const float oat = data.Oat != 0 ? data.Oat : SettingFloat("Globals.PFOAT", "30");

    float d = c != 0 ? c : g;
    data.RunCount = static_cast<float>(runs);
    double total = 0;
    std::vector<OwnedList> rings;
    for (int k = 0; k < runs / 2; ++k) {
      VECLIST* from = rings.empty() ? current.get() : rings.back().get();
      OwnedList arcs;
      if (from->HasBeziers()) {
        arcs.reset(from->BeziersToArcs(false, false, kBezierArcLines));
        if (arcs) from = arcs.get();
      }
      OwnedList ring(from->OutlineVectors(d, kRingOutlineFlags, nullptr, oat, nullptr, 0, 0,
                                          nullptr, 0));
      if (!ring) break;
      ring->DeleteLoopsSmallerThan(smallest);
      ring->ChordCurves(kRingChordDegrees, 0, 0, 0, false);
      if (ring->GetCount() == 0) break;
      total += d;
      rings.push_back(std::move(ring));
      d = g;
    }

    if (rings.empty()) {
      // A stroke too narrow for a ring: its centre line is the guide path.
      ClearanceInline.clear();
      m_InlineCount = 1;
      SetStatusText(GetResString(kStrCreatingCenterNodes));
      CreateCenterGuidePath(false, 0.0f);
      SetStatusText("");
    } else {
      m_InlineCount = 0;
      for (OwnedList& ring : rings) {
        // Each ring's loops start a new inlineOrd.
        for (VEC* e = ring->GetFirst(); e; e = ring->GetNext(e))
          if (e->flags & VT_START) e->flags |= VT_NEW_INLINE;
        ++m_InlineCount;
        collected.AppendList(ring.get());
      }
      const FRECT rotated = m_pLetter->GetRotatedBounds();
      m_NodeResolution =
          kNodeResolutionShare * (rotated.Height() != 0 ? rotated.Height() : rotated.Width());
      FRECT nodeBounds;
      ClearanceInline.InitNodes(&nodeBounds, collected, kNodeResolutionShare, true);
      if (runs % 2 != 0) {
        OrigClearanceInline = ClearanceInline;
        SetStatusText(GetResString(kStrCreatingCenterNodes));
        CreateCenterGuidePath(true, static_cast<float>(-total));
        SetStatusText("");
        ++m_InlineCount;
      }
    }
    m_PopulationRun = 0;
    // New guide nodes are smoothed again by the next population.
    m_GuideSmoothings = 0;
    OrigClearanceInline = ClearanceInline;

    // The final filtering's distance.
    const int barRuns = bar ? bar->GetRuns() : runs;
    float distance;
    if (barRuns == 1)
      distance = m_Module.Width;
    else if (barRuns >= 4 && barRuns % 2 == 0)
      distance = kFilterRunGapShare * runGap;
    else
      distance = kFilterClearanceShare * clearance;
    distance = std::min(distance, m_Module.GetMaxSpacing());
    m_GuideFilterDistance = distance;
    if (SettingOn("Globals.PFOpt_EnableGuidePathFiltering", "0"))
      FilterFinalGuidePath(OrigClearanceInline, distance, 0);
  }

  Refresh();
  if (bar) bar->ForgetEditingItem();
}
