#include "led/live/LEDCellArray.h"

#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/logs/TimedTrace.h"
#include "geometry/PolylineRows.h"
#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/live/GridCells.h"
#include "led/live/LiveLEDPainter.h"
#include "led/live/LiveLEDSettings.h"

namespace {

// The graphic's outline flattened (6 degrees) and mapped to layout units,
// for the inside test of every grid point (VECLIST::IsPointInside on that
// outline, taken row by row: every row of the grid is prepared once).
// Reading it from several tasks at once is safe: the tests only read.
class LayoutOutline {
 public:
  explicit LayoutOutline(CGraphic& graphic) {
    if (!graphic.Vecs) return;
    nodes_ = graphic.Vecs->ToPolyline(6);
    if (!nodes_) return;
    for (void* item = nodes_->GetFirst(); item; item = nodes_->GetNext(item))
      graphic.MapLocalToLayout(static_cast<PLNODE*>(item)->pt);
    tester_ = std::make_unique<CPolylineRows>(nodes_);
  }
  ~LayoutOutline() { LIST::Destroy(nodes_); }
  LayoutOutline(const LayoutOutline&) = delete;
  LayoutOutline& operator=(const LayoutOutline&) = delete;

  bool IsValid() const { return nodes_ && nodes_->GetFirst() && tester_; }
  // The rows at y0, y0 - step, ... (count of them).
  void PrepareRows(float y0, float step, int count) {
    rows_.resize(static_cast<std::size_t>(count));
    tbb::parallel_for(0, count, [&](int r) {
      rows_[static_cast<std::size_t>(r)] = tester_->MakeRow(y0 - static_cast<float>(r) * step);
    });
  }
  bool Contains(int row, float x) const {
    return tester_->IsInside(rows_[static_cast<std::size_t>(row)], x);
  }

 private:
  LIST* nodes_ = nullptr;
  std::unique_ptr<CPolylineRows> tester_;
  std::vector<CPolylineRows::Row> rows_;
};

// The cells of the columns [first, last): column c at x = x0 + c x size.
void BuildColumns(const LayoutOutline& outline, int first, int last, float x0, float y0, int rows,
                  float cellSize, float depth, bool keepOutside, std::vector<LEDCell>& out) {
  for (int c = first; c < last; ++c) {
    const float x = x0 + static_cast<float>(c) * cellSize;
    for (int r = 0; r < rows; ++r) {
      const float y = y0 - static_cast<float>(r) * cellSize;
      const bool inside = outline.Contains(r, x);
      if (!inside && !keepOutside) continue;
      out.emplace_back(x, y, cellSize, depth);
      if (!inside) {
        out.back().colour = 0xFFFFFF;
        out.back().state = kCellOutside;
      }
    }
  }
}

// The number of steps from start by step while the value stays on the near
// side of the limit (below it for up, above it for down): the serial loop's
// count, computed once so that the strips split the same columns.
int CountSteps(float start, float step, float limit, bool up) {
  int n = 0;
  for (float v = start; up ? v < limit : v > limit; v = up ? v + step : v - step) {
    if (++n > 1 << 24) break;  // a step too small for the float range
  }
  return n;
}

}  // namespace

std::vector<LEDCell> LEDCellArray::Build(CGraphic& graphic, float left, float top, float right,
                                         float bottom, float cellSize, float depth, bool parallel,
                                         bool keepOutside) {
  std::vector<LEDCell> out;
  if (!(cellSize > 0)) return out;
  LayoutOutline outline(graphic);
  if (!outline.IsValid()) return out;
  const float x0 = left + cellSize / 2;
  const float y0 = top - cellSize / 2;
  // The serial loop's grid: x steps while x < right, y while y > bottom.
  const int columns = CountSteps(x0, cellSize, right, true);
  const int rows = CountSteps(y0, cellSize, bottom, false);
  outline.PrepareRows(y0, cellSize, rows);
  out.reserve(1000);
  if (!parallel || columns < 4) {
    BuildColumns(outline, 0, columns, x0, y0, rows, cellSize, depth, keepOutside, out);
    return out;
  }
  // Four strips of whole columns, each into its own list, joined in strip
  // order: the same cells in the same order as the serial loop.
  std::array<std::vector<LEDCell>, 4> strips;
  auto strip = [&](int k) {
    BuildColumns(outline, columns * k / 4, columns * (k + 1) / 4, x0, y0, rows, cellSize, depth,
                 keepOutside, strips[k]);
  };
  tbb::parallel_invoke([&] { strip(0); }, [&] { strip(1); }, [&] { strip(2); }, [&] { strip(3); });
  std::size_t total = 0;
  for (const auto& s : strips) total += s.size();
  out.reserve(total);
  for (const auto& s : strips) out.insert(out.end(), s.begin(), s.end());
  return out;
}

