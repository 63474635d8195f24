/*
 * Covers the inside of an outline with vertical pen strokes. PenFill turns the outline into lines
 * and arcs, boxes the segments and sweeps a vertical probe across the bounds. The crossings end up
 * in one flat list in which positions 0 and 1, 2 and 3 and so on are the two ends of a stroke.
 * AppendStrokes takes pairs from it, asking FindNextStrokePoint where to go from the end of the
 * last stroke, and marks them used in place, since removing them would move the points after them.
 */
#include "effects/penfill/PenFill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"

namespace {

// A whole number that a float holds exactly, so that Used can compare with ==.
constexpr float kUsed = -10000000.0f;
constexpr double kSameLine = 0.00001;
constexpr double kFar = 10000000.0;
constexpr std::uint64_t kInsetOptions = 512;
// The crossings are taken within this much of the scan line, so that float
// rounding of a crossing's x never loses it.
constexpr double kScanMargin = 1e-5;

bool Used(const FPOINT& p) { return p.x == kUsed && p.y == kUsed; }

// Four buffers per thread take turns, so one trace call can show up to four results; a fifth call
// overwrites the first text.
const char* Format(double v) {
  static thread_local char text[4][32];
  static thread_local int next = 0;
  char* out = text[next++ & 3];
  std::snprintf(out, 32, "%.4f", v);
  return out;
}

// Every scan line's points in order of the lines, with the lines that
// cross the outline only once left out.
ScanPoints CollectScanPoints(const std::vector<SAVB>& boxes, const FRECT& bounds, double g) {
  ScanPoints all;
  // The first line lies half a spacing inside the left edge: with left 0, right 10 and g 4 the
  // lines are at 2, 6 and 10.
  for (double x = bounds.left + g / 2; x <= bounds.right; x += g) {
    ProgramProgress().AnimateBusy();
    ScanPoints line = CalcPT_CreateFromIntersections(boxes, bounds.bottom, bounds.top, x);
    // Pairing by position needs the crossings in order of y: four of them at 1, 3, 5 and 8 give
    // the strokes 1 to 3 and 5 to 8.
    std::stable_sort(line.begin(), line.end(),
                     [](const FPOINT& a, const FPOINT& b) { return a.y < b.y; });
    all.insert(all.end(), line.begin(), line.end());
  }
  ScanPoints kept;
  kept.reserve(all.size());
  std::size_t i = 0;
  while (i < all.size()) {
    std::size_t j = i + 1;
    while (j < all.size() && std::fabs(all[j].x - all[j - 1].x) <= kSameLine) ++j;
    // A lone crossing, as where the line just touches a corner, would shift the pairing of the
    // points after it by one.
    if (j - i == 1) {
      TraceMsg("Deleting single pt at x=%s", Format(all[i].x));
    } else {
      kept.insert(kept.end(), all.begin() + static_cast<long>(i),
                  all.begin() + static_cast<long>(j));
    }
    i = j;
  }
  return kept;
}

void AppendStrokes(ScanPoints& points, double g, VECLIST& output) {
  FPOINT c = points.empty() ? FPOINT(0, 0) : points.front();
  for (;;) {
    const int r = FindNextStrokePoint(points, c, g);
    if (r < 0) return;
    int at = r;
    // Points pair up by position; the pair is turned round so that the
    // point found comes first.
    if (at % 2 == 1) {
      // An index of 3 swaps points 2 and 3 and goes on from 2, so the pair keeps its place in the
      // list.
      std::swap(points[static_cast<std::size_t>(at - 1)], points[static_cast<std::size_t>(at)]);
      --at;
    }
    if (static_cast<std::size_t>(at + 1) >= points.size()) return;
    FPOINT& rp = points[static_cast<std::size_t>(at)];
    FPOINT& sp = points[static_cast<std::size_t>(at + 1)];
    if (std::fabs(rp.y - sp.y) <= g / 2) {
      TraceMsg("skipping this line... st-y=%s", Format(rp.y));
    } else {
      const float pull = static_cast<float>(g / 2);
      FPOINT a = rp, b = sp;
      if (a.y > b.y) {
        a.y -= pull;
        b.y += pull;
      } else {
        a.y += pull;
        b.y -= pull;
      }
      output.AddVec(VEC(VT_START | VT_SHARP_TURN, a.x, a.y));
      output.AddVec(VEC(VT_LINE | VT_END, b.x, b.y));
      c = sp;
    }
    rp = FPOINT(kUsed, kUsed);
    sp = FPOINT(kUsed, kUsed);
  }
}

}  // namespace

