// The freehand LED tool's diagnostic commands: the letter's outline cut
// into segments at its corners (turns above 40 degrees), each flattened
// into a polyline, and the command that does nothing.
#include <cmath>
#include <vector>

#include "core/DeveloperMode.h"
#include "graphics/Graphic.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

constexpr double kCornerTurn = 0.6981317008888888;  // 40 degrees
constexpr double kArcStep = 0.08726646;             // 5 degrees
constexpr int kBezierChords = 20;

}  // namespace

void CRudevUvedTool::SegmentOutline() {
  m_OutlineSegments.clear();
  m_OutlineSegmentsReady = false;
  if (!m_pLetter) return;
  OutlineSegment current;
  auto store = [&]() {
    if (current.pieces.empty()) return;
    m_OutlineSegments.push_back(std::move(current));
    current = OutlineSegment();
  };
  VEC* prev = nullptr;
  for (VEC* v = m_pLetter->NextVector(nullptr); v; prev = v, v = m_pLetter->NextVector(v)) {
    if (v->flags & VT_START) {
      store();
      continue;
    }
    if (!prev) continue;
    current.pieces.push_back({prev->end, *v});
    if (v->flags & VT_END) continue;
    VEC* next = m_pLetter->PeekNextVector(v);
    if (next && !(next->flags & VT_START) && std::fabs(v->JointAngle(prev, next, 0)) > kCornerTurn)
      store();
  }
  store();
  std::vector<FPOINT> points;
  for (OutlineSegment& segment : m_OutlineSegments) {
    segment.points.assign(1, segment.pieces.front().start);
    for (const OutlinePiece& piece : segment.pieces) {
      piece.element.ToPoints(piece.start, kArcStep, kBezierChords, points);
      segment.points.insert(segment.points.end(), points.begin(), points.end());
    }
  }
  m_OutlineSegmentsReady = true;
  Redraw();
}

LRESULT CRudevUvedTool::OnDiagnosticCommand(UINT id) {
  if (id != kCmdSegmentOutline && id != kCmdDiagnosticNone) return 1;
  // Outside the diagnostic mode the commands are taken and do nothing.
  if (!IsDeveloperMode()) return 0;
  if (id == kCmdSegmentOutline) SegmentOutline();
  return 0;
}
