// The single-line population of the freehand LED tool: one run of modules
// along the centre of every stroke at a target linear density, the runs
// that meet at a corner lengthened there, and run ends trimmed clear of
// their neighbours.
#include <memory>
#include <vector>

#include "core/FormatText.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/FunctionTimings.h"
#include "core/logs/LogFile.h"
#include "led/freehand/force/RunCorner.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr double kCornerAngle = 1.0471975513333334;  // 60 degrees

// The guide paths split into strokes at every path start.
std::vector<CMagNodeArray> SplitIntoStrokes(const CMagNodeArray& nodes) {
  std::vector<CMagNodeArray> strokes;
  for (const MagNode& node : nodes) {
    if (strokes.empty() || (node.flags & VT_START)) strokes.emplace_back();
    strokes.back().push_back(node);
  }
  return strokes;
}

}  // namespace

float CRudevUvedTool::SingleLineSpacing(float length, float targetMPF) {
  if (targetMPF <= 0) return length;
  return length + (12.0f - length * targetMPF) / targetMPF;
}

void CRudevUvedTool::SingleLinePop(int, bool freezing, int) {
  if (!m_pLetter) return;
  // One "letter" line and one timing dump per letter, whatever its strokes.
  AppendToLog("slp.log", "letter");
  CFunctionTimings::Global().Clear();
  {
    CFunctionTimer timer("CRudevUvedTool::SingleLinePop", "");
    CMagNodeArray centre;
    CalcVectorCenterPaths(centre);
    if (!centre.empty()) {
      ClearanceInline = centre;
      OrigClearanceInline = centre;
    }
    const std::vector<CMagNodeArray> strokes = SplitIntoStrokes(OrigClearanceInline);
    if (!m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs = new CLEDRuns();
    CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    runs->DeleteAll();
    m_pCurRun = nullptr;
    m_pCurModule = nullptr;
    m_Selection.clear();

    const float targetMPF = SlpTargetMPF != 0 ? SlpTargetMPF : m_Module.Modules_Per_Foot;
    const float spacing = SingleLineSpacing(m_Module.Length, targetMPF);
    const double minStroke = 0.3 * spacing;
    const float maxSegment = 0.03f * LetterScale() * m_Module.Length;
    AppendToLog("pc.log",
                FormatTemp("[%s] slp: targetMPF: %f  module MPF: %f  spacing: %f", m_pLetter->Name,
                           targetMPF, m_Module.Modules_Per_Foot, spacing));
    WriteDeveloperLog("run-density.log", "----", "at", false);

    std::vector<CLEDRun*> created;
    for (const CMagNodeArray& stroke : strokes) {
      if (stroke.size() <= 2 || NodePathLength(stroke) < minStroke) continue;
      m_CenterPoints = NodePathToPoints(stroke);
      std::vector<FPOINT> path;
      ResamplePolyline(path, m_CenterPoints, maxSegment > 0 ? maxSegment : 1e30f, 0, 0);
      m_CenterPoints.clear();
      auto fresh = std::make_unique<CLEDRun>();
      fresh->Graphic = m_pLetter;
      CLEDRun& run = runs->AddRun(std::move(fresh));
      for (size_t i = 0; i < path.size(); ++i) run.AddPoint(path[i], i == 0 ? 1 : 0);
      created.push_back(&run);
    }

    std::vector<RunCorner> corners;
    if (freezing) {
      for (CLEDRun* a : created)
        for (CLEDRun* b : created) {
          if (a == b) continue;
          RunCorner corner;
          corner.Find(a, b, 0.5 * spacing, kCornerAngle);
          if (corner.type == RunCorner::kNone) continue;
          bool known = false;
          for (const RunCorner& c : corners) known = known || c == corner;
          if (!known) corners.push_back(corner);
        }
      const float extension = 0.5f * m_Module.Width;
      for (RunCorner& corner : corners)
        if (!corner.ExtendVerticalEnd(extension)) corner.ExtendFirst(extension);
    }

    // Each run's order (1-based) and its path length when first filled go
    // into the run-density log line.
    int number = 0;
    for (CLEDRun* run : created) {
      run->PathLength = run->GetLength();
      run->RunNumber = ++number;
      CenterPopRun(run, targetMPF, "main");
    }

    // Trimming one end can bring another into reach, so passes go on until
    // one changes nothing; every pass trims at most one step per run end,
    // and the bound only guards against ends that never settle.
    const float clearance = 0.7f * (spacing - m_Module.Length);
    const int maxPasses = 100 + 20 * runs->GetCount();
    for (int total = 1, pass = 0; total > 0 && pass < maxPasses; ++pass) {
      total = 0;
      for (int i = 0; i < runs->GetCount(); ++i)
        total += AdjustRunIfTooClose(runs->GetAt(i), runs, targetMPF, clearance, 1);
    }
    UpdateLetterRuns();
  }
  CFunctionTimings::Global().WriteReport("CRudevUvedTool::SingleLinePop.log", "Total");
}
