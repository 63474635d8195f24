// The symmetrical strategy of the freehand LED tool: the letter's guide
// nodes are cut into strokes at bends, the strokes ordered (largest first,
// or from the bottom up and from left to right in the parallel modes), and
// each stroke gets runs laid symmetrically along it, or one straight run
// through its points for serifs and parallel rows. Serifs can be found
// first; their centre paths become strokes of their own and their nodes
// leave the guide paths, so that no stroke is cut through a serif. Then
// the runs of each inline path are joined, filtered and made reachable.
// Also here: the extension of the centre nodes toward the stroke ends and
// the repair of flipped modules. One call is one undo step.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/PopStroke.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kNoRunsMessage = "You must specify one or more runs to use Populate.";
// Run flags of a straight run through a parallel row's points.
constexpr DWORD kParallelRowRun = 0x30100;
// The stroke mark that the cut of serif nodes reports.
constexpr DWORD kSerifStrokeMark = 0x20000000;
constexpr DWORD kSerifStrokeFlag = 4096;
constexpr float kFilterFactor1 = 1.5f;
constexpr float kFilterFactor2 = 2.2f;
constexpr float kSingleRunStopShare = 0.45f;

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

}  // namespace

int CRudevUvedTool::ExtractCenterNodes(CMagNodeArray& out, const CMagNodeArray& source,
                                       int& position) {
  out.clear();
  const int count = static_cast<int>(source.size());
  while (position < count) {
    const MagNode& node = source[static_cast<std::size_t>(position)];
    if ((node.flags & NF_CENTER_START) && !out.empty()) break;
    if (node.flags & NF_CENTER) out.push_back(node);
    ++position;
  }
  return static_cast<int>(out.size());
}

void CRudevUvedTool::ExtendCenterNodes2(CMagNodeArray& list) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::ExtendCenterNodes2", __LINE__, "");
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const int runCount = bar ? bar->GetRuns() : 0;
  const CMagNodeArray source = list;
  CMagNodeArray collected;
  CMagNodeArray group;
  int position = 0;
  while (ExtractCenterNodes(group, source, position) > 0) {
    const float stop = runCount > 1 ? m_Module.GetMaxSpacing() - m_Module.Length
                                    : kSingleRunStopShare * m_StrokeWidth;
    CMagNodeArray& reference = runCount > 1 ? ClearanceInline : m_Radar.m_WorkNodes;
    CMagNodeArray extended;
    ExtendCenterNodes(extended, group, reference, stop,
                      std::max<int>(source.GetMaxInlineOrd(), collected.GetMaxInlineOrd()));
    // The extension keeps the centre marks, so the next pass finds them.
    if (!extended.empty()) {
      extended.AddFlags(NF_CENTER);
      extended.front().flags |= NF_CENTER_START;
    }
    collected.Append(extended);
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const MagNode& n) { return (n.flags & NF_CENTER) != 0; }),
             list.end());
  list.Append(collected);
}

int CRudevUvedTool::FixFlippedModules(CLEDRuns* runs) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::FixFlippedModules", __LINE__, "");
  if (!runs) return 0;
  for (int i = 0; i < runs->GetCount(); ++i) FixRunFlips(runs->GetAt(i));
  return runs->GetCount();
}

void CRudevUvedTool::RollBackLetter(std::unique_ptr<CReplaceModulesActionPF_DiskBased>& action) {
  // The action's prior state is the letter before this strategy; restoring
  // it in place leaves the undo history (and an open command group) as it
  // is, so the letters before this one keep what they got.
  if (action) action->Undo();
  action.reset();
}

void CRudevUvedTool::PopulateSymmetricalStroke(const PopStroke& s, int index, DWORD flags,
                                               DWORD alongOption) {
  m_CenterPoints = s.points;
  if (s.runFlags & PopStroke::kStraightRun) {
    CreateRunFromCenterPoints((flags & kPopOpenCentrePath) | s.runFlags, s.moduleFlags);
  } else if (m_ParallelMode != 0 && !(s.nodeFlags & NF_HYBRID_INLINE)) {
    CreateRunFromCenterPoints((flags & kPopOpenCentrePath) | kParallelRowRun, 0);
  } else {
    AddModulesAlongStroke(false, false, s.number, nullptr, s.serif ? kSerifStrokeFlag : 0,
                          index + 1, flags | alongOption);
  }
}

