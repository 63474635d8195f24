// The round strategy of the freehand LED tool: the letter's guide paths
// are laid one after the other, each as runs of modules along it, the next
// path being the nearest one not used yet; in a parallel mode the rows are
// laid in node order. Before the first population of a channel the guide
// nodes are smoothed: a closed path's seam moves to a straight place and
// crowded nodes are evened out. One call is one undo step.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kSeamMinTurn = 0.5235987756666667;   // 30 degrees
constexpr double kStraightTurn = 0.17453292522222222;  // 10 degrees
constexpr int kSmoothingPasses = 10;
constexpr int kReseatStride = 10;

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

// The guide paths of a node list, split at the path-start flag.
std::vector<CMagNodeArray> SplitPaths(const CMagNodeArray& nodes) {
  std::vector<CMagNodeArray> paths;
  for (const MagNode& node : nodes) {
    if (paths.empty() || (node.flags & VT_START)) paths.emplace_back();
    paths.back().push_back(node);
  }
  return paths;
}

bool IsEmptyNode(const MagNode& node) {
  return node.x == 0 && node.y == 0 && node.flags == 0 && node.n == 0 && node.a == 0;
}

}  // namespace

void CRudevUvedTool::SmoothGuideNodes(int passes) {
  ++m_GuideSmoothings;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<CMagNodeArray> paths = SplitPaths(ClearanceInline);
    CMagNodeArray joined;
    for (CMagNodeArray& path : paths) {
      ReseatClosedPathStart(path);
      RelaxCloseNodes(path);
      joined.Append(path);
    }
    ClearanceInline.swap(joined);
    OrigClearanceInline = ClearanceInline;
  }
}

void CRudevUvedTool::ReseatClosedPathStart(CMagNodeArray& path) const {
  if (path.size() <= 2) return;
  const double u = GetStepLength();
  const MagNode& first = path.front();
  const MagNode& last = path.back();
  // The ends' distance is compared with the square of three node units.
  const double ends = std::hypot(static_cast<double>(last.x) - first.x,
                                 static_cast<double>(last.y) - first.y);
  if (!(ends < 9 * u * u)) return;
  if (!(std::fabs(AngleDifference(first.a, last.a)) > kSeamMinTurn)) return;
  for (std::size_t i = kReseatStride; i < path.size(); i += kReseatStride) {
    const double turn = std::fabs(AngleDifference(path[i].a, path[i - 1].a));
    if (turn >= 0 && turn < kStraightTurn) {
      std::rotate(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i), path.end());
      for (MagNode& node : path) node.flags &= ~(VT_START | VT_END);
      path.front().flags |= VT_START;
      path.back().flags |= VT_END;
      return;
    }
  }
}

void CRudevUvedTool::RelaxCloseNodes(CMagNodeArray& path) const {
  if (path.size() < 3) return;
  const double u = GetStepLength();
  const double limit = (3 * u) * (3 * u);
  MagNode previous = path.front();
  std::ptrdiff_t e = -1;
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const MagNode& a = path[i - 1];
    MagNode& b = path[i];
    const MagNode& c = path[i + 1];
    const auto at = static_cast<std::ptrdiff_t>(i);
    if (b.flags & VT_START) {
      e = at;
    } else if (c.flags & VT_START) {
      e = at + 1;
    } else {
      const double dx = static_cast<double>(c.x) - a.x, dy = static_cast<double>(c.y) - a.y;
      if (dx * dx + dy * dy < limit) {
        b.x = (a.x + c.x) / 2;
        b.y = (a.y + c.y) / 2;
        if (at > e) {
          const double heading = std::atan2(static_cast<double>(b.y) - previous.y,
                                            static_cast<double>(b.x) - previous.x);
          b.n = AddAngles(heading, -kHalfPi);
        }
        previous = b;
      } else {
        e = at + 1;
      }
    }
  }
}

