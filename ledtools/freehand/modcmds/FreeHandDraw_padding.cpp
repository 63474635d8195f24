// The freehand LED tool's padding pass: each module turned to its nearby
// guide path and nudged in tenths of its size until the clearances on its
// four sides balance, as measured straight out from each side with the
// tool's radar processor (a letter wall counting twice a neighbour).
#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/ActivityLog.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr double kSearchShare = 1.3;
constexpr double kEndTolerance = 15.0;
constexpr double kSideTolerance = 30.0;
constexpr int kScanCount = 1000;
constexpr float kBalanceLow = 0.8f;
constexpr float kBalanceHigh = 1.2f;
constexpr double kMoveShare = 0.1;
constexpr int kStepsPerModule = 10;
constexpr double kFeedbackLength = 2.0;
constexpr float kNothing = 10000000.0f;
constexpr COLORREF kFeedbackColour = 0x00A000;

FPOINT Polar(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + distance * std::cos(angle)),
                static_cast<float>(p.y + distance * std::sin(angle)));
}

void MoveModule(CLEDModule* module, double angle, double distance) {
  const FPOINT p = Polar(module->GetCenter(), angle, distance);
  module->x = p.x;
  module->y = p.y;
}

}  // namespace

float CRudevUvedTool::MeasureSideClearance(PaddingSide& side, double toleranceDegrees,
                                           bool feedback) {
  float best = kNothing;
  MagNode wallNode;
  side.point = FPOINT(0, 0);
  const double normal = AddAngles(side.side.start.AngleTo(side.side.end), kHalfPi);
  const FPOINT mid((side.side.start.x + side.side.end.x) / 2,
                   (side.side.start.y + side.side.end.y) / 2);
  CMagNodeArray result;
  for (const FPOINT& s : {side.side.start, mid, side.side.end}) {
    if (feedback && m_pEditor)
      m_pEditor->DrawLinePen(LetterToLayout(s), LetterToLayout(Polar(s, normal, kFeedbackLength)),
                             kFeedbackColour, PS_SOLID, 1, R2_COPYPEN);
    m_Radar.ScanDirection(result, s, normal, toleranceDegrees, kScanCount, 0, true);
    if (result.empty()) continue;
    const MagNode* n = &result[0];
    if (n->dist == 0) {
      if (result.size() < 2) continue;
      n = &result[1];
    }
    if (n->dist < best) {
      best = static_cast<float>(n->dist);
      side.point = s;
      wallNode = *n;
    }
  }
  side.wall = (wallNode.flags & VT_MODULE_NODE) ? 0 : 1;
  side.clearance = best;
  return best;
}

void CRudevUvedTool::PaddingAdjustmentPass(bool selectedOnly, bool adjust, int passes,
                                           bool feedback) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::PaddingAdjustmentPass", __LINE__, "");
  if (!m_pLetter) return;
  const std::vector<CLEDModule*> all = CGraphic::BuildModuleListOfGraphic(m_pLetter);
  if (selectedOnly) passes = 1;
  const float scale = LetterScale();
  const double reach = kSearchShare * m_Module.Width;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<CLEDModule*> modules = all;
    if (selectedOnly) modules.assign(1, m_pCurModule);
    for (CLEDModule* module : modules) {
      if (!module) continue;
      m_Radar.SetModuleNodes(m_pLetter, module);
      m_Radar.ClearNodeFlag(VT_MODULE_NODE);
      for (int step = 0; step < kStepsPerModule; ++step) {
        const int node = FindNearestGuideNode(module->GetCenter(), 0, reach);
        if (node >= 0) {
          // The nearer of the two path directions, never a reversal.
          const double h1 = AddAngles(OrigClearanceInline[node].n, kHalfPi);
          const double h2 = AddAngles(h1, kPi);
          const double now = AddAngles(module->GetAngle(), 0);
          module->SetAngle(
              std::fabs(AngleDifference(h2, now)) > std::fabs(AngleDifference(h1, now)) ? h1 : h2);
        }
        module->UpdateGeometry(scale);
        PaddingSide back{module->Sides[0]}, left{module->Sides[1]}, front{module->Sides[2]},
            right{module->Sides[3]};
        MeasureSideClearance(back, kEndTolerance, feedback);
        MeasureSideClearance(front, kEndTolerance, feedback);
        MeasureSideClearance(left, kSideTolerance, feedback);
        MeasureSideClearance(right, kSideTolerance, feedback);
        if (!adjust) break;
        const double a = module->GetAngle();
        bool balanced = true;
        float r = SideClearance(back) / SideClearance(front);
        if (r < kBalanceLow) {
          MoveModule(module, a, kMoveShare * module->Length);
          balanced = false;
        } else if (r > kBalanceHigh) {
          MoveModule(module, a, -kMoveShare * module->Length);
          balanced = false;
        }
        r = SideClearance(right) / SideClearance(left);
        if (r < kBalanceLow) {
          MoveModule(module, a + kHalfPi, kMoveShare * module->Width);
          balanced = false;
        } else if (r > kBalanceHigh) {
          MoveModule(module, a + kHalfPi, -kMoveShare * module->Width);
          balanced = false;
        }
        module->UpdateGeometry(scale);
        if (balanced) break;
      }
      Redraw();
    }
  }
}
