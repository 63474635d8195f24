// Measures and tests over a whole vector list or one of its loops: lengths,
// bounds, counts, containment, comparison, checksum, smoothness and the point
// at a distance along the path.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/PolylineRows.h"
#include "geometry/curves/Angles.h"
#include "geometry/dpoint.h"
#include "geometry/plnode.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr DWORD kSegmentBits = VT_LINE | VT_ARC | VT_BEZIER;

// Nodes without geometry: colour elements and part markers.
bool IsPassedOver(DWORD flags) { return flags == 0 || flags == VT_NEWPART; }

// The even-odd walk shared by the list and the array forms. Each loop is
// closed back to its start node; a loop that holds the point counts as
// clockwise or counter-clockwise, by its turning or by its end's flag.
class ContainmentWalk {
 public:
  ContainmentWalk(float x, float y) : x_(x), y_(y) {}

  void Start(const FPOINT& p) {
    prev_ = p;
    havePrev_ = true;
    turning_ = 0;
    direction_ = 0;
    parity_ = false;
  }

  // The segment from the previous point to p.
  void Node(const FPOINT& p) {
    if (!havePrev_) return;
    double d = prev_.AngleTo(p);
    turning_ += AngleDifference(direction_, d);
    direction_ = d;
    double x1 = p.x, y1 = p.y, x2 = prev_.x, y2 = prev_.y;
    bool spans = (y_ >= y1 && y_ < y2) || (y_ >= y2 && y_ < y1);
    if (spans && x1 + (x2 - x1) * (y_ - y1) / (y2 - y1) > x_) parity_ = !parity_;
    prev_ = p;
  }

  // At a loop's end: counts the loop when it holds the point. With flags the
  // direction bits decide (a loop with neither is not counted).
  void End(bool useFlags, DWORD flags) {
    if (!parity_) return;
    parity_ = false;
    if (useFlags) {
      if (flags & VT_CCW) {
        ++ccw_;
      } else if (flags & VT_CW) {
        ++cw_;
      }
    } else if (turning_ > 0) {
      ++cw_;
    } else {
      ++ccw_;
    }
  }

  bool Inside(bool useFlags) const {
    if (useFlags) return (cw_ + ccw_) % 2 == 1;
    if (cw_ == 0 && ccw_ == 0) return false;
    return cw_ != ccw_;
  }

 private:
  double x_, y_;
  FPOINT prev_;
  bool havePrev_ = false;
  double turning_ = 0;
  double direction_ = 0;
  bool parity_ = false;
  int cw_ = 0;
  int ccw_ = 0;
};

// A product truncated towards zero as the 32-bit conversion of the hardware
// does it: values it cannot represent give INT_MIN.
int TruncatedTerm(double value) {
  double scaled = value * 1000.0;
  if (!std::isfinite(scaled) || scaled <= static_cast<double>(INT_MIN) - 1.0 ||
      scaled >= static_cast<double>(INT_MAX) + 1.0)
    return INT_MIN;
  return static_cast<int>(scaled);
}

}  // namespace

// ---- Lengths, bounds and counts ---------------------------------------------

float VECLIST::GetLength(FRECT* bounds) {
  if (bounds) *bounds = FRECT::Inverted();
  double total = 0;
  FPOINT prev(0, 0);
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (v->flags & kSegmentBits) total += v->Length(prev);
    if (bounds && v->IsDrawable()) v->AddToBounds(*bounds, prev);
    prev = v->end;
  }
  return static_cast<float>(total);
}

FRECT VECLIST::GetLoopBounds(VEC* v) {
  if (GetCount() == 0) return FRECT();
  FRECT r = FRECT::Inverted();
  if (!v) return r;
  VEC* prev = v;
  for (VEC* p = GetNext(v); p; p = GetNext(p)) {
    p->AddToBounds(r, prev->end);
    if (p->IsEnd()) break;
    prev = p;
  }
  return r;
}

FRECT VECLIST::GetBoundsUntil(VEC* v, DWORD stopBits) {
  FRECT r = FRECT::Inverted();
  if (!v) return r;
  v->AddToBounds(r, v->end);
  VEC* prev = v;
  for (VEC* p = GetNext(v); p; p = GetNext(p)) {
    p->AddToBounds(r, prev->end);
    if (p->flags & stopBits) break;
    prev = p;
  }
  return r;
}

