// The stroke widths of letters: from every source node the node straight
// across the stroke; of the segments whose far node faces back, the
// shortest and the longest are added as lines to a copy of the letter.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr double kTenDegreesTolerance = 10.0;
constexpr double kTenDegrees = 0.17453292522222222;
constexpr double kFarthest = 1000.0;

struct StrokeSegment {
  FPOINT from, to;
  double length = 0;
};

}  // namespace

int MeasureStrokeWidths(CLayoutEditor* editor, const std::vector<CGraphic*>& letters, bool draw) {
  if (!editor) return 0;
  int measured = 0;
  for (CGraphic* letter : letters) {
    if (!letter) continue;
    CGraphic* copy = editor->AddPartCopy(*letter, true, false);
    if (!copy) continue;
    if (copy->LEDParams.Runs) copy->LEDParams.Runs->DeleteAll();
    copy->ClearVectorsAndCaches();

    CRadarLEDProcessor radar(letter);
    radar.m_pEditor = editor;
    const bool filled = letter->HasFillColor();
    const CColor6 fill = letter->GetFillColor();
    radar.Init(letter, nullptr, 0, false);
    if (filled) letter->SetFillColor(fill, 0);
    radar.OrientNodesInward();

    // The source nodes' directions point into the letter: the far side of
    // the stroke lies along them, and faces back.
    std::vector<StrokeSegment> segments;
    CMagNodeArray across;
    const CMagNodeArray nodes = radar.m_SourceNodes;
    for (const MagNode& n : nodes) {
      const FPOINT at(n.x, n.y);
      radar.ScanDirection(across, at, n.n, kTenDegreesTolerance, 0, kFarthest * kFarthest, false);
      if (across.empty()) continue;
      const MagNode* end = &across.front();
      if (end->dist == 0) {
        if (across.size() < 2) continue;
        end = &across[1];
      }
      if (!(std::fabs(AngleDifference(end->n, AddAngles(n.n, kPi))) < kTenDegrees)) continue;
      StrokeSegment segment;
      segment.from = at;
      segment.to = FPOINT(end->x, end->y);
      segment.length = std::sqrt(end->dist);
      if (draw && editor->GetDeviceContext())
        editor->DrawLinePen(segment.from, segment.to, RGB(0, 0, 0), PS_SOLID, 1, R2_XORPEN);
      segments.push_back(segment);
    }
    std::stable_sort(
        segments.begin(), segments.end(),
        [](const StrokeSegment& a, const StrokeSegment& b) { return a.length < b.length; });
    if (segments.size() >= 2) {
      for (const StrokeSegment* s : {&segments.front(), &segments.back()})
        copy->AddLineSegment(s->from.x, s->from.y, s->to.x, s->to.y, nullptr);
      ++measured;
    }
    copy->Regenerate(0, false, true);
  }
  if (draw) editor->DBUpdate(kRedrawAll, nullptr);
  return measured;
}
