// Sisters (coincident points of other loops) and the shared-boundary corners.
#include "bitmaps/vectorize/SisterFinder.h"

#include <algorithm>

#include "core/logs/Trace.h"

// Gives each record the colour of its loop, links records of different loops that lie on one
// point, and turns the ends of shared stretches into corners. FindColors and FindSisters fill
// tables indexed by record, so they must be run again when the records change. MarkSharedCorners
// needs the sisters and writes into the kinds side array, where SequenceLoops later cuts.
int CSisters::Count() const {
  int n = 0;
  for (std::int32_t i : index)
    if (i >= 0) ++n;
  return n;
}

void CSisterFinder::FindColors() {
  colours_.clear();
  colours_.reserve(points_->kinds.size());
  std::uint32_t colour = 0;
  for (std::size_t i = 0; i < points_->kinds.size(); ++i) {
    const std::int16_t kind = points_->kinds[i];
    if (kind == 0) colour = static_cast<std::uint32_t>(points_->points[i].x);
    if (kind & PTF_START) TraceMsg("FindColors start");
    colours_.push_back(colour);
  }
}

void CSisterFinder::SortByX() {
  byX_.resize(points_->points.size());
  for (std::size_t i = 0; i < byX_.size(); ++i) byX_[i] = static_cast<int>(i);
  // Within a column the points go by row, so that coincident points lie
  // side by side and the search for sisters stops at the first other row.
  std::sort(byX_.begin(), byX_.end(), [this](int a, int b) {
    const auto& pa = points_->points[a];
    const auto& pb = points_->points[b];
    return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
  });
}

bool CSisterFinder::InSameLoop(int a, int b) const {
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  // With counts 1, 1, 1, 2, 2 records 1 and 3 differ, so a loop starts between them. Without a
  // table of the right size the kinds are searched one by one.
  if (startsUpTo_.size() == points_->kinds.size()) return startsUpTo_[hi] == startsUpTo_[lo];
  for (int i = lo + 1; i <= hi; ++i)
    if (points_->kinds[i] & PTF_START) return false;
  return true;
}

// Walks both ways from the point's place in the sorted order until the coordinates change, which
// relies on SortByX having put equal points in one unbroken group.
void CSisterFinder::CollectSisters(int position) {
  const int b = byX_[position];
  const auto& pts = points_->points;
  const auto& kinds = points_->kinds;
  CSisters& slots = sisters_[b];
  int used = 0;
  auto consider = [&](int other) {
    // Colour records are sorted along with the points and can land in the same group by their
    // value, so they are dropped here; sisters beyond the fourth are ignored.
    if (other == b || kinds[other] == 0 || used >= 4) return;
    if (pts[other].x != pts[b].x || pts[other].y != pts[b].y) return;
    if (InSameLoop(b, other)) return;
    slots.index[used++] = other;
  };
  auto same = [&](int p) { return pts[byX_[p]].x == pts[b].x && pts[byX_[p]].y == pts[b].y; };
  for (int p = position - 1; p >= 0 && same(p); --p) consider(byX_[p]);
  for (int p = position + 1; p < static_cast<int>(byX_.size()) && same(p); ++p) consider(byX_[p]);
}

void CSisterFinder::FindSisters() {
  SortByX();
  // The number of loop starts up to each record answers InSameLoop at once.
  startsUpTo_.resize(points_->kinds.size());
  int starts = 0;
  for (std::size_t i = 0; i < startsUpTo_.size(); ++i) {
    if (points_->kinds[i] & PTF_START) ++starts;
    startsUpTo_[i] = starts;
  }
  sisters_.assign(points_->points.size(), CSisters());
  for (std::size_t position = 0; position < byX_.size(); ++position) {
    if (points_->kinds[byX_[position]] == 0) continue;
    CollectSisters(static_cast<int>(position));
  }
}

std::int64_t CSisterFinder::FirstSisterColour(int i) const {
  if (i < 0 || i >= static_cast<int>(sisters_.size())) return -1;
  const std::int32_t s = sisters_[i].index[0];
  if (s < 0) return -1;
  // Before FindColors has run a sister still counts as present, with colour 0 instead of -1.
  return colours_.empty() ? 0 : colours_[s];
}

void CSisterFinder::MarkSharedCorners() {
  if (sisters_.size() != points_->kinds.size()) return;
  const int n = static_cast<int>(points_->kinds.size());
  for (int i = 0; i + 1 < n; ++i) {
    if (points_->kinds[i] == 0) continue;
    const std::int64_t c = FirstSisterColour(i);
    const std::int64_t b = i == 0 ? -1 : FirstSisterColour(i - 1);
    const std::int64_t d = FirstSisterColour(i + 1);
    // If four neighbouring points have no sister, one, one and none, the two in the middle become
    // corners. A colour record has no sisters, so a shared point beside one is marked too.
    if ((b == -1 && i != 0 && c != -1) || (d == -1 && c != -1) || sisters_[i].Count() >= 2)
      points_->kinds[i] = static_cast<std::int16_t>(points_->kinds[i] | PTF_CORNER);
  }
}
