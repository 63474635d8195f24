/*
 * Builds pixel sets row by row, combines them with boolean operations and answers queries on them.
 * FromSortedSpans and Combine work from top to bottom and pass their rows through AppendBand,
 * whose merging keeps the representation unique. Equality and Complexity rely on that: they look
 * at the bands, not at pixels. Point lookups use binary search, first for the band and then for
 * the edge within it.
 */
#include "platform/gdi/SpanRegion.h"

#include <algorithm>
#include <climits>

// Corners may come in either order; a rectangle of zero width or height gives the empty region.
SpanRegion SpanRegion::FromRect(int left, int top, int right, int bottom) {
  SpanRegion r;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left < right && top < bottom) r.bands_.push_back({top, bottom, {left, right}});
  return r;
}

// Must be called from top to bottom, because only the last band is considered for merging. Rows 5
// and 6 that both hold {2, 8} become one band from 5 to 7. Dropping empty rows here means that
// every stored band has at least one span.
void SpanRegion::AppendBand(int top, int bottom, std::vector<int>&& xs) {
  if (xs.empty() || top >= bottom) return;
  if (!bands_.empty() && bands_.back().bottom == top && bands_.back().xs == xs) {
    bands_.back().bottom = bottom;
    return;
  }
  bands_.push_back({top, bottom, std::move(xs)});
}

SpanRegion SpanRegion::FromSortedSpans(const std::vector<PixelSpan>& spans) {
  SpanRegion r;
  std::size_t i = 0;
  while (i < spans.size()) {
    const int y = spans[i].y;
    std::vector<int> xs;
    for (; i < spans.size() && spans[i].y == y; ++i) {
      if (spans[i].x0 >= spans[i].x1) continue;
      // Touching spans are joined as well as overlapping ones: {0, 4} then {4, 9} gives {0, 9}.
      // Left apart, the same pixels could have two representations and compare as different.
      if (!xs.empty() && spans[i].x0 <= xs.back()) {
        xs.back() = std::max(xs.back(), spans[i].x1);
      } else {
        xs.push_back(spans[i].x0);
        xs.push_back(spans[i].x1);
      }
    }
    r.AppendBand(y, y + 1, std::move(xs));
  }
  return r;
}

namespace {

// One-dimensional boolean operation on two sorted disjoint span lists.
std::vector<int> CombineRow(const std::vector<int>* a, const std::vector<int>* b,
                            SpanRegion::Op op) {
  static const std::vector<int> kEmpty;
  const std::vector<int>& sa = a ? *a : kEmpty;
  const std::vector<int>& sb = b ? *b : kEmpty;
  std::vector<int> edges;
  edges.reserve(sa.size() + sb.size());
  edges.insert(edges.end(), sa.begin(), sa.end());
  edges.insert(edges.end(), sb.begin(), sb.end());
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<int> out;
  auto inside = [](const std::vector<int>& s, int x) {
    // Index of the first edge greater than x; odd means inside a span.
    const auto it = std::upper_bound(s.begin(), s.end(), x);
    return ((it - s.begin()) & 1) != 0;
  };
  // Neither input changes between two neighbouring edges, so testing the left edge decides the
  // whole interval. For {0, 10} Diff {4, 6} the edges are 0, 4, 6, 10; the intervals from 0 and 6
  // pass and the one from 4 fails, giving {0, 4, 6, 10}.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int x = edges[i];
    const bool ia = inside(sa, x);
    const bool ib = inside(sb, x);
    bool in = false;
    switch (op) {
      case SpanRegion::Op::And:
        in = ia && ib;
        break;
      case SpanRegion::Op::Or:
        in = ia || ib;
        break;
      case SpanRegion::Op::Xor:
        in = ia != ib;
        break;
      case SpanRegion::Op::Diff:
        in = ia && !ib;
        break;
    }
    if (!in) continue;
    // An interval that starts where the last one ended extends it, so {0, 5} Or {5, 9} comes out
    // as {0, 9}.
    if (!out.empty() && out.back() == x) {
      out.back() = edges[i + 1];
    } else {
      out.push_back(x);
      out.push_back(edges[i + 1]);
    }
  }
  return out;
}

}  // namespace

SpanRegion SpanRegion::Combine(const SpanRegion& a, const SpanRegion& b, Op op) {
  std::vector<int> ys;
  ys.reserve(2 * (a.bands_.size() + b.bands_.size()));
  for (const Band& band : a.bands_) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  for (const Band& band : b.bands_) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  // The distinct tops and bottoms cut the height into strips within which each input has the same
  // spans on every row, so one CombineRow per strip is enough.
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  SpanRegion r;
  std::size_t ia = 0, ib = 0;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    // Strips come in rising order, so both band indices only move forward and each list is walked
    // once.
    const int y = ys[i];
    while (ia < a.bands_.size() && a.bands_[ia].bottom <= y) ++ia;
    while (ib < b.bands_.size() && b.bands_[ib].bottom <= y) ++ib;
    // A current band that starts below y means this strip lies in a gap of that input, which
    // counts as an empty row.
    const std::vector<int>* ra =
        (ia < a.bands_.size() && a.bands_[ia].top <= y) ? &a.bands_[ia].xs : nullptr;
    const std::vector<int>* rb =
        (ib < b.bands_.size() && b.bands_[ib].top <= y) ? &b.bands_[ib].xs : nullptr;
    if (!ra && !rb) continue;
    r.AppendBand(y, ys[i + 1], CombineRow(ra, rb, op));
  }
  return r;
}

const std::vector<int>* SpanRegion::RowSpans(int y) const {
  // Finds the first band whose exclusive bottom lies below row y. For bands 5 to 7 and 9 to 12,
  // row 7 skips the first and finds the second, whose top of 9 then shows that the row is empty.
  const auto it = std::upper_bound(bands_.begin(), bands_.end(), y,
                                   [](int value, const Band& band) { return value < band.bottom; });
  if (it == bands_.end() || it->top > y) return nullptr;
  return &it->xs;
}

bool SpanRegion::Contains(int x, int y) const {
  const std::vector<int>* row = RowSpans(y);
  if (!row) return false;
  const auto it = std::upper_bound(row->begin(), row->end(), x);
  // An odd number of edges at or before x means a span has opened and not closed. With {2, 8}, x =
  // 2 counts one edge and is inside, while x = 8 counts two and is outside.
  return ((it - row->begin()) & 1) != 0;
}

RECT SpanRegion::Bounds() const {
  if (bands_.empty()) return RECT{0, 0, 0, 0};
  int left = INT_MAX, right = INT_MIN;
  // Edges are sorted, so the first and last of each band are its extremes; front and back are
  // valid because no band is stored without spans.
  for (const Band& band : bands_) {
    left = std::min(left, band.xs.front());
    right = std::max(right, band.xs.back());
  }
  return RECT{left, bands_.front().top, right, bands_.back().bottom};
}

int SpanRegion::Complexity() const {
  if (bands_.empty()) return 1;                                       // NULLREGION
  if (bands_.size() == 1 && bands_.front().xs.size() == 2) return 2;  // SIMPLEREGION
  return 3;                                                           // COMPLEXREGION
}

bool SpanRegion::operator==(const SpanRegion& other) const {
  if (bands_.size() != other.bands_.size()) return false;
  for (std::size_t i = 0; i < bands_.size(); ++i) {
    const Band& p = bands_[i];
    const Band& q = other.bands_[i];
    if (p.top != q.top || p.bottom != q.bottom || p.xs != q.xs) return false;
  }
  return true;
}