int VECLIST::CountFlagged(DWORD bits) {
  int n = 0;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (v->IsDrawable() && (v->flags & bits)) ++n;
  }
  return n;
}

int VECLIST::CountShortElements(double length) {
  int n = 0;
  VEC* prev = GetFirst();
  if (!prev) return 0;
  for (VEC* v = GetNext(prev); v; prev = v, v = GetNext(v)) {
    if ((v->flags & kSegmentBits) && v->Length(prev->end) < length) ++n;
  }
  return n;
}

bool VECLIST::HasBeziers() {
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    if (v->IsBezier()) return true;
  }
  return false;
}

VEC* VECLIST::LoopStartAtOrAfter(VEC* v) {
  if (v && v->IsStart()) return v;
  return NextLoopStart(v);
}

double VECLIST::JointAngleAt(VEC* v) {
  if (!v) return 0;
  return v->JointAngle(GetPrev(v), GetNext(v), 0);
}

// ---- Containment and comparison -----------------------------------------------

bool VECLIST::IsPointInside(float x, float y, LIST* polyline) {
  LIST* nodes = polyline ? polyline : ToPolyline(0);
  ContainmentWalk walk(x, y);
  for (void* item = nodes->GetFirst(); item; item = nodes->GetNext(item)) {
    const PLNODE& n = *static_cast<PLNODE*>(item);
    if (IsPassedOver(n.flags)) continue;
    if (n.flags & VT_START) walk.Start(n.pt);
    walk.Node(n.pt);
    if (n.flags & VT_END) walk.End(false, n.flags);
  }
  if (!polyline) LIST::Destroy(nodes);
  return walk.Inside(false);
}

// The walk of IsPointInside taken apart: the segments it tests, grouped by
// the loop end that counts them, with the direction each end counts by
// (the turning accumulated since the loop's start, as the walk has it).
CPolylineRows::CPolylineRows(LIST* polyline) {
  if (!polyline) return;
  FPOINT prev;
  bool havePrev = false;
  double turning = 0, direction = 0;
  std::size_t first = 0;
  for (void* item = polyline->GetFirst(); item; item = polyline->GetNext(item)) {
    const PLNODE& n = *static_cast<PLNODE*>(item);
    if (IsPassedOver(n.flags)) continue;
    if (n.flags & VT_START) {
      prev = n.pt;
      havePrev = true;
      turning = direction = 0;
      first = segments_.size();
    }
    if (havePrev) {
      const double d = prev.AngleTo(n.pt);
      turning += AngleDifference(direction, d);
      direction = d;
      segments_.push_back(Segment{n.pt.x, n.pt.y, prev.x, prev.y});
      prev = n.pt;
    }
    if (n.flags & VT_END) {
      loops_.push_back(Loop{first, segments_.size(), turning > 0});
      first = segments_.size();
    }
  }
}

CPolylineRows::Row CPolylineRows::MakeRow(float y) const {
  const double yd = y;
  Row row;
  row.loops.resize(loops_.size());
  for (std::size_t i = 0; i < loops_.size(); ++i) {
    std::vector<double>& crossings = row.loops[i];
    for (std::size_t k = loops_[i].first; k < loops_[i].last; ++k) {
      const Segment& s = segments_[k];
      const bool spans = (yd >= s.y1 && yd < s.y2) || (yd >= s.y2 && yd < s.y1);
      if (spans) crossings.push_back(s.x1 + (s.x2 - s.x1) * (yd - s.y1) / (s.y2 - s.y1));
    }
    std::sort(crossings.begin(), crossings.end());
  }
  return row;
}

bool CPolylineRows::IsInside(const Row& row, float x) const {
  const double xd = x;
  int cw = 0, ccw = 0;
  for (std::size_t i = 0; i < row.loops.size() && i < loops_.size(); ++i) {
    const std::vector<double>& c = row.loops[i];
    // The crossings beyond the point, as the walk counts them.
    const auto beyond = c.end() - std::upper_bound(c.begin(), c.end(), xd);
    if (beyond % 2 == 0) continue;
    if (loops_[i].clockwise)
      ++cw;
    else
      ++ccw;
  }
  return (cw != 0 || ccw != 0) && cw != ccw;
}

