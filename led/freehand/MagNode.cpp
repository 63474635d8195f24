/*
 * Turns outlines into lists of nodes that carry a normal, a ring ordinal and a loop ordinal, and
 * searches those lists. Both InitNodes forms derive a step length and hand the edges to
 * AppendNodes, which cuts long edges into steps and adds each node through PushWithNormal, where
 * the normal is set from the node before. The searches rely on those normals and ordinals.
 * FindNodesAlongRay also sorts the array itself by distance, so node order, and with it any index
 * taken earlier, does not survive a call.
 */
#include "led/freehand/MagNode.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/freehand/FreehandLogs.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/text/GdiText.h"

namespace {

// The smallest height (or width) the guide-node resolution is taken from.
constexpr float kMinGuideExtent = 2.0f;

constexpr double kDegreesPerRadian = 57.29577950560105;
// The square that marks the first node of a drawn list, pixels.
constexpr int kFirstNodeMark = 12;
constexpr int kLabelOffset = 10;

struct FlagName {
  DWORD bit;
  const char* name;
};

constexpr FlagName kDumpedFlags[] = {
    {VT_START, "VT_START "},          {VT_LINE, "VT_LINE "},
    {VT_END, "VT_END "},              {VT_STATIONARY, "VT_STATIONARY "},
    {VT_COLLECTED, "VT_COLLECTED "},  {VT_MODULE_NODE, "VT_MODULE_NODE "},
    {VT_TRACK, "VT_TRACK "},          {VT_NEW_INLINE, "VT_NEW_INLINE "},
    {VT_NODE_USED, "VT_NODE_USED "},
};

}  // namespace

// Undoes the quarter turn that PushWithNormal takes off, so for a node whose normal was set there
// this is the direction of travel.
double MagNode::GetFacing() const { return AddAngles(n, kHalfPi); }

std::string MagNode::FlagText() const {
  std::string text;
  for (const FlagName& f : kDumpedFlags)
    if (flags & f.bit) text += f.name;
  return text;
}

std::string MagNode::Dump() const {
  return FormatTemp(
      "[index %d] %10.4f,%10.4f  inlineOrd %3d  loopOrd %d  strokeOrd %d  n %.1f  a %.1f  fa %.1f  "
      "%s\n",
      index, static_cast<double>(x), static_cast<double>(y), static_cast<int>(inlineOrd), loopOrd,
      strokeOrd, n * kDegreesPerRadian, a * kDegreesPerRadian, GetFacing() * kDegreesPerRadian,
      FlagText().c_str());
}

std::uint8_t CMagNodeArray::GetMaxInlineOrd() const {
  std::uint8_t most = 0;
  for (const MagNode& node : *this) most = std::max(most, node.inlineOrd);
  return most;
}

// Old start and end marks inside the list are cleared, so joined pieces become one path. The end
// mark comes last because the loop would wipe it; a lone node carries both marks.
void CMagNodeArray::MarkAsPath() {
  if (empty()) return;
  front().flags = (front().flags | VT_START) & ~VT_LINE;
  for (std::size_t i = 1; i < size(); ++i)
    (*this)[i].flags = ((*this)[i].flags & ~(VT_START | VT_END)) | VT_LINE;
  back().flags |= VT_END;
}

void CMagNodeArray::DumpToFile(const char* fileName) const {
  if (!fileName) return;
  std::FILE* file = std::fopen(fileName, "w");
  if (!file) return;
  for (std::size_t i = 0; i < size(); ++i)
    std::fprintf(file, "[%3d] %s", static_cast<int>(i), (*this)[i].Dump().c_str());
  std::fclose(file);
}

// The normal is the bearing from the previous node less a quarter turn: travel at 90 degrees gives
// normal 0. A start node has no predecessor on its loop, so it borrows the normal of the node that
// follows. Module nodes keep the normal they came with.
void CMagNodeArray::PushWithNormal(MagNode node) {
  if (!empty() && !(node.flags & VT_START)) {
    MagNode& last = back();
    if (!(node.flags & VT_MODULE_NODE)) {
      node.n = AddAngles(FPOINT(last.x, last.y).AngleTo(FPOINT(node.x, node.y)), -kHalfPi);
      if (last.flags & VT_START) last.n = node.n;
    }
  }
  push_back(node);
}

// The step follows the height, and the width only when the height is exactly 0: height 40 with
// factor 0.05 gives steps of 2. Without clear the new nodes join the old ones, and the bounds and
// the logged size cover both.
void CMagNodeArray::InitNodes(FRECT* bounds, VECLIST& list, float factor, bool clear) {
  const FRECT box = list.GetBounds();
  const float height = box.Height();
  float extent = height != 0 ? height : box.Width();
  if (extent <= kMinGuideExtent) extent = kMinGuideExtent;
  const double resolution = static_cast<double>(factor) * extent;
  if (clear) this->clear();
  AppendNodes(list, resolution);
  // A diagnostic log: written in the diagnostic mode only.
  WriteFreehandLog(
      "Radar.log",
      FormatTemp("CMagNodeArray.InitNodes(VECLIST*).size = %d, vlHeight %f, lineRes %f",
                 static_cast<int>(size()), static_cast<double>(height), resolution));
  if (bounds) GetBounds(bounds);
}