// A pen of 2 with 25 percent overlap gives 2 - 0.5 = 1.5; 100 percent gives 0, which PenFill
// refuses.
double PenFillSpacing(double penWidth, double overlapPercent) {
  return penWidth - penWidth * overlapPercent / 100;
}

std::vector<SAVB> MakeSegmentBoxes(VECLIST& outline) {
  std::vector<SAVB> boxes;
  VEC* previous = nullptr;
  for (VEC* v = outline.GetFirst(); v; v = outline.GetNext(v)) {
    if (previous && (v->flags & (VT_LINE | VT_ARC)) && !v->IsStart()) {
      SAVB box;
      box.segment.SetFromVecs(previous, *v);
      box.segment.GetBounds(box.bounds);
      boxes.push_back(box);
    }
    previous = v;
  }
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const SAVB& a, const SAVB& b) { return a.bounds.left < b.bounds.left; });
  return boxes;
}

ScanPoints CalcPT_CreateFromIntersections(const std::vector<SAVB>& boxes, double y1, double y2,
                                          double x) {
  TraceMsg("CalcPT_CreateFromIntersections(%s, %s, %s)", Format(y1), Format(y2), Format(x));
  SAVEC probe;
  LINESEG line;
  line.InitPoints(FPOINT(static_cast<float>(x), static_cast<float>(y1)),
                  FPOINT(static_cast<float>(x), static_cast<float>(y2)));
  probe.SetLine(line);
  ScanPoints points;
  for (const SAVB& box : boxes) {
    if (box.bounds.left > x + kScanMargin) break;  // sorted by the left edge
    if (box.bounds.right < x - kScanMargin) continue;
    FPOINT found[2];
    const int count = probe.IntersectPoints(found, box.segment, kScanMargin);
    if (count == 2)
      TraceMsg("two intersections %s + %s", found[0].FormatShort(), found[1].FormatShort());
    // Neighbouring segments share an end point, and a line through it can meet both; counting it
    // twice would upset the pairing.
    for (int i = 0; i < count; ++i)
      if (std::find(points.begin(), points.end(), found[i]) == points.end())
        points.push_back(found[i]);
  }
  return points;
}

int FindNextStrokePoint(const ScanPoints& points, const FPOINT& c, double spacing) {
  auto search = [&](auto accept) {
    int choice = -1;
    double choiceX = kFar, best = kFar;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const FPOINT& p = points[i];
      if (Used(p) || !accept(p)) continue;
      const double d = p.DistanceTo(c);
      if (p.x <= choiceX && d < best) {
        choice = static_cast<int>(i);
        choiceX = p.x;
        best = d;
      }
    }
    return choice;
  };
  const auto onLine = [](double x0) {
    return [x0](const FPOINT& p) { return std::fabs(p.x - x0) <= kSameLine; };
  };
  int found = search(onLine(c.x));
  if (found < 0) found = search(onLine(c.x + spacing));
  // This search catches a next line whose x differs from c.x + spacing by rounding, and one that
  // lies beyond scan lines without points.
  if (found < 0)
    found = search([&](const FPOINT& p) { return p.x > c.x || std::fabs(p.x - c.x) <= kSameLine; });
  return found;
}

int PenFill(HWND /*window*/, VECLIST& outline, double penWidth, double overlapPercent,
            bool insetFirst, VECLIST& output) {
  const double g = PenFillSpacing(penWidth, overlapPercent);
  // Written as a negation so that a spacing that is not a number is refused too.
  if (!(g > 0)) return 0;
  CBusyScope busy;
  std::unique_ptr<VECLIST> work(outline.BeziersToArcs(false, false, 0));
  if (!work) return 1;
  if (insetFirst) {
    std::unique_ptr<VECLIST> inset(
        work->OutlineVectors(-penWidth / 2, kInsetOptions, nullptr, 0, nullptr, 0, 0, nullptr, 0));
    if (inset) {
      outline.CopyFrom(inset.get());
      work->CopyFrom(inset.get());
    }
  }
  const std::vector<SAVB> boxes = MakeSegmentBoxes(*work);
  // One unit more above and below takes the probe past the outline, so that crossings at its
  // highest and lowest points do not fall on the probe's ends.
  FRECT bounds = work->GetBounds();
  bounds.top += 1;
  bounds.bottom -= 1;
  TraceMsg("Done");
  TraceMsg("rBounds %s %s", FPOINT(bounds.left, bounds.bottom).FormatShort(),
           FPOINT(bounds.right, bounds.top).FormatShort());
  // Boxes and points come from work and are complete before output is touched, which is why output
  // may be the outline.
  ScanPoints points = CollectScanPoints(boxes, bounds, g);
  AppendStrokes(points, g, output);
  return 1;
}
