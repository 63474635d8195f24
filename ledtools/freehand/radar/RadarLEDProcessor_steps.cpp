// The radar LED placement's module stepping: from source node to source
// node a module is set a step inside the letter, looked across the stroke
// from, pulled back until its wire from the last module fits and centred
// in a narrow stroke; the placed modules become the "RadarLED" graphic.
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDWire.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "platform/gdi/GdiTypes.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Stands for "nothing in the way", so an empty node list passes the tests that ask for enough
// room.
constexpr double kNoDistance = 10000000.0;
constexpr double kTenDegrees = 0.17453292522222222;
constexpr double kAcrossAngle = 2.7925268035555555;  // 160 degrees
constexpr double kFortyFiveDegrees = 0.7853981635;
constexpr double kFiveDegrees = 0.08726646261111111;
constexpr float kWireGrow = 1.35f;
constexpr float kWireShrink = 0.76f;
// Bounds the walk in RunFromPoint, which might otherwise go back and forth between walls without
// end.
constexpr int kMostMoves = 101;
constexpr int kStepNodes = 30;

FPOINT At(const MagNode& node) { return FPOINT(node.x, node.y); }

// The direction a module walked onto the node faces: along the wall, or
// the node's own for a node of a module outline.
double WallDirection(const MagNode& node) {
  return (node.flags & VT_MODULE_NODE) ? node.n : AddAngles(node.n, kHalfPi);
}

// The first node's distance from the point, kNoDistance for an empty list.
double FirstDistance(const CMagNodeArray& nodes, const FPOINT& point) {
  return nodes.empty() ? kNoDistance : point.DistanceTo(At(nodes.front()));
}

// Takes the direction across the stroke, as a node holds it, and adds the quarter turn that lays
// the module along the wall. A heading that already runs along the wall, such as WallDirection
// gives, must go to SetPlacement directly or it would be turned twice.
void Place(CLEDModule& module, const FPOINT& at, double direction) {
  module.SetPlacement(at, 1.0f, AddAngles(direction, kHalfPi), 0, nullptr);
}

// The colour a placed module's outline is drawn in while the walk goes on.
constexpr COLORREF kModuleOutlineColour = RGB(0, 0, 0);

}  // namespace

// Takes the first node as the near wall and looks for one on the other side of the point, more
// than 160 degrees round from it. With the point at (2,0), the first node at (0,0) and another at
// (5,0), the angles differ by 180 degrees and the distance ratio is 1.5, so the result is (2.5,0)
// with a direction of 90 degrees, along the stroke. On false the outputs are left as they were.
bool FindAcross(const CMagNodeArray& nodes, FPOINT* outPoint, double* outDirection,
                const FPOINT& point, float step) {
  if (nodes.empty()) return false;
  const MagNode& first = nodes.front();
  const double phi = At(first).AngleTo(point);
  const double firstDistance = point.DistanceTo(At(first));
  for (const MagNode& b : nodes) {
    if (!(std::fabs(AngleDifference(At(b).AngleTo(point), phi)) > kAcrossAngle)) continue;
    // A point lying on the first node gets ratio 0, which leaves only the test on the gap between
    // the two nodes.
    const double ratio = firstDistance > 0 ? point.DistanceTo(At(b)) / firstDistance : 0;
    const bool similar = ratio > 0.5 && ratio < 2;
    if (!similar && !(At(b).DistanceTo(At(first)) < 2.5 * step)) continue;
    *outPoint = FPOINT((b.x + first.x) / 2, (b.y + first.y) / 2);
    *outDirection = AddAngles(MidAngle(phi, point.AngleTo(At(b))), kHalfPi);
    return true;
  }
  return false;
}