// The step comes from the caller's scale rectangle, not from the graphic's own size, so several
// graphics can share one step. The nodes held before are dropped even when the graphic has no
// vectors.
FRECT CMagNodeArray::InitNodes(CGraphic& graphic, FRECT scale, float factor) {
  float extent = scale.top - scale.bottom;
  if (extent == 0) extent = scale.right - scale.left;
  const float step = (extent > kMinGuideExtent ? extent : kMinGuideExtent) * factor;
  clear();
  if (graphic.Vecs) AppendNodes(*graphic.Vecs, step);
  WriteFreehandLog("Radar.log", FormatTemp("CMagNodeArray.InitNodes(CGraphic*).size = %d",
                                           static_cast<int>(size())));
  FRECT bounds;
  GetBounds(&bounds);
  return bounds;
}

void CMagNodeArray::AppendNodes(VECLIST& list, double resolution) {
  std::int32_t loops = 0;
  std::uint8_t rings = 1;
  const VEC* prev = nullptr;
  for (VEC* e = list.GetFirst(); e; prev = e, e = list.GetNext(e)) {
    if (e->flags & VT_START) ++loops;
    if (e->flags & VT_NEW_INLINE) ++rings;
    MagNode node(e->end.x, e->end.y);
    node.inlineOrd = rings;
    node.loopOrd = loops;
    // The gap from the previous loop's end is not an edge: it gets no steps in between, only its
    // bearing in a.
    if (e->flags & VT_START) {
      node.flags = VT_START;
      if (prev) node.a = prev->end.AngleTo(e->end);
      PushWithNormal(node);
      continue;
    }
    if (!prev) {
      PushWithNormal(node);
      continue;
    }
    const FPOINT q = prev->end;
    double d = q.DistanceTo(e->end);
    const double bearing = q.AngleTo(e->end);
    node.flags = VT_LINE | (e->flags & VT_END);
    node.a = bearing;
    // A zero resolution has to skip the stepping, since d would never shrink and the loop would
    // not end. An edge of 10 with resolution 4 gets steps at 4 and 8, then its own end node.
    if (resolution != 0 && resolution < d) {
      FPOINT at = q;
      while (d - resolution >= 0) {
        at += FPOLAR(bearing, static_cast<float>(resolution));
        MagNode step(at.x, at.y);
        step.flags = VT_LINE;
        step.inlineOrd = rings;
        step.loopOrd = loops;
        step.a = bearing;
        PushWithNormal(step);
        d -= resolution;
      }
      node.a = at.AngleTo(e->end);
    }
    PushWithNormal(node);
  }
}

// The limit is exclusive: a node exactly r away is not near, and r = 0 finds nothing.
bool CMagNodeArray::IsNearNode(float x, float y, float r) const {
  const double limit = static_cast<double>(r) * r;
  for (const MagNode& node : *this) {
    const double dx = static_cast<double>(x) - node.x;
    const double dy = static_cast<double>(y) - node.y;
    if (dx * dx + dy * dy < limit) return true;
  }
  return false;
}

// A distance of gap or more closes the stroke and starts another: nodes at x = 0, 1, 2 and 10 with
// gap 3 make two strokes, the second a single node with both marks. The count answered includes
// what the list held before.
int CMagNodeArray::ToVectorList(VECLIST& list, float gap) const {
  VEC* prev = nullptr;
  for (const MagNode& node : *this) {
    if (!prev) {
      prev = list.AddNode(VEC(VT_START, node.x, node.y));
      continue;
    }
    const float d = static_cast<float>(prev->end.DistanceTo(FPOINT(node.x, node.y)));
    if (d < gap) {
      prev = list.AddNode(VEC(VT_LINE, node.x, node.y));
    } else {
      prev->flags |= VT_END;
      prev = list.AddNode(VEC(VT_START, node.x, node.y));
    }
  }
  if (prev) prev->flags |= VT_END;
  return list.GetCount();
}

void CMagNodeArray::GetBounds(FRECT* bounds) const {
  FRECT r;
  bool first = true;
  for (const MagNode& node : *this) {
    // Seeding from the first node keeps the default rectangle's values out of the result. The
    // larger y is the top.
    if (first) {
      r.left = r.right = node.x;
      r.top = r.bottom = node.y;
      first = false;
      continue;
    }
    r.left = std::min(r.left, node.x);
    r.right = std::max(r.right, node.x);
    r.bottom = std::min(r.bottom, node.y);
    r.top = std::max(r.top, node.y);
  }
  *bounds = r;
}

int CMagNodeArray::FindNearestUnused(const FPOINT& point,
                                     const std::vector<std::uint8_t>& used) const {
  // A squared distance, so nodes beyond about 3162 units are not found and the answer stays -1.
  double best = 10000000.0;
  int found = -1;
  // The last node is never a candidate, so a list of one node answers -1. Writing i + 1 avoids the
  // wrap of size() - 1 on an empty list.
  for (std::size_t i = 0; i + 1 < size(); ++i) {
    const MagNode& node = (*this)[i];
    if (std::find(used.begin(), used.end(), node.inlineOrd) != used.end()) continue;
    const double dx = static_cast<double>(node.x) - point.x;
    const double dy = static_cast<double>(node.y) - point.y;
    const double d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      found = static_cast<int>(i);
    }
  }
  return found;
}

