#include "geometry/sweep/SegmentSweep.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "geometry/veclist.h"

void CSegmentSweep::AddVectors(VECLIST& list) {
  vertices_.clear();
  sorted_.clear();
  first_ = nullptr;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    int kind = 0;
    if (v->IsStart())
      kind = SWEEPVERTEX::kLoopStart;
    else if (v->flags & VT_LINE)
      kind = SWEEPVERTEX::kLine;
    else
      continue;
    SWEEPVERTEX vertex;
    vertex.x = v->end.x;
    vertex.y = v->end.y;
    vertex.kind = kind;
    vertices_.push_back(vertex);
  }
  if (vertices_.empty()) return;

  // Linking: each loop's last vertex closes the loop back to its start.
  const std::size_t n = vertices_.size();
  SWEEPVERTEX* loop = &vertices_[0];
  for (std::size_t i = 1; i < n; ++i) {
    SWEEPVERTEX* v = &vertices_[i];
    SWEEPVERTEX* before = &vertices_[i - 1];
    if (v->IsLoopStart()) {
      before->loopStart = loop;
      loop->prev = before;
      loop = v;
    }
    before->next = v;
    v->prev = before;
  }
  vertices_[n - 1].loopStart = loop;
  loop->prev = &vertices_[n - 1];
  for (SWEEPVERTEX& v : vertices_) {
    const SWEEPVERTEX* to = v.loopStart ? v.loopStart : v.next;
    v.endX = to ? to->x : v.x;
    v.endY = to ? to->y : v.y;
    v.dx = v.endX - v.x;
  }
  first_ = &vertices_[0];

  // By the minimum x, ties in element order.
  std::vector<std::pair<float, std::uint32_t>> keys;
  keys.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    keys.emplace_back(vertices_[i].MinX(), static_cast<std::uint32_t>(i));
  std::sort(keys.begin(), keys.end());
  sorted_.reserve(n);
  for (const auto& key : keys) sorted_.push_back(&vertices_[key.second]);
  for (std::size_t i = 0; i < n; ++i) {
    sorted_[i]->sortPrev = i > 0 ? sorted_[i - 1] : nullptr;
    sorted_[i]->sortNext = i + 1 < n ? sorted_[i + 1] : nullptr;
  }
}

bool CSegmentSweep::SegmentsCross(const FPOINT& a1, const FPOINT& a2, const FPOINT& b1,
                                  const FPOINT& b2, FPOINT* at) {
  if (b1 == a1 || b2 == a1 || b1 == a2 || b2 == a2) return false;
  const double ax = static_cast<double>(a2.x) - a1.x, ay = static_cast<double>(a2.y) - a1.y;
  const double bx = static_cast<double>(b2.x) - b1.x, by = static_cast<double>(b2.y) - b1.y;
  const double d = ax * by - ay * bx;
  if (d == 0) return false;
  const double f = static_cast<double>(a1.y) - b1.y;
  const double g = static_cast<double>(a1.x) - b1.x;
  const double t = (bx * f - by * g) / d;
  const double u = (ax * f - ay * g) / d;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  if (at) {
    at->x = static_cast<float>(a1.x + t * ax);
    at->y = static_cast<float>(a1.y + t * ay);
  }
  return true;
}

bool CSegmentSweep::HasIntersections(std::vector<FPOINT>* points) {
  // The segments in sweep order as one compact array, with their y ranges
  // for a cheap rejection: the pairs and the order of the crossing points
  // are those of the sweep over the vertex links.
  struct Box {
    float minX, maxX, minY, maxY;
    FPOINT a, b;
  };
  std::vector<Box> boxes;
  boxes.reserve(sorted_.size());
  for (SWEEPVERTEX* v = sorted_.empty() ? nullptr : sorted_.front(); v; v = v->sortNext)
    boxes.push_back(Box{v->MinX(), v->MaxX(), std::min(v->y, v->endY), std::max(v->y, v->endY),
                        FPOINT(v->x, v->y), FPOINT(v->endX, v->endY)});
  const std::size_t before = points ? points->size() : 0;
  const std::size_t n = boxes.size();
  // Whether the pair crosses; the point collected when points are wanted.
  const auto crosses = [points](const Box& s, const Box& t) {
    // Apart in y: no crossing (the test below would find none either).
    if (t.minY > s.maxY || t.maxY < s.minY) return false;
    FPOINT at;
    if (!SegmentsCross(s.a, s.b, t.a, t.b, &at)) return false;
    if (points) points->push_back(at);
    return true;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Box& s = boxes[i];
    std::size_t j = i + 1;
    for (; j < n && boxes[j].minX < s.maxX; ++j)
      if (crosses(s, boxes[j]) && !points) return true;
    // Segments starting at s's last x meet s only at that x: a contact
    // there lies on a vertical side (any other would be a shared end point,
    // which does not cross), so only pairs with a vertical one are tested.
    const bool sVertical = s.minX == s.maxX;
    for (; j < n && boxes[j].minX == s.maxX; ++j)
      if ((sVertical || boxes[j].minX == boxes[j].maxX) && crosses(s, boxes[j]) && !points)
        return true;
  }
  return points && points->size() > before;
}
