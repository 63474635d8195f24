#include "geometry/weld/WeldResultCheck.h"

#include <algorithm>
#include <cmath>

#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldScale.h"

void CWeldResultCheck::TakeInput(const CLinesList& lines) {
  input_.resize(static_cast<std::size_t>(lines.GetCount()));
  for (int i = 0; i < lines.GetCount(); ++i) {
    const CLineRec& l = lines.Line(i);
    input_[static_cast<std::size_t>(i)] = {l.x1, l.y1, l.x2, l.y2};
  }
  haveInput_ = true;
}

void CWeldResultCheck::ClearRecord() {
  record_.clear();
  recordParts_.clear();
  recordWhole_ = true;
}

void CWeldResultCheck::AddToRecord(const CLinesList& lines, float factor) {
  if (recordParts_.empty() || recordParts_.back().factor != factor)
    recordParts_.push_back({record_.size(), factor});
  for (int i = 0; i < lines.GetCount(); ++i) {
    const CLineRec& l = lines.Line(i);
    record_.push_back({l.x1, l.y1, l.x2, l.y2});
  }
}

bool CWeldResultCheck::TakeRecordedInput(float factor) {
  haveInput_ = false;
  if (!recordWhole_) return false;
  if (recordParts_.size() <= 1 && (recordParts_.empty() || recordParts_[0].factor == factor)) {
    // The usual case: every segment at the factor of the whole.
    input_.swap(record_);
    record_.clear();
    haveInput_ = true;
    return true;
  }
  input_.clear();
  input_.reserve(record_.size());
  for (std::size_t p = 0; p < recordParts_.size(); ++p) {
    const std::size_t to = p + 1 < recordParts_.size() ? recordParts_[p + 1].first : record_.size();
    const double ratio = static_cast<double>(factor) / recordParts_[p].factor;
    // Truncated towards zero, as the scale converts coordinates.
    auto convert = [&](std::int32_t v, std::int32_t& out) {
      const double scaled = std::trunc(static_cast<double>(v) * ratio);
      if (!(std::fabs(scaled) <= CWeldScale::kLimit)) return false;
      out = static_cast<std::int32_t>(scaled);
      return true;
    };
    for (std::size_t i = recordParts_[p].first; i < to; ++i) {
      const Line4& l = record_[i];
      Line4 c{};
      if (!convert(l.x1, c.x1) || !convert(l.y1, c.y1) || !convert(l.x2, c.x2) ||
          !convert(l.y2, c.y2)) {
        return false;
      }
      input_.push_back(c);
    }
  }
  haveInput_ = true;
  return true;
}

bool CWeldResultCheck::CoversInput() {
  std::int64_t yMin = 0, yMax = 0;
  bool any = false;
  double perimeter = 0;
  auto extend = [&](std::int32_t a, std::int32_t b) {
    if (!any) yMin = yMax = a;
    any = true;
    yMin = std::min<std::int64_t>({yMin, a, b});
    yMax = std::max<std::int64_t>({yMax, a, b});
  };
  for (const Line4& l : input_) {
    extend(l.y1, l.y2);
    // The length, within 12 % above.
    const double dx = std::fabs(static_cast<double>(l.x2) - l.x1);
    const double dy = std::fabs(static_cast<double>(l.y2) - l.y1);
    perimeter += std::max(dx, dy) + 0.5 * std::min(dx, dy);
  }
  for (const Segment& s : segments_) extend(s.y1, s.y2);
  if (!any || yMax - yMin < 2) return true;
  const std::size_t total = input_.size() + segments_.size();
  const int count = static_cast<int>(std::min<std::int64_t>(
      std::clamp(std::sqrt(static_cast<double>(total)) / 4, 64.0, 128.0), yMax - yMin));
  const double height = static_cast<double>(yMax - yMin) / count;
  const double perScan = 1.0 / height;
  // Scan line k, in doubled coordinates: odd, so that it meets no end.
  std::vector<std::int64_t>& scan = scan_;
  scan.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    scan[static_cast<std::size_t>(k)] =
        2 * (yMin + static_cast<std::int64_t>((k + 0.5) * height)) + 1;
  }
  // The scan lines each line meets, from lo to hi (doubled coordinates):
  // the first at or above lo is found from its place in the even spacing,
  // put right by a step at most. Only the lines that meet one are kept.
  std::vector<Span>& spans = spans_;
  spans.clear();
  spans.reserve(total);
  std::vector<std::int32_t>& start = scanStart_;
  start.assign(static_cast<std::size_t>(count) + 1, 0);
  const std::int64_t* const scanAt = scan.data();
  const std::size_t scans = scan.size();
  // Inlined: it runs for every line, and most lines are short and meet
  // none.
  auto span = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                  bool fromInput) __attribute__((always_inline)) {
    const std::int64_t lo = 2 * std::min(y1, y2), hi = 2 * std::max(y1, y2);
    const double at = (static_cast<double>(lo) * 0.5 - static_cast<double>(yMin)) * perScan - 1.0;
    std::size_t k0 = at <= 0 ? 0 : std::min(static_cast<std::size_t>(at), scans - 1);
    while (k0 < scans && scanAt[k0] < lo) ++k0;
    while (k0 > 0 && scanAt[k0 - 1] >= lo) --k0;
    if (k0 >= scans || scanAt[k0] >= hi) return;
    std::size_t k1 = k0;
    while (k1 < scans && scanAt[k1] < hi) ++start[++k1];
    spans.push_back(
        {x1, y1, x2, y2, static_cast<std::int32_t>(k0), static_cast<std::int32_t>(k1), fromInput});
  };
  for (const Line4& l : input_) span(l.x1, l.y1, l.x2, l.y2, true);
  for (const Segment& s : segments_) span(s.x1, s.y1, s.x2, s.y2, false);
  for (std::size_t k = 0; k + 1 < start.size(); ++k) start[k + 1] += start[k];
  std::vector<Meet>& meets = meets_;
  meets.resize(static_cast<std::size_t>(start.back()));
  std::vector<std::int32_t>& fill = scanFill_;
  fill.assign(start.begin(), start.end() - 1);
  for (const Span& sp : spans) {
    const std::int8_t change = sp.y2 > sp.y1 ? -1 : 1;
    const double dx = static_cast<double>(sp.x2 - sp.x1);
    const double perY = 1.0 / static_cast<double>(2 * (sp.y2 - sp.y1));
    for (std::int32_t k = sp.k0; k < sp.k1; ++k) {
      const double t = static_cast<double>(scanAt[k] - 2 * sp.y1) * perY;
      Meet& m = meets[static_cast<std::size_t>(fill[static_cast<std::size_t>(k)]++)];
      m.x = 2 * (static_cast<double>(sp.x1) + t * dx);
      m.input = sp.fromInput ? change : 0;
      m.result = sp.fromInput ? 0 : change;
    }
  }
  // Along each scan line: where the input winds below 0 the result must
  // wind -1, and 0 elsewhere.
  double differs = 0, inside = 0, overlaps = 0;
  std::int32_t from = 0;
  for (int k = 0; k < count; ++k) {
    const std::int32_t to = start[static_cast<std::size_t>(k) + 1];
    std::sort(meets.begin() + from, meets.begin() + to,
              [](const Meet& a, const Meet& b) { return a.x < b.x; });
    int windIn = 0, windOut = 0;
    for (std::int32_t i = from; i < to; ++i) {
      const Meet& m = meets[static_cast<std::size_t>(i)];
      windIn += m.input;
      windOut += m.result;
      if (i + 1 == to) break;
      const double length = meets[static_cast<std::size_t>(i) + 1].x - m.x;
      const bool union_ = windIn < 0;
      if (union_) inside += length;
      if (union_ ? windOut != -1 : windOut != 0) differs += length;
      if (windOut != 0 && windOut != -1) overlaps += length;
    }
    from = to;
  }
  // Lengths were doubled.
  differs *= height / 2;
  inside *= height / 2;
  overlaps *= height / 2;
  // The coincident moves shift lines by at most 163 units, and only lines
  // lying along others are moved: a move of every line would account for
  // this much.
  const double allowed = 1e-3 * inside + 163.0 * perimeter;
  // Loops of a sound result never overlap, whatever the moves did.
  return differs <= allowed && overlaps <= 1e-4 * inside;
}

