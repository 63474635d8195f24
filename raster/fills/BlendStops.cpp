/*
 * Turns a gradient's stops into a table of packed pixels by stepping through HSV.
 * BlendGradientStops gathers the stops from a blend record, and CreateMultipleGradColors passes
 * them to BuildBlendStops for ordering and segment shares, then fills the table segment by
 * segment. Shares are truncated to whole entries, so a final fill covers what they leave over.
 */
#include "raster/fills/BlendStops.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "core/logs/EnterExitTimer.h"
#include "core/logs/Trace.h"

namespace {

float Distance(float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  return std::sqrt(dx * dx + dy * dy);
}

std::uint32_t Entry(COLORREF c) {
  // Swaps red and blue: the COLORREF 0x000000FF (red) becomes 0xFFFF0000.
  return ((c >> 16) & 255u) | (((c >> 8) & 255u) << 8) | ((c & 255u) << 16) | 0xFF000000u;
}

// A channel stepped past 0 or 1 comes back by one.
double Wrap(double v) {
  // Hue relies on this to cross the ends of its range: 1.02 continues as 0.02. Exactly 0 and 1
  // stay as they are.
  if (v < 0) return v + 1;
  if (v > 1) return v - 1;
  return v;
}

}  // namespace

void BuildBlendStops(BlendStopList& list, const FPOINT* points, const CColor6* colours,
                     int stopCount, int tableLength) {
  for (BlendStop& s : list.stops) s = BlendStop();
  stopCount = std::clamp(stopCount, 2, BlendStopList::kSlots);
  list.used = 1;
  list.stops[0].x = points[0].x;
  list.stops[0].y = points[0].y;
  list.stops[0].colour = colours[0];
  for (int i = 2; i < stopCount; ++i) {
    BlendStop& s = list.stops[list.used++];
    s.x = points[i].x;
    s.y = points[i].y;
    s.colour = colours[i];
  }
  // The end is stored at index 1 but must come last: four stops are listed as 0, 2, 3, 1.
  BlendStop& last = list.stops[list.used++];
  last.x = points[1].x;
  last.y = points[1].y;
  last.colour = colours[1];
  const float axis = Distance(points[0].x, points[0].y, points[1].x, points[1].y);
  // A zero axis gives every segment a count of 0 instead of dividing by zero.
  const float perUnit = axis != 0 ? static_cast<float>(tableLength) / axis : 0.0f;
  for (int i = 0; i + 1 < list.used; ++i) {
    BlendStop& s = list.stops[i];
    const BlendStop& next = list.stops[i + 1];
    s.length = Distance(s.x, s.y, next.x, next.y);
    // Truncated: three equal segments of a 100-entry table get 33 each, leaving one entry over.
    s.count = static_cast<int>(perUnit * s.length);
  }
}

int CreateMultipleGradColors(const GradientStops& stops, int tableLength, std::uint32_t* table) {
  CEnterExitTimer timer("CreateMultipleGradColors");
  if (tableLength > kMaxGradientColours - 1) {
    TraceMsg("********** EXCEEDING MAX GRAD COLORS");
    tableLength = kMaxGradientColours;
  }
  if (tableLength <= 0) return 0;
  const std::uint32_t first = Entry(ColorComponentsToCOLORREF(stops.colours[0].value));
  if (stops.points[0].x == stops.points[1].x && stops.points[0].y == stops.points[1].y) {
    // An axis of no length: every position is the start.
    std::fill(table, table + tableLength, first);
    return tableLength;
  }
  BlendStopList list;
  BuildBlendStops(list, stops.points, stops.colours, stops.count, tableLength);
  int next = 0;
  int lastWritten = -1;
  for (int k = 0; k + 1 < list.used; ++k) {
    const int n = list.stops[k].count;
    // Coincident stops have no entries; skipping them also keeps the divisions by n valid.
    if (n <= 0) continue;
    CColor6 a = list.stops[k].colour, b = list.stops[k + 1].colour;
    const bool aWhite = ColorComponentsToCOLORREF(a.value) == 0xFFFFFF;
    const bool bWhite = ColorComponentsToCOLORREF(b.value) == 0xFFFFFF;
    a.ConvertToHSV();
    b.ConvertToHSV();
    float hueA = a.GetComponent(0), hueB = b.GetComponent(0);
    // White or a colour without saturation has no hue of its own, so it borrows its neighbour's
    // and the blend passes through no unrelated hues.
    if (aWhite || a.GetComponent(1) == 0) {
      hueA = hueB;
    } else if (bWhite || b.GetComponent(1) == 0) {
      hueB = hueA;
    }
    double h = hueA / 360.0, s = a.GetComponent(1) / 100.0, v = a.GetComponent(2) / 100.0;
    const double d = (hueB - hueA) / 360.0;
    // The same hue change taken the other way round. From 350 to 10 degrees d is -340/360 and
    // other +20/360; the shorter way takes other, longerHue keeps d.
    const double other = d < 0 ? d + 1 : d - 1;
    double chosen = d;
    if (stops.longerHue ? std::fabs(other) > std::fabs(d) : std::fabs(other) < std::fabs(d))
      chosen = other;
    // Dividing by n stops one step short of the second colour, which opens the next segment: four
    // entries from 0 to 1 hold 0, 0.25, 0.5 and 0.75.
    const double dh = chosen / n;
    const double ds = (b.GetComponent(1) / 100.0 - a.GetComponent(1) / 100.0) / n;
    const double dv = (b.GetComponent(2) / 100.0 - a.GetComponent(2) / 100.0) / n;
    for (int i = next; i < next + n && i < tableLength; ++i) {
      COLORDEF working;
      SetColorValueHSV(working, static_cast<float>(h * 360), static_cast<float>(s * 100),
                       static_cast<float>(v * 100));
      table[i] = Entry(ColorComponentsToCOLORREF(working));
      lastWritten = i;
      h = Wrap(h + dh);
      s = Wrap(s + ds);
      v = Wrap(v + dv);
    }
    next += n;
  }
  // Entries left over repeat the last colour written, or the first stop's colour if no segment
  // wrote one.
  const std::uint32_t tail = lastWritten >= 0 ? table[lastWritten] : first;
  std::fill(table + (lastWritten + 1), table + tableLength, tail);
  return tableLength;
}

GradientStops BlendGradientStops(const CBlender& blend) {
  GradientStops stops;
  stops.count = std::clamp(blend.m_nGradNodeCount, 2, BlendStopList::kSlots);
  for (int i = 0; i < BlendStopList::kSlots; ++i) {
    stops.points[i] = blend.ControlPoints[0][i];
    stops.colours[i] = blend.Colors[i];
  }
  stops.longerHue = blend.FileSettings.GradientRainbow != 0;
  return stops;
}