namespace {

// The loops of the node list: [begin, end) ranges, each starting at a
// VT_START node.
std::vector<std::pair<std::size_t, std::size_t>> NodeLoops(const CMagNodeArray& nodes) {
  std::vector<std::pair<std::size_t, std::size_t>> loops;
  // Node 0 opens the first loop whatever its flags; an empty list gives no loops.
  std::size_t begin = 0;
  for (std::size_t i = 1; i <= nodes.size(); ++i)
    if (i == nodes.size() || (nodes[i].flags & VT_START)) {
      if (i > begin) loops.emplace_back(begin, i);
      begin = i;
    }
  return loops;
}

// Even-odd: the point lies inside the closed node loops.
bool InsideLoops(const CMagNodeArray& nodes,
                 const std::vector<std::pair<std::size_t, std::size_t>>& loops, const FPOINT& p) {
  bool inside = false;
  for (const auto& [begin, end] : loops) {
    for (std::size_t i = begin; i < end; ++i) {
      const MagNode& a = nodes[i];
      // The last node of a loop joins back to its first, so the outline is closed without a
      // repeated node.
      const MagNode& b = nodes[i + 1 < end ? i + 1 : begin];
      // An edge counts only when exactly one of its ends is above the point. A corner level with
      // the point is thus not counted twice, and a level edge is skipped before the division by
      // its zero height.
      if ((a.y > p.y) == (b.y > p.y)) continue;
      const double x = a.x + (static_cast<double>(p.y) - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

// The module's body (its four corners) lies inside the node loops: the
// even-odd test of InsideLoops for the four corners in one walk of the
// edges.
bool BodyInside(const CLEDModule& module, const CMagNodeArray& nodes,
                const std::vector<std::pair<std::size_t, std::size_t>>& loops) {
  FPOINT corners[4];
  // Without corners the module's centre alone decides.
  if (!module.GetScaledCorners(1, 1, corners)) return InsideLoops(nodes, loops, module.GetCenter());
  bool inside[4] = {false, false, false, false};
  for (const auto& [begin, end] : loops) {
    for (std::size_t i = begin; i < end; ++i) {
      const MagNode& a = nodes[i];
      const MagNode& b = nodes[i + 1 < end ? i + 1 : begin];
      for (int c = 0; c < 4; ++c) {
        const FPOINT& p = corners[c];
        if ((a.y > p.y) == (b.y > p.y)) continue;
        const double x = a.x + (static_cast<double>(p.y) - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < x) inside[c] = !inside[c];
      }
    }
  }
  return inside[0] && inside[1] && inside[2] && inside[3];
}

}  // namespace

// Probes a short way along the directions of some nodes to see whether they lead into the letter,
// and turns round each loop where most lead out. The even-odd test counts a hole as outside, so
// the nodes of a hole end up facing the stroke too. PlaceNextModule relies on this, since it sets
// modules along the node directions.
void CRadarLEDProcessor::OrientNodesInward() {
  const auto loops = NodeLoops(m_SourceNodes);
  const float probe = 0.002f * m_LetterHeight;
  if (probe <= 0) return;
  bool turned = false;
  for (const auto& [begin, end] : loops) {
    // The loop's nodes vote, a few spread along it, so that a corner does
    // not decide alone.
    int in = 0, out = 0;
    // About seven votes are taken from a long loop: 70 nodes give a stride of 10 and the nodes 5,
    // 15 and so on to 65. A loop of fewer than 14 nodes has a stride of 1 and all its nodes vote.
    // A tie leaves the loop as it is.
    const std::size_t count = end - begin, stride = std::max<std::size_t>(1, count / 7);
    for (std::size_t i = begin + stride / 2; i < end; i += stride) {
      const MagNode& node = m_SourceNodes[i];
      if (InsideLoops(m_SourceNodes, loops, At(node) + FPOLAR(node.n, probe)))
        ++in;
      else
        ++out;
    }
    if (out <= in) continue;
    // The loop is walked the other way round, so that its directions turn
    // to the inside and a module's heading (a quarter turn left of its
    // node's direction) still runs along the walk; each place keeps its
    // flags (the loop's start stays first).
    std::vector<DWORD> flags;
    for (std::size_t i = begin; i < end; ++i) flags.push_back(m_SourceNodes[i].flags);
    std::reverse(m_SourceNodes.begin() + static_cast<std::ptrdiff_t>(begin),
                 m_SourceNodes.begin() + static_cast<std::ptrdiff_t>(end));
    for (std::size_t i = begin; i < end; ++i) {
      // Reversing changes only the order of the nodes, so each direction needs its own half turn.
      m_SourceNodes[i].n = AddAngles(m_SourceNodes[i].n, kPi);
      m_SourceNodes[i].flags = flags[i - begin];
    }
    turned = true;
  }
  if (!turned) return;
  // The working copy must follow the new order, and the candidate pool is emptied so that nothing
  // gathered before the turn stays in it.
  m_WorkNodes = m_SourceNodes;
  m_CandidatePool.clear();
}

void CRadarLEDProcessor::SetPresetModule() {
  CLEDModules& database = GetLEDModules();
  if (database.empty()) database.Load();
  // With no default row the current module is kept.
  if (const CLEDModule* row = database.GetDefaultModule()) m_Module.Assign(*row);
}

// Works on m_PlacedNodes itself: it overwrites each node's dist with the squared distance to this
// point and leaves the list sorted by it, so no caller may count on the order of that list. The
// output must be a different list. A negative count is taken as 0.
int CRadarLEDProcessor::NearestOutlineNodes(CMagNodeArray& out, const FPOINT& point, int count) {
  for (MagNode& node : m_PlacedNodes) {
    const double dx = static_cast<double>(node.x) - point.x,
                 dy = static_cast<double>(node.y) - point.y;
    node.dist = dx * dx + dy * dy;
  }
  std::stable_sort(m_PlacedNodes.begin(), m_PlacedNodes.end(),
                   [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
  const std::size_t taken =
      std::min(m_PlacedNodes.size(), static_cast<std::size_t>(std::max(0, count)));
  out.assign(m_PlacedNodes.begin(), m_PlacedNodes.begin() + static_cast<std::ptrdiff_t>(taken));
  return static_cast<int>(taken);
}

void CRadarLEDProcessor::SetProbePoint(const FPOINT& point, bool redraw) {
  m_ScanPoint = point;
  m_SegmentNodes.clear();
  NearestOutlineNodes(m_SegmentNodes, point, m_ScanLimit);
  if (redraw && m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
}

void CRadarLEDProcessor::AddModuleOutlineNodes(const CLEDModule& module) {
  const VECARRAY& outline = module.Outline;
  const int count = outline.GetCount();
  if (count < 2) return;
  // An outline of six or more points is read from index 5 on, a shorter one from the start. Ten
  // points give four nodes, at the middles of the segments 5-6 to 8-9.
  for (int i = count >= 6 ? 5 : 0; i + 1 < count; ++i) {
    const FPOINT a = outline[i].end, b = outline[i + 1].end;
    MagNode node((a.x + b.x) / 2, (a.y + b.y) / 2);
    node.n = AddAngles(a.AngleTo(b), kHalfPi);
    node.flags = VT_MODULE_NODE;
    m_PlacedNodes.push_back(node);
    if (m_DebugDraw && m_pEditor) m_pEditor->PaintSquare(At(node), 6, kRadarMarkColour);
  }
}

// Walks the source nodes from the cursor until a module fits far enough from the last one, then
// adjusts and stores it; false means the nodes are used up. The first module is stored inside the
// loop and the walk goes on, so one call can add two modules, or add one and still return false.
bool CRadarLEDProcessor::PlaceNextModule() {
  float spacing = m_Spacing;
  if (spacing == 0 && CurrentSettingsStore)
    CurrentSettingsStore->GetFloat(&spacing, "m_nDefLEDClearance", "0");
  // Last resort after the member and the stored setting: a letter 500 high gets a spacing of 10.
  if (spacing == 0) spacing = 0.02f * m_LetterHeight;
  const double maxSpacing = m_Module.GetMaxSpacing();
  const double wireLimit = 0.99 * maxSpacing;
  const int nodeCount = static_cast<int>(m_SourceNodes.size());
  bool newRun = false;
  double step = spacing;
  const bool debug = m_DebugDraw && m_pEditor;
  const auto loops = NodeLoops(m_SourceNodes);
  MagNode node;
  FPOINT q;
  for (;;) {
    if (++m_NodeCursor >= nodeCount) {
      m_NodeCursor = nodeCount;
      return false;
    }
    node = m_SourceNodes[static_cast<std::size_t>(m_NodeCursor)];
    m_WorkModule.Assign(m_Module);
    m_WorkModule.ClearFlags(LED_MOD_START);
    // Set afresh for each node, because a narrow stroke replaces it: with a spacing of 10 and 24
    // across, the step becomes 12. A step still equal to the spacing later marks the normal case.
    step = spacing;
    Scan(At(node), node.n, false, true);
    const double across = FirstDistance(m_Hits, At(node));
    // A stroke narrower than three steps takes the module half way across.
    if (!m_Hits.empty() && across < 3 * spacing) step = across / 2;
    if (!m_PlacedModules.empty()) {
      m_PrevModule.Assign(m_PlacedModules.back());
      m_HasPrevious = true;
    }
    q = At(node);
    q += FPOLAR(node.n, static_cast<float>(step));
    if (debug) {
      m_pEditor->PaintSquare(At(node), 6, kRadarMarkColour);
      m_pEditor->PaintSquare(q, 6, kRadarMarkColour);
    }
    Scan(q, node.n, false, true);
    SetProbePoint(q, false);
    m_PlaceDirection = node.n;
    Place(m_WorkModule, q, node.n);
    // A module that would stick out of the letter (at a corner, or in a
    // stroke narrower than it) is not placed here.
    if (!BodyInside(m_WorkModule, m_SourceNodes, loops)) continue;
    if (m_HasPrevious) {
      const double gap = m_PrevModule.GetCenter().DistanceTo(q);
      const double far = FirstDistance(m_Hits, q);
      const double edge = FirstDistance(m_SegmentNodes, q);
      // The far side nearer than a full step: not here.
      if (step == spacing && spacing > 1.01 * far) continue;
      // Beside a placed module: the walk has come round; a new run.
      if (0.75 * maxSpacing > 1.01 * edge) {
        // Stays set for the rest of this call, so the next module accepted starts a run and skips
        // the wire fitting.
        newRun = true;
        continue;
      }
      // Nodes are passed over until the module is nearly a full wire away: with a maximum spacing
      // of 100 the limit is 99 and the gap must reach 95.04.
      if (gap >= 0.96 * wireLimit) break;
      continue;
    }
    // The first module needs room across: a far side beyond 0.75 of its
    // length, seen by more than one node.
    if (m_Hits.size() > 1 && 0.75 * m_WorkModule.Length < FirstDistance(m_Hits, q)) {
      m_WorkModule.ChangeFlags(LED_MOD_START, true);
      if (m_pEditor) m_WorkModule.DrawOutline(m_pEditor, kModuleOutlineColour, PS_SOLID);
      m_PlacedModules.push_back(m_WorkModule);
      newRun = false;
    }
  }

  if (!newRun) {
    // Pulled back node by node until the wire from the last module fits.
    const double wire = wireLimit - m_WorkModule.Length;
    // The first try is the place already found. Each failed fit moves the module one node back
    // with the same step; when the nodes run out at the start, the last try stands. The cursor
    // itself does not move.
    for (int back = m_NodeCursor;;) {
      LEDWIRE fit;
      fit.CalcModuleWire(&m_PrevModule, &m_WorkModule, wire, kWireGrow, kWireShrink, false);
      if (!fit.IsFailed() || --back < 0) break;
      const MagNode& earlier = m_SourceNodes[static_cast<std::size_t>(back)];
      m_PlaceDirection = earlier.n;
      q = At(earlier);
      q += FPOLAR(earlier.n, static_cast<float>(step));
      Place(m_WorkModule, q, earlier.n);
      if (debug) m_WorkModule.DrawOutline(m_pEditor, kRadarMarkColour, PS_DOT);
    }
  }

  // Right across a narrow stroke, facing back: the module is centred.
  Scan(m_WorkModule.GetCenter(), m_PlaceDirection, false, true);
  // The step is a divisor below, so it must be above zero.
  if (!m_Hits.empty() && step > 0) {
    const MagNode& first = m_Hits.front();
    const bool facing =
        std::fabs(AngleDifference(AddAngles(m_PlaceDirection, kPi), first.n)) < kTenDegrees;
    if (facing && m_WorkModule.GetCenter().DistanceTo(At(first)) / step < 2)
      Place(m_WorkModule, FPOINT((first.x + node.x) / 2, (first.y + node.y) / 2), node.n);
  }
  if (debug) {
    if (m_HasPrevious) m_pEditor->PaintSquare(m_PrevModule.GetCenter(), 6, kRadarMarkColour);
    m_pEditor->PaintSquare(m_WorkModule.GetCenter(), 6, kRadarMarkColour);
  } else if (m_pEditor) {
    m_WorkModule.DrawOutline(m_pEditor, kModuleOutlineColour, PS_SOLID);
  }
  // BuildModulePath begins a separate piece of path at a module that starts a run.
  if (newRun) m_WorkModule.ChangeFlags(LED_MOD_START, true);
  m_PlacedModules.push_back(m_WorkModule);
  // Only the module before the last is added. The last one's outline stays out of m_PlacedNodes
  // until its successor is placed; otherwise the walk would find itself beside a placed module
  // straight away and start a new run.
  if (m_HasPrevious) AddModuleOutlineNodes(m_PrevModule);
  return true;
}

// Moves the cursor forward while the next node is nearer to the last module's centre, so the walk
// resumes from beside the module. It stops at the first rise: distances of 12, 9, 7 and 8 leave it
// on the 7.
void CRadarLEDProcessor::SkipPassedNodes() {
  if (m_PlacedModules.empty()) return;
  m_PrevModule.Assign(m_PlacedModules.back());
  m_HasPrevious = true;
  const FPOINT centre = m_PrevModule.GetCenter();
  const int nodeCount = static_cast<int>(m_SourceNodes.size());
  if (m_NodeCursor < 0 || m_NodeCursor >= nodeCount) return;
  double d = centre.DistanceTo(At(m_SourceNodes[static_cast<std::size_t>(m_NodeCursor)]));
  while (m_NodeCursor + 1 < nodeCount) {
    const double next =
        centre.DistanceTo(At(m_SourceNodes[static_cast<std::size_t>(m_NodeCursor) + 1]));
    if (!(next < d)) break;
    d = next;
    ++m_NodeCursor;
  }
}

int CRadarLEDProcessor::PlaceAllModules() {
  m_DebugDraw = false;
  // Counted from the list, because the number of successful calls can differ from the number of
  // modules added.
  const std::size_t before = m_PlacedModules.size();
  while (PlaceNextModule()) SkipPassedNodes();
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
  return static_cast<int>(m_PlacedModules.size() - before);
}

// Returns 2 when a far wall is found and the point is centred between the walls, 1 when the
// nearest wall is closer than a step, and 3 when there are no nodes or the wall is a step or more
// away. With a step of 10 and a wall 6 away, the new point lies 10 from that wall, on the same
// side.
int CRadarLEDProcessor::StepFromPoint(const FPOINT& point, FPOINT* outPoint, double* outDirection,
                                      float step, float heightFactor) {
  GatherCandidates(m_Hits, point, kStepNodes);
  if (m_Hits.empty()) return 3;
  if (FindAcross(m_Hits, outPoint, outDirection, point, step)) return 2;
  const MagNode& first = m_Hits.front();
  *outDirection = WallDirection(first);
  if (!(step > point.DistanceTo(At(first)))) return 3;
  if (m_LetterHeight * heightFactor == 0) return 1;
  *outPoint = At(first) + FPOLAR(At(first).AngleTo(point), step);
  return 1;
}

bool CRadarLEDProcessor::StepCurrentModule(float step, float heightFactor) {
  FPOINT to;
  double direction = 0;
  // Only a push away from a wall moves the module; a centred result is not applied here.
  if (StepFromPoint(m_Module.GetCenter(), &to, &direction, step, heightFactor) != 1) return false;
  m_Module.SetPlacement(to, 1.0f, direction, 0, nullptr);
  return true;
}

// Pushes the module off one wall after another until it can be centred, finds no nodes, has a full
// step of room or reaches the move limit. Returns the number of pushes; the final centring is not
// counted. A null start begins from the module's present place.
int CRadarLEDProcessor::RunFromPoint(const FPOINT* start, float step, float heightFactor) {
  (void)heightFactor;
  if (start) m_Module.SetPlacement(*start, 1.0f, m_Module.GetForwardAngle(), 0, nullptr);
  double direction = m_Module.GetForwardAngle();
  int moves = 0;
  while (moves < kMostMoves) {
    const FPOINT at = m_Module.GetCenter();
    GatherCandidates(m_Hits, at, kStepNodes);
    if (m_Hits.empty()) break;
    FPOINT middle;
    double across = 0;
    if (FindAcross(m_Hits, &middle, &across, at, step)) {
      m_Module.SetPlacement(middle, 1.0f, across, 0, nullptr);
      return moves;
    }
    const MagNode& first = m_Hits.front();
    if (!(step > at.DistanceTo(At(first)))) break;
    direction = WallDirection(first);
    m_Module.SetPlacement(At(first) + FPOLAR(At(first).AngleTo(at), step), 1.0f, direction, 0,
                          nullptr);
    ++moves;
  }
  // Keeps the place and applies the last wall's heading, or the original one if nothing moved.
  m_Module.SetPlacement(m_Module.GetCenter(), 1.0f, direction, 0, nullptr);
  return moves;
}

void CRadarLEDProcessor::FindCrossingLines(float low, float high, bool draw) {
  draw = draw && m_pEditor && m_pEditor->GetDeviceContext();
  m_PathPoints.clear();
  const double h = m_SourceBounds.Height();
  const double from = low * h, to = high * h;
  // The loop along each line advances by this amount and would not end with zero.
  if (from <= 0) return;
  for (std::size_t i = 0; i < m_SourceNodes.size(); i += 5) {
    const MagNode& a = m_SourceNodes[i];
    // Both loops cover the whole list, so a stroke can be found once from either side. A node
    // paired with itself fails the first test, as it does not face back.
    for (std::size_t j = 0; j < m_SourceNodes.size(); j += 5) {
      const MagNode& b = m_SourceNodes[j];
      if (!(std::fabs(AngleDifference(b.n, AddAngles(a.n, kPi))) < kFortyFiveDegrees)) continue;
      if (!(std::fabs(AngleDifference(At(a).AngleTo(At(b)), a.n)) < kFiveDegrees)) continue;
      const double d = At(a).DistanceTo(At(b));
      if (!(from < d && d < to)) continue;
      if (draw) m_pEditor->DrawLinePen(At(a), At(b), kRadarMarkColour, PS_SOLID, 1, R2_COPYPEN);
      // With a lower distance of 10 and a line of 35, points go at 10, 20 and 30.
      for (double along = from; along < d; along += from) {
        m_PathPoints.push_back(At(a) + FPOLAR(a.n, static_cast<float>(along)));
        if (draw) m_pEditor->PaintSquare(m_PathPoints.back(), 6, kRadarMarkColour);
      }
    }
  }
}

// Each run becomes one open curve, from the entry point of its first module through the centres to
// the exit point of its last. VT_END is set on a run's last vector when the next run starts, or
// after the loop for the final run.
void CRadarLEDProcessor::BuildModulePath(CGraphic& path) const {
  path.Create(nullptr, nullptr, false);
  const CLEDModule* previous = nullptr;
  for (std::size_t i = 0; i < m_PlacedModules.size(); ++i) {
    const CLEDModule& m = m_PlacedModules[i];
    const bool ends = i + 1 >= m_PlacedModules.size() || m_PlacedModules[i + 1].IsRunStart();
    if (!previous || m.IsRunStart()) {
      if (VEC* last = path.Vecs->GetLast()) last->flags |= VT_END;
      const FPOINT entry = m.GetWireEntryPoint(true);
      path.Vecs->AddVec(VEC(VT_START, entry.x, entry.y));
    } else {
      const double d = previous->GetCenter().DistanceTo(m.GetCenter());
      const FPOINT end = ends ? m.GetWireExitPoint(true) : m.GetCenter();
      VEC curve(VT_BEZIER, end.x, end.y);
      // The control points lie a third of the distance out along each module's heading, 30 for
      // centres 90 apart, so the curve follows the heading at both ends.
      curve.SetCP1(previous->GetCenter() + FPOLAR(previous->GetAngle(), static_cast<float>(d / 3)));
      curve.SetCP2(end + FPOLAR(m.GetAngle(), static_cast<float>(-d / 3)));
      path.Vecs->AddVec(curve);
    }
    previous = &m;
  }
  if (VEC* last = path.Vecs->GetLast()) last->flags |= VT_END;
}

CGraphic* CRadarLEDProcessor::CreateLEDGraphic(bool post) {
  if (!m_pEditor) return nullptr;
  CGraphic made;
  BuildModulePath(made);
  made.SetFlag(3, PF3_LED, true);
  made.CalcBoundsFromVectors();
  made.RecalcBoundsDefault();
  made.SetName("RadarLED");
  made.SetFillColor(CColor6(), 0);
  CGraphic* added = m_pEditor->AddPart(made, true, false, 0);
  made.Delete();
  if (!added) return nullptr;
  // The graphic takes the last placed module as its LED module; back() must not be called on an
  // empty list.
  if (!m_PlacedModules.empty()) added->AssignLEDModule(&m_PlacedModules.back());
  if (post) {
    added->RegenNeonTube(0, 1);
    m_pEditor->PostLayoutToolCommand();
  }
  return added;
}

// Turns the same path that CreateLEDGraphic builds into nodes by way of a temporary graphic, and
// replaces m_PathNodes with them.
void CRadarLEDProcessor::RebuildPathNodes() {
  CGraphic path;
  BuildModulePath(path);
  path.NormalizePart(0x8000, false);
  path.ToChords(0.0872664600610733, 20, 0.01, 0);
  m_PathNodes.clear();
  InitNodes(&path, m_PathNodes, false, false);
  path.Delete();
  if (m_pEditor)
    for (const MagNode& node : m_PathNodes) m_pEditor->PaintSquare(At(node), 10, kRadarMarkColour);
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
}