bool VECARRAY::IsPointInside(float x, float y, bool useFlags) const {
  ContainmentWalk walk(x, y);
  for (const VEC& v : elements_) {
    if (IsPassedOver(v.flags)) continue;
    if (v.flags & VT_START) walk.Start(v.end);
    walk.Node(v.end);
    if (v.flags & VT_END) walk.End(useFlags, v.flags);
  }
  return walk.Inside(useFlags);
}

bool VECLIST::Compare(VECLIST* other, bool exact, std::string* message, double tolerance,
                      bool checkCentres) {
  auto fail = [message](const char* text) {
    if (message) *message = text;
    return false;
  };
  if (!other) return fail(FormatTemp("Different lengths (%d / %d)", GetCount(), 0));
  if (GetCount() != other->GetCount())
    return fail(FormatTemp("Different lengths (%d / %d)", GetCount(), other->GetCount()));
  constexpr DWORD kTypeBits = VT_START | VT_LINE | VT_ARC | VT_BEZIER;
  int index = 0;
  for (VEC *a = GetFirst(), *b = other->GetFirst(); a && b;
       a = GetNext(a), b = other->GetNext(b), ++index) {
    double dx = static_cast<double>(a->end.x) - b->end.x;
    double dy = static_cast<double>(a->end.y) - b->end.y;
    if (exact) {
      BYTE ba[VEC::kStoredSize], bb[VEC::kStoredSize];
      a->ToBytes(ba);
      b->ToBytes(bb);
      if (std::memcmp(ba, bb, sizeof ba) != 0)
        return fail(FormatTemp("VEC difference at index %d (%f,%f)", index, dx, dy));
      continue;
    }
    if ((a->flags & kTypeBits) != (b->flags & kTypeBits))
      return fail(FormatTemp("type difference at index %d", index));
    if (std::fabs(dx) > tolerance || std::fabs(dy) > tolerance)
      return fail(FormatTemp("end difference at index %d (%f,%f)", index, dx, dy));
    if (checkCentres && (a->flags & VT_ARC)) {
      double cx = static_cast<double>(b->aux.x) - a->aux.x;
      double cy = static_cast<double>(b->aux.y) - a->aux.y;
      if (std::fabs(cx) > tolerance || std::fabs(cy) > tolerance)
        return fail(FormatTemp("arc center difference of %f,%f at index %d", cx, cy, index));
    }
  }
  return true;
}

int VECLIST::Checksum() {
  // Summed with 32-bit wrap-around, as the checksum has always been.
  std::uint32_t sum = 0;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    sum += static_cast<std::uint32_t>(TruncatedTerm(v->end.x));
    sum += static_cast<std::uint32_t>(TruncatedTerm(v->end.y));
    sum += static_cast<std::uint32_t>(TruncatedTerm(v->aux.x));
    sum += static_cast<std::uint32_t>(TruncatedTerm(v->aux.y));
    sum += static_cast<std::uint32_t>(TruncatedTerm(v->GetSweep()));
  }
  return static_cast<int>(sum);
}

// ---- Areas ---------------------------------------------------------------------

double VECLIST::CalcRunGapArea(double scale, double xScale) {
  TraceMsg("RUNGAP: CalcArea: scale %f  xscale %f", scale, xScale);
  VECLIST* copy = CopyClosedLoops();
  copy->ReorderLoops(nullptr, 0, nullptr, nullptr);
  copy->ChordCurves(3, 20, 0, 0, false);
  copy->ScaleXY(scale * xScale, scale);

  // Outlines and holes run opposite ways, so their shoelace sums have
  // opposite signs and holes take their area away.
  double total = 0;
  std::vector<DPOINT> polygon;
  auto closePolygon = [&]() {
    if (polygon.size() > 1) {
      double sum = 0;
      for (std::size_t i = 0; i < polygon.size(); ++i) {
        const DPOINT& a = polygon[i];
        const DPOINT& b = polygon[(i + 1) % polygon.size()];
        sum += a.x * b.y - a.y * b.x;
      }
      TraceMsg("RUNGAP: loop area: %f", sum);
      total -= sum / 2;
    }
    polygon.clear();
  };
  bool inLoop = false;
  for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v)) {
    if (v->IsStart()) {
      closePolygon();
      polygon.push_back(DPOINT(v->end));
      inLoop = !v->IsEnd();
      continue;
    }
    if (!inLoop) continue;
    polygon.push_back(DPOINT(v->end));
    if (v->IsEnd()) {
      closePolygon();
      inLoop = false;
    }
  }
  closePolygon();
  Destroy(copy);
  return std::fabs(total);
}

