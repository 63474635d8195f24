// The next-generation population of the freehand LED tool: the letter's
// centre path traced from its outline (every outline node looks across the
// stroke for its centre; the centres, chained nearest first, become the
// guide nodes) and the populate-all loop over these centre paths.
#include <cmath>
#include <vector>

#include "core/BottomProgress.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/PopulateBusyScope.h"
#include "led/stats/LEDLetterQueries.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw.cpp";
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// Two centres farther apart than this share of the letter's height start
// a new path; a stroke wider than the width share is no stroke.
constexpr double kGapShare = 0.06;
constexpr double kWidthShare = 0.5;
// The probe stands this share of the stroke width inside the outline.
constexpr double kOffsetShare = 0.1;
constexpr double kOppositeAngle = 3.054326191388889;  // 175 degrees
constexpr double kFacingDegrees = 30.0;
constexpr int kProbeNodes = 10000;
constexpr int kItemStroke = 7603;  // the bar's "Stroke:"
// The symmetrical strategy cuts strokes at bends above this (45 degrees).
constexpr double kBendAngle = 0.7853981635;

double Wrapped(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}

// A node of the chained centre path: its normal a quarter turn right of
// the segment that leads to it, its path direction along that segment.
void TakeAnglesFrom(MagNode& node, const FPOINT& previous) {
  node.n = Wrapped(previous.AngleTo(FPOINT(node.x, node.y)) - kPi / 2);
  node.a = Wrapped(node.n + kPi / 2);
  node.loopOrd = 1;
  node.inlineOrd = 1;
}

}  // namespace

void CRudevUvedTool::BuildNGCenterPath() {
  if (!m_pLetter) return;
  const double height = m_LetterBounds.Height();
  CBottomProgress progress(nullptr, 7);
  float stroke = m_StrokeWidth;
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->ReadItemBox(kItemStroke, stroke);
  const float offset = static_cast<float>(kOffsetShare * stroke);

  // The stroke centre across from every outline node.
  std::vector<FPOINT> centres;
  centres.reserve(m_Radar.m_WorkNodes.size());
  const CMagNodeArray outline = m_Radar.m_WorkNodes;
  for (const MagNode& node : outline) {
    m_CursorPoint = FPOINT(node.x, node.y) + FPOLAR(node.n, offset);
    if (!FindCenterPathPoint(false, nullptr, true, kProbeNodes, true, kOppositeAngle,
                             kFacingDegrees))
      continue;
    if (m_StrokeCrossLine.start.DistanceTo(m_StrokeCrossLine.end) < kWidthShare * height)
      centres.push_back(m_SnapPoint);
  }
  progress.SetPos(1);
  OrderPointsByNearest(centres);
  progress.SetPos(2);

  CMagNodeArray path;
  for (std::size_t j = 0; j < centres.size(); ++j) {
    MagNode node(centres[j].x, centres[j].y);
    if (j == 0) {
      node.flags = VT_START;
    } else {
      node.flags = VT_LINE;
      MagNode& last = path.back();
      last.a = Wrapped(FPOINT(last.x, last.y).AngleTo(centres[j]));
      TakeAnglesFrom(node, centres[j - 1]);
    }
    path.push_back(node);
  }
  progress.SetPos(3);
  ClearanceInline = path;
  // A gap wider than the limit starts a new path in the kept list only.
  const double gap = kGapShare * height;
  for (std::size_t k = 1; k < path.size(); ++k) {
    const FPOINT a(path[k - 1].x, path[k - 1].y);
    if (a.DistanceTo(FPOINT(path[k].x, path[k].y)) > gap) path[k].flags |= VT_START;
  }
  OrigClearanceInline = path;
  progress.SetPos(4);
}

void CRudevUvedTool::NGPopulateAllLetters(bool repopulate, bool symmetrical, bool autoJoin,
                                          bool serifs, bool openCentrePath) {
  if (!m_pLetter) return;
  StartActionGroup("Populate All", __LINE__, kSourceFile);
  LogMemoryUsage("CRudevUvedTool::NGPopulateAllLetters");
  std::vector<CGraphic*> letters;
  for (int i = 0; i < m_Letters.GetSize(); ++i)
    letters.push_back(CBaseGraphic::GetAsPartSafe(m_Letters.GetAt(i)));
  m_pCurRun = nullptr;
  {
    PopulateBusyScope busy(*this);
    SetProgressRange(static_cast<int>(letters.size()));
    int done = 0;
    for (CGraphic* letter : letters) {
      if (!letter) continue;
      // Without repopulate a letter that holds modules keeps them.
      if (!repopulate && HasLEDModules(letter)) {
        SetProgressPos(++done);
        continue;
      }
      if (PollCancel()) break;
      if (letter != m_pLetter) SetNewChannel(letter, false, false, 0, false, true, false);
      // The letter's modules go as a step of their own, so that Undo brings
      // them back.
      if (repopulate) ClearModules(false, true, nullptr);
      BuildNGCenterPath();
      if (PollCancel()) break;
      if (ApplyCachedLetter()) {
        SetProgressPos(++done);
        continue;
      }
      m_AutoFindCount = 0;
      const DWORD flags = kPopFiltering | kPopDepthChecked | (autoJoin ? kPopAutoJoin : 0) |
                          (serifs ? kPopSerifs : 0) | (openCentrePath ? kPopOpenCentrePath : 0);
      if (symmetrical)
        PopulateLetter_Symmetrical(kBendAngle, flags, 0, false);
      else
        PopulateLetter_Round(MagNode(), 1, flags);
      SetProgressPos(++done);
      if (m_CancelRequested || PollCancel()) break;
    }
    StopActionGroup(__LINE__, kSourceFile, true);
    AutoSave();
    RefreshLetterStats();
  }
  Redraw();
}
