/*
 * Sizes the bands in one pass over the lines, from their y range and mean height; an empty list
 * keeps the single default band.
 */
#include "geometry/weld/WeldBandLayout.h"

#include <algorithm>

#include "geometry/weld/LinesList.h"

CWeldBandLayout::CWeldBandLayout(const CLinesList& lines) {
  int n = lines.GetCount();
  if (n == 0) return;
  std::int64_t lo = lines.Line(0).MinY(), hi = lines.Line(0).MaxY(), extent = 0;
  for (int i = 0; i < n; ++i) {
    const CLineRec& l = lines.Line(i);
    lo = std::min<std::int64_t>(lo, l.MinY());
    hi = std::max<std::int64_t>(hi, l.MaxY());
    extent += static_cast<std::int64_t>(l.MaxY()) - l.MinY();
  }
  std::int64_t range = hi - lo + 1;
  std::int64_t height = std::max<std::int64_t>(1, 2 * (extent / n));
  std::int64_t count = range / height + 1;
  std::int64_t maxCount = std::max(1, std::min(n, 1 << 20));
  if (count > maxCount) {
    count = maxCount;
    // Rounding up past the quotient keeps the whole range covered by the capped count: 100 rows in
    // 7 bands give height 15, so 105 rows.
    height = range / count + 1;
  }
  bottom_ = lo;
  height_ = height;
  perHeight_ = 1.0 / static_cast<double>(height);
  magic_ = height > 1 ? UINT64_MAX / static_cast<std::uint64_t>(height) + 1 : 0;
  last_ = count - 1;
}