int CMagNodeArray::CountOrdinals() const {
  // One slot for each value of the eight-bit ordinal. Gaps do not count: ordinals 1 and 3 give 2,
  // where GetMaxInlineOrd gives 3.
  bool seen[256] = {};
  int count = 0;
  for (const MagNode& node : *this)
    if (!seen[node.inlineOrd]) {
      seen[node.inlineOrd] = true;
      ++count;
    }
  return count;
}

namespace {

// Orders the nodes by dist. A list queried from a point near the last one
// is nearly in order already: insertion sort takes it in few moves; when
// the moves grow past a few per node the general sort takes over.
void SortByDist(CMagNodeArray& nodes, std::size_t count) {
  const std::size_t n = nodes.size();
  // For 100 nodes this allows 864 moves before the general sort takes over.
  const std::size_t budget = 8 * n + 64;
  std::size_t moves = 0;
  bool sorted = true;
  for (std::size_t i = 1; i < n && sorted; ++i) {
    if (!(nodes[i].dist < nodes[i - 1].dist)) continue;
    MagNode node = nodes[i];
    std::size_t j = i;
    while (j > 0 && node.dist < nodes[j - 1].dist) {
      nodes[j] = nodes[j - 1];
      --j;
      if (++moves > budget) {
        // The node in hand goes back into the open slot before giving up; otherwise it would be
        // lost and its neighbour would stand twice.
        nodes[j] = node;
        sorted = false;
        break;
      }
    }
    if (sorted) nodes[j] = node;
  }
  if (sorted) return;
  const auto nearer = [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; };
  // Only the first count nodes need order, as the caller reads no further; those behind them are
  // left in no particular order.
  if (count < n)
    std::partial_sort(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(count),
                      nodes.end(), nearer);
  else
    std::sort(nodes.begin(), nodes.end(), nearer);
}

}  // namespace

int CMagNodeArray::FindNodesAlongRay(CMagNodeArray& hits, CMagNodeArray& others,
                                     const FPOINT& point, double direction, int maxCount,
                                     double toleranceDegrees, bool allowDuplicates,
                                     int excludeOrd) {
  hits.clear();
  others.clear();
  for (MagNode& node : *this) {
    const double dx = static_cast<double>(node.x) - point.x;
    const double dy = static_cast<double>(node.y) - point.y;
    // Squared, which sorts the same as the true distance; the root is taken later, for the
    // examined nodes only.
    node.dist = dx * dx + dy * dy;
  }
  const std::size_t count =
      maxCount > 0 ? std::min(size(), static_cast<std::size_t>(maxCount)) : size();
  SortByDist(*this, count);
  // The cone tests as dot products: the bearing lies within the tolerance
  // of a direction when the unit vectors' dot product exceeds its cosine.
  const double tolerance = toleranceDegrees * kPi / 180.0;
  const double cosTolerance = std::cos(tolerance);
  const double rx = std::cos(direction), ry = std::sin(direction);
  for (std::size_t i = 0; i < count; ++i) {
    MagNode& node = (*this)[i];
    // Excluded nodes and skipped duplicates land in neither list, yet they use up places of
    // maxCount.
    if (excludeOrd != 0 && node.inlineOrd == excludeOrd) continue;
    if (!allowDuplicates && !hits.empty() && hits.back().x == node.x && hits.back().y == node.y)
      continue;
    const FPOINT at(node.x, node.y);
    const double dx = static_cast<double>(node.x) - point.x;
    const double dy = static_cast<double>(node.y) - point.y;
    const double length = std::sqrt(node.dist);
    bool hit = false;
    if (length > 0) {
      // Both tests must pass: the node lies in the cone around the direction, and its normal
      // points back at the point. With direction 0 and tolerance 10 degrees, a node at (10, 1)
      // with normal 180 degrees gives 10 > 9.90 twice and is a hit; one at (10, 2) gives 10
      // against 10.04 and is not.
      hit = dx * rx + dy * ry > length * cosTolerance &&
            -(dx * std::cos(node.n) + dy * std::sin(node.n)) > length * cosTolerance;
    } else {
      // On the point itself the bearings are those of equal points.
      node.a = point.AngleTo(at);
      node.oppAngle = at.AngleTo(point);
      hit = std::fabs(AngleDifference(direction, node.a)) < tolerance &&
            std::fabs(AngleDifference(node.n, node.oppAngle)) < tolerance;
    }
    if (hit) {
      // Replaces the edge bearing from AppendNodes, in the array's node as well as in the copy put
      // into hits.
      node.a = point.AngleTo(at);
      node.oppAngle = at.AngleTo(point);
      hits.push_back(node);
    } else {
      others.push_back(node);
    }
  }
  return static_cast<int>(hits.size());
}
