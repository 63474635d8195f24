// Boundary records and the filling of their axis-parallel gaps.
#include "bitmaps/vectorize/PTFArray.h"

#include <cstdlib>
#include <stdexcept>

#include "core/logs/Trace.h"

// Copies the tracer's points and kinds into records, fills straight gaps so that neighbours on a
// row or column lie one pixel apart, and splits the records into two parallel side arrays. The
// side arrays are snapshots: CollapseRuns changes only the records, so BuildPointArrays has to run
// after it for the added points to reach the later stages.
void CPTFArray::SetFromRuns(const Point* pts, const std::int16_t* kindList, int count) {
  resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    (*this)[i].x = pts[i].x;
    (*this)[i].y = pts[i].y;
    (*this)[i].kind = kindList[i];
  }
}

void CPTFArray::BuildPointArrays() {
  points.resize(size());
  kinds.resize(size());
  for (std::size_t i = 0; i < size(); ++i) {
    points[i] = {(*this)[i].x, (*this)[i].y};
    kinds[i] = (*this)[i].kind;
  }
}

void CollapseRuns(CPTFArray& array) {
  if (array.empty()) throw std::invalid_argument("CollapseRuns: no records");
  const std::size_t old = array.size();
  std::vector<PTF> filled;
  filled.reserve(old + old / 2 + 100);
  filled.push_back(array[0]);
  for (std::size_t i = 1; i < old; ++i) {
    const PTF& p = array[i];
    const PTF& q = array[i - 1];
    if (p.kind != 0 && q.kind != 0) {
      const std::int16_t kind = static_cast<std::int16_t>(q.kind & ~PTF_START);
      if (p.x == q.x && std::abs(p.y - q.y) > 1) {
        const int step = p.y > q.y ? 1 : -1;
        // Between (2, 5) and (2, 8) k takes 1 and 2, adding (2, 6) and (2, 7); the far point
        // itself comes from the push after the branches.
        for (int k = 1; k < std::abs(p.y - q.y); ++k) filled.push_back({q.x, q.y + step * k, kind});
      } else if (p.y == q.y && std::abs(p.x - q.x) > 1) {
        const int step = p.x > q.x ? 1 : -1;
        for (int k = 1; k < std::abs(p.x - q.x); ++k) filled.push_back({q.x + step * k, q.y, kind});
      }
    }
    filled.push_back(p);
  }
  array.assign(filled.begin(), filled.end());
  TraceMsg("CollapseRuns: new = %d, old = %d", static_cast<int>(array.size()),
           static_cast<int>(old));
}
