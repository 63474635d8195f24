// The colour table of a linear blend.
#include <algorithm>
#include <cmath>

#include "bitmaps/blends/BlendTable.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/ColorDef.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "raster/fills/BlendStops.h"
#include "render/OutputRendering.h"

// Builds gradient colour tables in two ways: a straight channel-by-channel mix of two packed
// colours, and a walk through HSV over the record's stops. BlendColorRange computes a slice of a
// table on its own, while BlendColors fills a whole table segment by segment and BlendColorValues
// packs that result. Neither way applies colour management; MapColors does that afterwards, in
// place, on a packed table. A count of zero or less gives an empty table.
std::vector<DWORD> BlendColorRange(DWORD from, DWORD to, LONG first, LONG last, LONG count) {
  std::vector<DWORD> table;
  if (count <= 0 || first < 0 || last < first || last >= count) return table;
  table.resize(static_cast<std::size_t>(last - first) + 1);
  for (LONG i = first; i <= last; ++i) {
    // The position is taken over the whole table, not the slice, so slices computed apart join
    // without a seam. With count 5, entry 2 gets t = 0.5, and a channel going from 0 to 255
    // becomes 128.
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    DWORD value = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const double a = (from >> shift) & 0xFF;
      const double b = (to >> shift) & 0xFF;
      const auto channel = static_cast<DWORD>(std::lround(a + (b - a) * t));
      value |= (channel & 0xFF) << shift;
    }
    table[static_cast<std::size_t>(i - first)] = value;
  }
  return table;
}

// A step past either end restarts one step inside the opposite end: 0.95 plus 0.1 gives 0.1, and
// 0.05 minus 0.1 gives 0.9.
double WrapAddUnit(double value, double step) {
  value += step;
  if (value < 0) value = 1 + step;
  if (value > 1) value = step;
  return value;
}

std::vector<CColor6> CBlender::BlendColors(int count) const {
  std::vector<CColor6> table;
  if (count <= 0) return table;
  table.resize(static_cast<std::size_t>(count));
  const int nodes = std::clamp(m_nGradNodeCount, 2, kControlPoints);
  BlendStopList list;
  BuildBlendStops(list, ControlPoints[0], Colors, nodes, count);
  const bool rainbow = FileSettings.GradientRainbow != 0;
  int start = 0;
  int filled = 0;
  // A gradient whose stops coincide computes no entry: it shows its first
  // colour everywhere, as the raster engine's table does.
  CColor6 working = list.used > 0 ? list.stops[0].colour : Colors[0];
  // The loop writes HSV numbers straight into working.value, so the colour has to be in that model
  // first.
  working.ConvertToHSV();
  for (int j = 0; j + 1 < list.used; ++j) {
    const int n = list.stops[j].count;
    CColor6 c0 = list.stops[j].colour, c1 = list.stops[j + 1].colour;
    TraceMsg("RGB BlendColors[%d] = %s -> %s", j, DescribeColor(c0).c_str(), DescribeColor(c1).c_str());
    const bool white0 = c0.ToCOLORREF() == 0xFFFFFF;
    const bool white1 = c1.ToCOLORREF() == 0xFFFFFF;
    c0.ConvertToHSV();
    c1.ConvertToHSV();
    TraceMsg("BlendColors[%d] = %s -> %s", j, DescribeColor(c0).c_str(), DescribeColor(c1).c_str());
    float h0 = c0.GetComponent(0), h1 = c1.GetComponent(0);
    // An end without colour takes the other end's hue.
    if (white0 || c0.GetComponent(1) == 0)
      h0 = h1;
    else if (white1 || c1.GetComponent(1) == 0)
      h1 = h0;
    if (n <= 0) continue;
    double h = h0 / 360.0, s = c0.GetComponent(1) / 100.0, v = c0.GetComponent(2) / 100.0;
    const double direct = (h1 - h0) / 360.0;
    const double other = direct >= 0 ? direct - 1 : direct + 1;
    double chosen = direct;
    // Hue is a circle, so there are two ways round. From 350 to 10 degrees, direct is -340 and
    // other is +20: a plain gradient takes the short +20, a rainbow the long -340.
    if (rainbow ? std::fabs(direct) < std::fabs(other) : std::fabs(direct) > std::fabs(other))
      chosen = other;
    // Dividing by n stops a segment one step short of its end colour, which the next segment
    // starts with: four entries from 0 to 100 give 0, 25, 50 and 75.
    const double dh = chosen / n;
    const double ds = (c1.GetComponent(1) / 100.0 - s) / n;
    const double dv = (c1.GetComponent(2) / 100.0 - v) / n;
    for (int k = start; k < start + n && k < count; ++k) {
      SetColorValueHSV(working.value, static_cast<float>(h * 360), static_cast<float>(s * 100),
                       static_cast<float>(v * 100));
      table[static_cast<std::size_t>(k)] = working;
      filled = k + 1;
      h = WrapAddUnit(h, dh);
      s = WrapAddUnit(s, ds);
      v = WrapAddUnit(v, dv);
    }
    start += n;
  }
  // What the shares leave over repeats the last colour computed.
  for (int k = filled; k < count; ++k) table[static_cast<std::size_t>(k)] = working;
  return table;
}

std::vector<DWORD> CBlender::BlendColorValues(int count) const {
  const std::vector<CColor6> colours = BlendColors(count);
  std::vector<DWORD> values(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) values[i] = colours[i].ToRGBValue();
  return values;
}

void CBlender::MapColors(DWORD* table, int count) const {
  if (!table || count <= 0 || !IsColorManaged() || IsPdfDriver()) return;
  CMTranslateColorTable(Owner, table, count, IsDrawingToScreen());
}