void LEDCellArray::CreateCells(CGraphic& graphic, float left, float top, float right, float bottom,
                               float size, float canDepth, bool parallel) {
  CTimedTrace trace("LEDCellArray::CreateCells", "");
  cells = Build(graphic, left, top, right, bottom, size, canDepth, parallel, false);
  cellSize = size;
  depth = canDepth;
  // The serial build (the parallel set-up switched off) ends with the
  // default beep.
  if (!parallel) AppMessageBeep(0);  // MB_OK: the default sound
}

void LEDCellArray::CreateGridCells(GridCells& out, CGraphic& graphic, float left, float top,
                                   float right, float bottom, float size, bool parallel) {
  out.cells = Build(graphic, left, top, right, bottom, size, 0, parallel, true);
  out.cellSize = size;
  out.normalised = false;
}

void LEDCellArray::ResetIntensity(double base, double whitePoint) {
  resetIntensity = base;
  const double ambient = whitePoint > 0 ? base / whitePoint : 0;
  for (LEDCell& c : cells) {
    c.ambient = ambient;
    c.colour = 0;
    c.hits = 0;
    c.intensity = base;
  }
}

void LEDCellArray::ResetForLight(double base, double whitePoint, float canDepth) {
  ResetIntensity(base, whitePoint);
  SetDepth(canDepth);
}

void LEDCellArray::SetDepth(float canDepth) {
  depth = canDepth;
  for (LEDCell& c : cells) c.face.z = canDepth;
}

float LEDCellArray::ApplyPhotonsMT(const LEDCellArray& light, const LiveLEDSettings& settings) {
  CTimedTrace trace("LEDCellArray::ApplyPhotonsMT", "");
  if (light.cells.size() != cells.size() || cells.empty()) return 0;
  const double w = settings.LEDWhitePoint > 0 ? settings.LEDWhitePoint : 1600.0;
  const int count = static_cast<int>(cells.size());
  const int s = count / 8;
  // Eight ranges as the workers had them: k x s .. k x s + s - 1, the
  // last to the end; each keeps its own largest value.
  std::array<double, 8> largest{};
  tbb::parallel_for(0, 8, [&](int k) {
    const int first = k * s;
    const int last = k == 7 ? count : first + s;
    double best = 0;
    for (int i = first; i < last; ++i) {
      LEDCell& g = cells[static_cast<std::size_t>(i)];
      const LEDCell& p = light.cells[static_cast<std::size_t>(i)];
      g.intensity += (w - g.intensity) / w * p.intensity;
      g.hits += p.hits;
      best = std::max(best, g.intensity);
    }
    largest[static_cast<std::size_t>(k)] = best;
  });
  double best = 0;
  for (double v : largest) best = std::max(best, v);
  return static_cast<float>(best);
}

void LEDCellArray::NormaliseHitCounts() {
  std::int32_t most = 0;
  for (const LEDCell& c : cells) most = std::max(most, c.hits);
  for (LEDCell& c : cells)
    c.hitLevel =
        most > 0
            ? static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(c.hits) / most * 255))
            : 0;
}

void LEDCellArray::SetColors(DWORD faceColour, DWORD ledColour, double whitePoint,
                             LiveLEDSettings& settings) {
  CTimedTrace trace("LEDCellArray::SetColors", "");
  if (cells.empty()) return;
  NormaliseHitCounts();
  const DWORD base = (faceColour & 0xFFFFFF) == 0xFFFFFF ? ledColour : faceColour;
  const int red = static_cast<int>(base & 0xFF);
  const int green = static_cast<int>((base >> 8) & 0xFF);
  const int blue = static_cast<int>((base >> 16) & 0xFF);
  int smallest = 255, largestLevel = 0;
  for (LEDCell& c : cells) {
    double b = whitePoint > 0 ? c.intensity / whitePoint : 0;
    if (settings.LEDSideReflections && c.hits > 0)
      b += b * ((255.0 - c.hitLevel) / 255.0 * settings.LEDSideLighting);
    double scaled = b * 255;
    if (!(scaled > 0)) scaled = 0;  // also a NaN
    const int level = scaled >= 255 ? 255 : static_cast<int>(scaled);
    c.colour = static_cast<DWORD>(level * red / 255) |
               static_cast<DWORD>(level * green / 255) << 8 |
               static_cast<DWORD>(level * blue / 255) << 16;
    smallest = std::min(smallest, level);
    largestLevel = std::max(largestLevel, level);
  }
  settings.LEDVariation = static_cast<float>(largestLevel / 255.0 - smallest / 255.0);
}

int LEDCellArray::FindCell(float x, float y) const {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const LEDCell& c = cells[i];
    if (x > c.x - c.half && x < c.x + c.half && y > c.y - c.half && y < c.y + c.half)
      return static_cast<int>(i);
  }
  return -1;
}

void LEDCellArray::DrawCells(HDC dc, const CRealWnd& window) const {
  DrawCellsOnDC(dc, window, cells);
}