CWeldResultCheck::Fault CWeldResultCheck::Check(CLinesList& lines) {
  const Fault f = Gather(lines);
  if (f != kSound) return f;
  return haveInput_ && !CoversInput() ? kUncovered : kSound;
}

CWeldResultCheck::Fault CWeldResultCheck::Gather(CLinesList& lines) {
  segments_.clear();
  loopFirst_.clear();
  // The weld leaves its loops one after another in the array, each line
  // linked to the next; other lists are walked.
  const int n = lines.GetCount();
  bool inOrder = n > 0 && (lines.Line(0).flags & LR_LOOPSTART);
  for (int i = 0; inOrder && i + 1 < n; ++i) inOrder = lines.Line(i).next == i + 1;
  if (inOrder) {
    order_.resize(static_cast<std::size_t>(n));
    starts_.clear();
    for (int i = 0; i < n; ++i) {
      order_[static_cast<std::size_t>(i)] = i;
      if (lines.Line(i).flags & LR_LOOPSTART) starts_.push_back(i);
    }
  } else if (n > 0) {
    lines.WalkOrder(order_, starts_);
  }
  if (lines.IsEmpty() || order_.empty()) return kSound;
  if (starts_.empty() || starts_[0] != 0) return kOpenLoop;
  segments_.reserve(order_.size());
  std::int32_t x0 = 0, y0 = 0;  // the point written last
  for (std::size_t k = 0; k < starts_.size(); ++k) {
    const std::int32_t from = starts_[k];
    const std::int32_t to =
        k + 1 < starts_.size() ? starts_[k + 1] : static_cast<std::int32_t>(order_.size());
    const std::int32_t base = static_cast<std::int32_t>(segments_.size());
    loopFirst_.push_back(base);
    for (std::int32_t p = from; p < to; ++p) {
      // As the loop is written: from the loop start's start through every
      // line's end (a line's start may lie a few units off the end before
      // it, where the coincident adjustment moved one of them).
      const CLineRec& l = lines.Line(order_[static_cast<std::size_t>(p)]);
      if (p == from) {
        x0 = l.x1;
        y0 = l.y1;
      }
      const std::int32_t fromX = x0, fromY = y0;
      x0 = l.x2;
      y0 = l.y2;
      if (fromX == l.x2 && fromY == l.y2) continue;
      const std::int32_t at = static_cast<std::int32_t>(segments_.size());
      segments_.push_back(
          {fromX, fromY, l.x2, l.y2, static_cast<std::int32_t>(k), at - 1, at + 1, 0, 0, 0, 0});
    }
    if (static_cast<std::int32_t>(segments_.size()) == base) {
      loopFirst_.pop_back();
      continue;
    }
    Segment& first = segments_[static_cast<std::size_t>(base)];
    Segment& last = segments_.back();
    if (last.x2 != first.x1 || last.y2 != first.y1) return kOpenLoop;
    first.prev = static_cast<std::int32_t>(segments_.size()) - 1;
    last.next = base;
  }
  loopFirst_.push_back(static_cast<std::int32_t>(segments_.size()));
  return kSound;
}
