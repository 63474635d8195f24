// The node processor of the magnetic nodes tool.
#include "tools/MagNodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "bitmaps/Color6.h"
#include "core/BottomProgress.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/database/LEDModules.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Two nodes whose directions differ by no more than this count as running the same way and leave
// each other alone in Meetings.
constexpr double kCornerLow = 0.34906585;  // 20 degrees
constexpr double kHeadOn = 2.0943951;      // 120 degrees
constexpr double kChordAngle = 0.0872664601;
constexpr DWORD kNormalize = 0x8000;
constexpr double kSpikeTurn = 0.5235988;   // 30 degrees
constexpr double kSpikeAngle = 0.2617994;  // 15 degrees

// The size of the angle between two directions, 0..pi.
double Between(double a, double b) {
  // Folds the difference into half a turn: 350 and 10 degrees differ by 340, which is more than
  // 180, so the answer is 20.
  double d = std::fmod(std::fabs(a - b), kTwoPi);
  return d > kTwoPi / 2 ? kTwoPi - d : d;
}

bool SettingOn(const char* key) {
  return CurrentSettingsStore && CurrentSettingsStore->GetInt(nullptr, key, "0") != 0;
}

// The working nodes by grid cell of the clearance, for the meeting test.
class NodeGrid {
 public:
  // With cells as wide as the clearance, two nodes closer than it lie in the same or adjoining
  // cells, so Around needs to look at no more than nine. A cell size of 0 would divide by zero in
  // Cell and is replaced by 1.
  NodeGrid(const std::vector<SRCNODE>& nodes, float cell) : cell_(cell > 0 ? cell : 1) {
    for (size_t i = 0; i < nodes.size(); ++i) cells_[Key(nodes[i].x, nodes[i].y)].push_back(i);
  }
  // The indices of the nodes in the cells around the point, ascending.
  void Around(float x, float y, std::vector<size_t>& out) const {
    out.clear();
    const std::int64_t cx = Cell(x), cy = Cell(y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        if (auto it = cells_.find(Pack(cx + dx, cy + dy)); it != cells_.end())
          out.insert(out.end(), it->second.begin(), it->second.end());
    // The cells are visited in grid order. Sorting makes Meetings take the lowest index first,
    // which matters because it stops at the first neighbour that qualifies.
    std::sort(out.begin(), out.end());
  }

 private:
  // Floor rather than truncation: a cast alone would put -0.5 and 0.5 into the same cell 0 and
  // make that cell twice as wide.
  std::int64_t Cell(float v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
  // The mask keeps a negative y in the low half; without it the sign bits of y = -1 would flip all
  // the bits of x.
  static std::int64_t Pack(std::int64_t x, std::int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
  std::int64_t Key(float x, float y) const { return Pack(Cell(x), Cell(y)); }
  float cell_;
  std::unordered_map<std::int64_t, std::vector<size_t>> cells_;
};

}  // namespace

// Sets the lengths the other methods work with, all in proportion to the graphic's height, so it
// has to run before Travel or ChainOne. The graphic itself is altered: it is normalized and its
// curves stay chords.
void CMagNodes::Prepare(CGraphic* g, float distance) {
  graphic = g;
  requestedDistance = distance;
  radarIndex = 0;
  if (CLEDModule* current = GetLEDModules().GetCurrentModule()) module.Assign(*current);
  sourceNodes.clear();
  if (!g || !g->Vecs) return;
  // Sampling changes the graphic's curves into chords; its colour stays.
  const CColor6 colour = g->FillColor;
  g->NormalizePart(kNormalize, false);
  g->ToChords(kChordAngle, 20, 0.0, 0.01);
  g->FillColor = colour;
  const FRECT bounds = g->GetRotatedBounds();
  height = bounds.Height();
  const float s = 0.005f * height;
  VEC* prev = nullptr;
  for (VEC* v = g->Vecs->GetFirst(); v; prev = v, v = g->Vecs->GetNext(v)) {
    SRCNODE node;
    // A loop's first point has no predecessor in that loop, so there is no edge to sample, only
    // the point itself.
    if (v->IsStart() || !prev) {
      node.x = v->end.x;
      node.y = v->end.y;
      node.flags = SN_LOOPSTART;
      AppendSrcNode(sourceNodes, node);
      continue;
    }
    const double dx = v->end.x - prev->end.x, dy = v->end.y - prev->end.y;
    double d = std::hypot(dx, dy);
    // Edges no longer than a step get no points in between. With a height of 200 the step is 1,
    // and an edge 3.5 long gets nodes at 1, 2 and 3; its end follows below. A height of 0 leaves
    // only the vertices.
    if (s > 0 && d > s) {
      const double ux = dx / d, uy = dy / d;
      for (double along = s; d - s >= 0; along += s, d -= s) {
        node = SRCNODE();
        node.x = static_cast<float>(prev->end.x + ux * along);
        node.y = static_cast<float>(prev->end.y + uy * along);
        node.flags = SN_POINT;
        AppendSrcNode(sourceNodes, node);
      }
    }
    node = SRCNODE();
    node.x = v->end.x;
    node.y = v->end.y;
    node.flags = SN_POINT | ((v->flags & VT_END) ? SN_LOOPEND : 0);
    AppendSrcNode(sourceNodes, node);
  }
  step = s;
  step2 = static_cast<double>(s) * s;
  // Two nodes heading straight for each other close in by 0.004 of the height per step. That is
  // less than the clearance of 0.0045, so they are caught before they can pass each other. Raising
  // the move step without the clearance would break this.
  moveStep = 0.002f * height;
  clearance = 0.0045f * height;
  workingNodes = sourceNodes;
}

// Decides what becomes of nodes that have come too close. The grid is built anew on each call
// because the nodes have moved since the last one.
void CMagNodes::Meetings() {
  const double limit = static_cast<double>(clearance) * clearance;
  NodeGrid grid(workingNodes, clearance);
  std::vector<size_t> near;
  for (size_t qi = 0; qi < workingNodes.size(); ++qi) {
    SRCNODE& q = workingNodes[qi];
    if (!q.IsActive()) continue;
    grid.Around(q.x, q.y, near);
    for (size_t pi : near) {
      if (pi == qi) continue;
      SRCNODE& p = workingNodes[pi];
      const double dx = p.x - q.x, dy = p.y - q.y;
      // Squared lengths are compared, which spares a square root for each pair.
      if (dx * dx + dy * dy >= limit) continue;
      const double turn = Between(p.dir, q.dir);
      // Nodes from two edges that form a corner: both go. A smaller turn matches neither case, and
      // the search goes on to the next neighbour.
      if (turn > kCornerLow && turn < kHeadOn) {
        p.SetRemoved();
        q.SetRemoved();
        break;
      }
      if (turn > kHeadOn) {
        if (preserveHoles) {
          p.SetRemoved();
          // Merged, not removed: the node stops travelling but stays at the midpoint for the
          // chain. Nodes at x 10 and 10.8 leave one at 10.4.
          q.SetMerged();
          q.x = (p.x + q.x) / 2;
          q.y = (p.y + q.y) / 2;
        } else {
          // Only q goes here. When p's own turn comes it still finds q, since inactive neighbours
          // are not skipped above, and goes as well. Skipping them would leave one node of the
          // pair standing.
          q.SetRemoved();
        }
        break;
      }
    }
  }
}

void CMagNodes::Travel(float distance) {
  const float d =
      distance != 0 ? distance : (requestedDistance != 0 ? requestedDistance : moveStep);
  // Written as negations so that NaN is turned away too. A move step of 0, from a graphic without
  // height, would otherwise never end the loop below.
  if (!(moveStep > 0) || !(d > 0)) return;
  const int range = std::max(1, static_cast<int>(d / moveStep));
  CBottomProgress meter("Magnetic Nodes", range);
  int iteration = 0;
  // Whole steps only, so the distance is rounded up: with a move step of 0.4 a distance of 1 takes
  // three steps and moves the nodes 1.2.
  for (float travelled = 0; travelled < d; travelled += moveStep, ++iteration) {
    for (SRCNODE& n : workingNodes) {
      if (!n.IsActive()) continue;
      n.x += static_cast<float>(std::cos(n.dir) * moveStep);
      n.y += static_cast<float>(std::sin(n.dir) * moveStep);
    }
    Meetings();
    meter.SetPos(iteration);
  }
}

// Only positions change; nodes that Meetings removed or merged keep that state.
void CMagNodes::StepBack() {
  for (SRCNODE& n : workingNodes) {
    n.x -= static_cast<float>(std::cos(n.dir) * moveStep);
    n.y -= static_cast<float>(std::sin(n.dir) * moveStep);
  }
}

void CMagNodes::ClearUsed(std::vector<SRCNODE>& nodes) {
  for (SRCNODE& n : nodes) n.SetUsed(false);
}

// Scans all free nodes for the one nearest to currentNode, so chaining a whole outline takes time
// in the square of the node count. The used flags and currentNode carry over between calls; a
// chain from scratch needs both reset and the path emptied first.
bool CMagNodes::ChainOne() {
  SRCNODE* taken = nullptr;
  double takenDist = 0;
  for (;;) {
    SRCNODE* best = nullptr;
    double nearest = 0;
    for (SRCNODE& n : workingNodes) {
      if (n.IsUsedOrRemoved()) continue;
      const double dx = n.x - currentNode.x, dy = n.y - currentNode.y;
      const double d2 = dx * dx + dy * dy;
      if (!best || d2 < nearest) {
        best = &n;
        nearest = d2;
      }
    }
    if (!best) return false;
    // Marked before the distance test, so a node that is passed over is used up and the loop must
    // come to an end.
    best->SetUsed(true);
    // Nodes within one step of the current node are passed over.
    if (nearest <= step2 && !path.empty()) continue;
    taken = best;
    takenDist = std::sqrt(nearest);
    break;
  }
  VEC element;
  element.end = FPOINT(taken->x, taken->y);
  if (path.empty()) {
    element.flags = VT_START;
  } else if (takenDist > 4 * step) {
    path.back().flags |= VT_END;
    element.flags = VT_START;
  } else {
    element.flags = VT_LINE;
  }
  path.push_back(element);
  previousNode = currentNode;
  currentNode = *taken;
  ++stepCount;
  return true;
}

CGraphic* CMagNodes::BuildOutline(CPartEditor* editor, CGraphic* target, bool rawSource) {
  path.clear();
  if (!editor) return nullptr;
  if (!target) target = editor->CreateNewPart(true, nullptr);
  if (!target) return nullptr;
  CGraphic* raw = nullptr;
  if (rawSource) {
    // The raw graphic is looked up by its link id, so repeated builds refill the same one. If none
    // is found, or it has no vectors, a new one is made.
    raw = rawSourceId.IsSet() ? editor->FindByLinkId(rawSourceId) : nullptr;
    if (raw && raw->Vecs)
      raw->ClearVectorsAndCaches();
    else
      raw = editor->CreateNewPart(false, nullptr);
  }
  // Nodes used by an earlier chain, such as single ChainOne calls, are freed, so that the path
  // covers all the surviving nodes.
  ClearUsed(workingNodes);
  currentNode = SRCNODE();
  {
    CBottomProgress meter("Magnetic Nodes",
                          std::max<int>(1, static_cast<int>(workingNodes.size())));
    int count = 0;
    while (ChainOne()) meter.SetPos(++count);
  }
  // ChainOne ends a loop only when it starts the next, so the last one is closed here.
  if (!path.empty()) path.back().flags |= VT_END;
  target->ClearVectorsAndCaches();
  for (const VEC& v : path) target->Vecs->AddVec(v);
  if (raw) {
    // Filled from the path, not from the target, so the Bezier filter below does not touch the raw
    // points.
    for (const VEC& v : path) raw->Vecs->AddVec(v);
    if (!raw->LinkID.IsSet()) raw->AssignNewLinkId();
    rawSourceId = raw->LinkID;
    raw->SetName("Raw LED Source");
    raw->Type2 |= EO2_NOEDIT;
    raw->ClearFill();
  }
  const FRECT everything;
  CGraphic::NewNewBezierFilter(target, false, 0.0045f, 0, 5, 0, 1, 1, 1, everything);
  target->ClearFill();
  target->RecalcBoundsAndOrigin(0, 0, nullptr);
  // The module copied by Prepare comes first; the current one serves only when that copy has no
  // name.
  if (module.Module_Name[0])
    target->AssignLEDModule(&module);
  else if (CLEDModule* current = GetLEDModules().GetCurrentModule())
    target->AssignLEDModule(current);
  target->SetFlag(3, PF3_LED, true);
  target->SetFlag(4, PF4_USE_NEW_FLOW, SettingOn("Globals.UseNewLEDFlow"));
  target->SetFlag(4, PF4_PLACE_MODULES_AT_CORNERS, SettingOn("Globals.PlaceModulesAtCorners"));
  target->SetFlag(2, PF2_NEWNEON, true);
  target->Type2 &= ~EO2_ADOBECLIP;
  target->RegenNeonTube(0, 1);
  if (raw) raw->RecalcBoundsAndOrigin(0, 0, nullptr);
  return target;
}

void CMagNodes::SmoothSpikes() {
  if (path.empty()) {
    ClearUsed(workingNodes);
    currentNode = SRCNODE();
    while (ChainOne()) {
    }
    if (!path.empty()) path.back().flags |= VT_END;
  }
  // The window slides by one element and changes the path in place, so later windows see the
  // points already moved. A path of fewer than five elements stays as it is.
  for (size_t i = 0; i + 4 < path.size(); ++i) {
    // Five elements of one loop: none after the first starts a loop.
    bool oneLoop = true;
    for (size_t k = i + 1; k <= i + 4; ++k)
      if (path[k].IsStart()) oneLoop = false;
    // Runs only to i + 3, because the fifth element may itself end the loop.
    for (size_t k = i; k < i + 4; ++k)
      if (path[k].flags & VT_END) oneLoop = false;
    if (!oneLoop) continue;
    const double turn = path[i + 1].JointAngle(&path[i], &path[i + 2], 0);
    // A spike: a sharp turn at i + 1 while i + 3 lies on in the way the
    // path ran before it.
    const double across = path[i + 1].end.AngleTo(path[i + 3].end);
    const double way = path[i].end.AngleTo(path[i + 1].end);
    // With points (0, 0), (1, 0), (1.5, 1), (2, 0) and (3, 0) the path turns by about 63 degrees
    // at the second point, while the fourth lies straight ahead. The third moves to (1.5, 0).
    if (std::fabs(turn) > kSpikeTurn && Between(across, way) < kSpikeAngle) {
      path[i + 2].end = FPOINT((path[i + 1].end.x + path[i + 3].end.x) / 2,
                               (path[i + 1].end.y + path[i + 3].end.y) / 2);
    }
  }
}

std::vector<SRCNODE> CMagNodes::NearbyOf(const std::vector<SRCNODE>& nodes, const FPOINT& p,
                                         int count) {
  // Works on a copy, so the distances are not written into the caller's list and its order stays.
  std::vector<SRCNODE> out = nodes;
  for (SRCNODE& n : out) {
    const double dx = n.x - p.x, dy = n.y - p.y;
    n.dist2 = dx * dx + dy * dy;
  }
  // A negative count is raised to 0 before the cast; as a size_t it would become huge and return
  // the whole list.
  const size_t keep = std::min(out.size(), static_cast<size_t>(std::max(count, 0)));
  std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(keep), out.end(),
                    [](const SRCNODE& a, const SRCNODE& b) { return a.dist2 < b.dist2; });
  out.resize(keep);
  return out;
}

std::vector<SRCNODE> CMagNodes::NearbyNodes(const FPOINT& p, int count) {
  // The copy is kept until Reset empties it, so nodes that travel after the first call do not
  // change the answers.
  if (scratch.empty()) scratch = workingNodes;
  return NearbyOf(scratch, p, count);
}

std::vector<SRCNODE> CMagNodes::Radar(const FPOINT& p, double direction, int count) {
  constexpr double kQuarter = 1.570796327;
  std::vector<SRCNODE> hits;
  // The count limits the nodes looked at, not the hits, so fewer than count may come back.
  for (const SRCNODE& n : NearbyNodes(p, count)) {
    if (n.dist2 <= 0) continue;
    const double towards = std::atan2(n.y - p.y, n.x - p.x);
    // With direction 0, a node to the right that faces 180 degrees is a hit, while one there that
    // faces 10 degrees is not.
    if (Between(towards, direction) < kQuarter && Between(n.dir, direction) > kQuarter)
      hits.push_back(n);
  }
  return hits;
}

FPOINT CMagNodes::MovedAlong(const SRCNODE& node, double length) {
  return FPOINT(static_cast<float>(node.x + std::cos(node.dir) * length),
                static_cast<float>(node.y + std::sin(node.dir) * length));
}

// The lengths, the module and rawSourceId stay, so a later BuildOutline still finds its raw
// graphic. Prepare has to fill the nodes again first.
void CMagNodes::Reset() {
  sourceNodes.clear();
  workingNodes.clear();
  scratch.clear();
  moduleEdgeNodes.clear();
  path.clear();
}