void CRudevUvedTool::PopulateLetter_Round(MagNode startNode, int mode, DWORD flags) {
  LogMemoryUsage("CRudevUvedTool::PopulateLetter_Round");
  m_CancelRequested = 0;
  if (!m_pLetter) return;
  if (!(flags & kPopDepthChecked) && !CheckCanDepth()) return;
  PopulateBusyScope busy(*this);
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  CLogFile log("pop-round.log", "at", false, false);
  try {
    // The step records the letter before its modules are removed, so that
    // its undo brings back whatever the letter held.
    action = std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter,
                                                                 "Populate Letter Round", 0);
    // A cancelled population keeps what it placed as an undo step of its
    // own, so that Undo still restores the letter.
    const auto commit = [&] {
      if (action) action.release()->Commit();
    };
    DeleteAllModules(false, false, nullptr);
    if (m_GuideSmoothings == 0) SmoothGuideNodes(kSmoothingPasses);
    if (PollCancel()) {
      commit();
      return;
    }
    WriteDeveloperLog("pop.log", "PopulateLetter_Round(): ", "at", false);
    if (IsEmptyNode(startNode) && !ClearanceInline.empty()) startNode = ClearanceInline.front();
    if (!m_NoStatusText) SetStatusText("Populating...");

    if (m_ParallelMode != 0) {
      int rows = 0;
      for (const MagNode& node : ClearanceInline)
        if (node.flags & VT_START) ++rows;
      SetProgressRange(rows);
      CMagNodeArray buffer;
      int laid = 0;
      const CMagNodeArray nodes = ClearanceInline;
      for (const MagNode& node : nodes) {
        if ((node.flags & VT_START) && !buffer.empty()) {
          SetProgressPos(++laid);
          AddModulesFromMouseDroppings2(buffer, startNode, false, mode, false);
          if (PollCancel()) break;
          buffer.clear();
          buffer.push_back(node);
          startNode = node;
        } else {
          buffer.push_back(node);
        }
      }
      if (!buffer.empty() && !m_CancelRequested)
        AddModulesFromMouseDroppings2(buffer, startNode, false, mode, false);
    } else {
      std::vector<std::uint8_t> used;
      int laid = 0;
      SetProgressRange(OrigClearanceInline.CountOrdinals());
      for (;;) {
        SetProgressPos(laid);
        m_pCurRun = nullptr;
        m_PreviewConnectedToSelected = 0;
        const CMagNodeArray nodes = ClearanceInline;
        AddModulesFromMouseDroppings2(nodes, startNode, false, mode, false);
        m_pCurRun = nullptr;
        m_PreviewConnectedToSelected = 0;
        used.push_back(startNode.inlineOrd);
        ++laid;
        if (PollCancel()) break;
        const int next =
            OrigClearanceInline.FindNearestUnused(FPOINT(startNode.x, startNode.y), used);
        if (next < 0) break;
        startNode = OrigClearanceInline[static_cast<std::size_t>(next)];
        log.Write(FormatTemp("next guide path starting at: %f,%f, ord %d", startNode.x,
                             startNode.y, startNode.inlineOrd));
        WriteDeveloperLog("pop.log",
                          FormatTemp("GetNodeIndexNearestAndNotOrd(): closestNode: %f,%f  inlineOrd %d",
                                     startNode.x, startNode.y, startNode.inlineOrd),
                          "at", false);
      }
    }
    CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    if (m_CancelRequested) {
      commit();
      return;
    }
    CFreehandLEDBarValues* bar = GetFreehandLEDBar();
    if (m_ParallelMode == 0 && bar && bar->GetRuns() != 1) {
      if (!m_NoStatusText) SetStatusText("Finding Thin Strokes...");
      WriteDeveloperLog("pop.log", "Finding thin strokes", "at", false);
      FindThinStrokes((flags & kPopAutoJoin) != 0);
    }
    if (runs) runs->MarkStartModules(true);
    if (PollCancel()) {
      commit();
      return;
    }
    if (!m_NoStatusText) SetStatusText("Adjusting...");
    if (m_ParallelMode == 0) {
      WriteDeveloperLog("pop.log", "Filtering", "at", false);
      BreakAllUnreachable(true, false);
    }
    if (m_ParallelMode == 0 && (flags & kPopFiltering) && SettingOn("Globals.PFFiltering", "1")) {
      WriteDeveloperLog("pop.log", "Filtering", "at", false);
      ApplyFiltering(1.5f, 2.2f, (flags & kPopFilterOption) != 0);
      if (PollCancel()) {
        // A cancel after the filtering undoes the letter's whole population.
        commit();
        if (m_pEditor && m_pEditor->GetWorkWindow())
          PostMessage(m_pEditor->GetWorkWindow(), WM_COMMAND, kCmdEditorUndo, 0);
        return;
      }
    }
    if (!m_NoStatusText) SetStatusText("Final Adjust...");
    DeselectAll(false);
    // A module that leaves the letter's face is no part of the fill.
    DropModulesOutsideLetter();
    MarkCoveredGuideNodes();
    commit();
    DeselectAll(false);
    Redraw();
    UpdateLetterLuminance();
    if (!m_NoStatusText) SetStatusText("");
    // A letter whose guide paths the module is too large to follow (tight
    // bowls, strokes shorter than the module, modules that left the face
    // taken out) is left mostly dark: the info bar says so, and what may
    // fit.
    const int stand = m_pLetter->LEDParams.Runs ? m_pLetter->LEDParams.Runs->GetModuleCount() : 0;
    const int room = GuidePathRoomForModules();
    if (2 * stand < room)
      InfoBarPrintfAlways("Populate Letter Round: %d modules fit where the letter's guide paths "
                          "hold room for about %d (a smaller module may fit its strokes)",
                          stand, room);
  } catch (const std::exception& error) {
    // The population ends quietly; the letter keeps what was placed and
    // the step records it.
    TraceMsg("PopulateLetter_Round: %s", error.what());
    if (action) action.release()->Commit();
  }
}