// ---- Smoothness and paths ------------------------------------------------------

double VECLIST::CalcErrorRatio(bool quiet) {
  int count = GetCount();
  if (count == 0) return 0;
  FRECT bounds = GetBounds();
  double h = bounds.Height();
  double result = 0;
  if (h > 0) {
    double factor = 10.0 / h;
    double sum = 0;
    for (VEC* v = GetFirst(); v; v = GetNext(v)) {
      if (!(v->flags & kSegmentBits)) continue;
      VEC* prev = GetPrev(v);
      if (!prev || prev->IsStart()) continue;
      // The joint at this element's end, towards the element after it; the
      // second chord is that element's.
      VEC* next = GetNext(v);
      if (!next || !(next->flags & kSegmentBits)) continue;
      double angle = v->JointAngle(prev, next, 0) * kRadToDeg;
      double measure = prev->end.DistanceTo(v->end) * factor + next->end.DistanceTo(v->end);
      if (measure != 0) sum += std::fabs(angle) / measure;
    }
    result = sum / count;
  }
  if (!quiet && IsDeveloperMode())
    AppMessageBox(FormatTemp("Total error / length ratio = %.2f", result), nullptr, MB_OK);
  return result;
}

double VECLIST::DirtyMetric(bool trace) {
  const double metric = CalcErrorRatio(true);
  if (trace) TraceMsg("Total error / length ratio = %.2f", metric);
  return metric;
}

bool VECLIST::NeedsCleaning(double threshold, double* metric) {
  const double value = DirtyMetric(true);
  if (metric) *metric = value;
  return value > threshold;
}

bool VECLIST::PointAtDistance(double* angle, FPOINT* point, double* distance, double factor) {
  if (!distance) return false;
  double q = *distance;
  double length = GetLength();
  double covered = 0;
  double previousDirection = 0;
  VEC* a = nullptr;  // the previous drawable element
  VEC* beforeLast = nullptr;
  bool first = true;
  for (VEC* b = GetFirst(); b; b = GetNext(b)) {
    if (!b->IsDrawable()) continue;
    if (!a) {
      a = b;
      continue;
    }
    double e = a->end.AngleTo(b->end);
    double segment = a->end.DistanceTo(b->end);
    double k = 0;
    if (!first && factor != 0) {
      double turn = AngleDifference(e, previousDirection);
      k = factor * 0.2 * std::sin(turn) / std::fabs(std::cos(turn));
    }
    first = false;
    double target = q + length * k;
    if (target < covered + segment) {
      if (angle) *angle = e;
      if (point) *point = a->end + FPOLAR(e, target - covered);
      *distance = target;
      return true;
    }
    previousDirection = e;
    covered += segment;
    beforeLast = a;
    a = b;
  }
  if (!a || !beforeLast) return false;
  double e = beforeLast->end.AngleTo(a->end);
  if (angle) *angle = e;
  if (point) *point = a->end + FPOLAR(e, q - covered);
  return true;
}

// ---- Element array bounds and open loops ----------------------------------------

FRECT VECARRAY::GetBounds() const {
  if (elements_.empty()) return FRECT();
  FRECT r = FRECT::Inverted();
  FPOINT prev = elements_.front().end;
  for (const VEC& v : elements_) {
    if (v.IsDrawable()) v.AddToBounds(r, prev);
    prev = v.end;
  }
  return r;
}

int VECARRAY::RemoveOpenLoops() {
  std::vector<VEC> kept;
  kept.reserve(elements_.size());
  int removed = 0;
  std::size_t n = elements_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const VEC& v = elements_[i];
    if (v.IsStart()) {
      std::size_t e = i;
      while (e < n && !elements_[e].IsEnd()) ++e;
      if (e < n && e > i && elements_[e].end != v.end) {
        ++removed;
        i = e;
        continue;
      }
    }
    kept.push_back(v);
  }
  elements_.swap(kept);
  return removed;
}