void CRudevUvedTool::PopulateLetter_Symmetrical(double bendAngle, DWORD flags, DWORD alongOption,
                                                bool warnNoRuns) {
  CBusyScope busyCursor;
  LogMemoryUsage("CRudevUvedTool::PopulateLetter_Symmetrical");
  if (!m_pLetter) return;
  if (!(flags & kPopDepthChecked) && !CheckCanDepth()) return;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const int runCount = bar ? bar->GetRuns() : static_cast<int>(m_pLetter->LEDParams.RunCount);
  if (runCount <= 0 && m_CenterPoints.empty()) {
    if (warnNoRuns) AppMessageBox(kNoRunsMessage, nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  if (m_EssentialsLog)
    WriteLog("pop-essentials.log",
             FormatTemp("\n%d guidepath nodes ", static_cast<int>(ClearanceInline.size())));

  PopulateBusyScope busy(*this);
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  try {
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                 "Populate Letter Symmetrical", 0);
    // A cancelled population keeps what it placed as an undo step of its
    // own, so that Undo still restores the letter (only a cancel while the
    // runs are connected rolls the letter back).
    const auto commit = [&] {
      if (action) action.release()->Commit();
    };
    const auto stop = [&] {
      if (!PollCancel()) return false;
      commit();
      return true;
    };
    if (!m_NoStatusText) SetStatusText("Populating...");
    m_SerifPaths.clear();
    std::vector<PopStroke> strokes;
    int number = 0;

    if (flags & kPopSerifs) {
      if (!m_NoStatusText) SetStatusText("Finding Serifs...");
      PopulateSerifs(false, false);
      ClearanceInline.erase(std::remove_if(ClearanceInline.begin(), ClearanceInline.end(),
                                           [](const MagNode& n) {
                                             return (n.flags & kNodeSerif) != 0;
                                           }),
                            ClearanceInline.end());
      ClearanceInline.ClearFlags(kNodeSerif);
      const bool top = false;
      for (const CMagNodeArray& path : m_SerifPaths) {
        ++number;
        strokes.push_back(PopStroke::FromNodes(path, number, top));
        CMagNodeArray nodes = path;
        nodes.MarkAsPath();
        ClearanceInline.Append(nodes);
      }
      FilterFinalGuidePath(ClearanceInline, m_Module.GetMaxSpacing() - m_Module.Length, kNodeSerif);
      ExtendCenterNodes2(ClearanceInline);
    }

    // The strokes: runs of nodes that bend by no more than bendAngle. The
    // serif paths appended above are cut too, their strokes marked as
    // serif strokes.
    if (!m_NoStatusText) SetStatusText("Finding Strokes...");
    {
      const int count = static_cast<int>(ClearanceInline.size());
      int index = 0;
      DWORD gathered = 0;
      while (index < count) {
        const int at = index;
        bool special = false;
        int stroke = 0;
        const int n = CollectNodeGroup(m_CenterPoints, gathered, stroke, index, bendAngle, special,
                                       number + 1);
        if (index <= at) index = at + 1;
        const bool serif = special || (ClearanceInline[static_cast<std::size_t>(at)].flags & kNodeSerif);
        if (n > 1 && !serif) {
          ++number;
          strokes.push_back(PopStroke::FromPoints(m_CenterPoints, number, 0, gathered));
          gathered = 0;
        }
      }
      m_CenterPoints.clear();
    }

    // The order: bottom up or left to right in the parallel modes, else
    // the largest stroke first.
    for (PopStroke& s : strokes) s.bounds = s.PointBounds();
    if (m_ParallelMode == 1 && !m_GridMode) {
      std::stable_sort(strokes.begin(), strokes.end(), [](const PopStroke& a, const PopStroke& b) {
        return a.bounds.bottom < b.bounds.bottom;
      });
    } else if (m_ParallelMode == 2 && !m_GridMode) {
      std::stable_sort(strokes.begin(), strokes.end(), [](const PopStroke& a, const PopStroke& b) {
        return a.bounds.left < b.bounds.left;
      });
    } else {
      std::stable_sort(strokes.begin(), strokes.end(), [](const PopStroke& a, const PopStroke& b) {
        return a.points.size() > b.points.size();
      });
    }

    if (!m_NoStatusText) SetStatusText("Populating Strokes...");
    SetProgressRange(static_cast<int>(strokes.size()));
    AppendToLog("pop-spacing.log", "\r\n\r\n", "at", false);
    if (m_EssentialsLog)
      WriteLog("pop-essentials.log",
               FormatTemp("%d strokes to pop", static_cast<int>(strokes.size())));

    // The guide path of each stroke's first point: the connection phase
    // joins the runs of one inline path.
    for (std::size_t j = 0; j < strokes.size(); ++j) {
      const PopStroke& s = strokes[j];
      if (s.number == 0) continue;
      if (stop()) return;
      SetProgressPos(static_cast<int>(j));
      const std::string line =
          FormatTemp("populating stroke of %d nodes", static_cast<int>(s.points.size()));
      if (IsDeveloperMode()) AppendToLog("pop-spacing.log", line.c_str(), "at", false);
      if (m_EssentialsLog) WriteLog("pop-essentials.log", line.c_str());
      PopulateSymmetricalStroke(s, static_cast<int>(j), flags, alongOption);
      m_CenterPoints.clear();
    }
    m_CenterPoints = strokes.empty() ? std::vector<FPOINT>() : strokes.back().points;

    CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    if (m_ParallelMode == 0 && runs) {
      if (!m_NoStatusText) SetStatusText("Connecting...");
      // The modules carry their stroke's number; the strokes of one inline
      // path take the number of its first stroke, so that their run ends
      // join across the bends.
      std::vector<std::uint8_t> ordinals;
      for (const MagNode& n : ClearanceInline)
        if (std::find(ordinals.begin(), ordinals.end(), n.inlineOrd) == ordinals.end())
          ordinals.push_back(n.inlineOrd);
      for (std::uint8_t ordinal : ordinals) {
        if (PollCancel()) {
          RollBackLetter(action);
          return;
        }
        int first = 0;
        for (const PopStroke& s : strokes) {
          if (s.serif || s.points.empty()) continue;
          const FPOINT p = s.points.front();
          const auto on = std::find_if(ClearanceInline.begin(), ClearanceInline.end(),
                                       [&](const MagNode& n) { return n.x == p.x && n.y == p.y; });
          if (on == ClearanceInline.end() || on->inlineOrd != ordinal) continue;
          if (first == 0) first = s.number;
          for (CLEDModule* m : runs->GetModuleList())
            if (m->inline_ordinal == s.number && !m->HasFlags(LED_MOD_SERIF))
              m->inline_ordinal = first;
        }
        if (first != 0) JoinCloseRunEnds(first);
      }
    }
    if (stop()) return;
    if (runs) runs->MarkStartModules(true);
    if (stop()) return;
    DeselectAll(false);
    if (stop()) return;
    if (m_ParallelMode == 0 && (flags & kPopFiltering) && SettingOn("Globals.PFFiltering", "1")) {
      ApplyFiltering(kFilterFactor1, kFilterFactor2, (flags & kPopFilterOption) != 0);
      if (stop()) return;
    }
    if (stop()) return;
    if (m_ParallelMode == 0 || m_GridMode) {
      if (!m_NoStatusText) SetStatusText("Adjusting...");
      EnsureReachability(false);
    }
    if (m_ParallelMode == 0 && runCount != 1) {
      if (!m_NoStatusText) SetStatusText("Finding Thin Strokes...");
      FindThinStrokes((flags & kPopAutoJoin) != 0);
    }
    if (m_ParallelMode == 0) {
      if (!m_NoStatusText) SetStatusText("Final Adjust...");
      EnsureReachability(false);
      if (stop()) return;
    }
    DeselectAll(false);
    MarkCoveredGuideNodes();
    BreakAllUnreachable(false, false);
    if (IsDeveloperMode() && std::strstr(m_Module.Codes, "ROT45")) FixFlippedModules(runs);
    DeselectAll(false);
    commit();
    if (Globals.UseLEDCaching) GetLEDLayoutCache().StoreLetter(m_pLetter, false);
    Redraw();
    UpdateLetterLuminance();
    if (!m_NoStatusText) SetStatusText("");
  } catch (const std::exception& error) {
    // A standard exception ends the strategy quietly; the letter keeps
    // what was placed and the step records it.
    TraceMsg("PopulateLetter_Symmetrical: %s", error.what());
    if (action) action.release()->Commit();
  }
}
