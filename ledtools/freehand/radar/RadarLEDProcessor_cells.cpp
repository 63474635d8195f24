// The radar LED placement's cell passes: centre cells across narrow
// strokes, the inline band and the coverage rule that drops module discs
// onto the letter's cells.
#include <algorithm>
#include <cmath>

#include "core/BottomProgress.h"
#include "core/GeomConstants.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "ledtools/freehand/RadarLEDProcessor.h"

namespace {

// Thirty degrees in radians, the tolerance of both angle tests in FindOpposingEdges.
constexpr double kThirtyDegrees = 0.5235987756666667;

double SquaredDistance(const RadarCell& a, const RadarCell& b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  return dx * dx + dy * dy;
}

}  // namespace

// Looks for each edge cell's partner across the stroke and marks the cell midway between the two
// as a centre cell. The work grows with the square of the number of edge cells.
void CRadarLEDProcessor::FindOpposingEdges(float range) {
  std::vector<RadarCell>& cells = m_Grid.cells;
  const double limit = static_cast<double>(range) * range;
  // Gathered before any cell is marked, since marking a middle cell clears its edge bits; such a
  // cell still counts as an edge for the rest of the pass. Index 0 is left out because 0 means "no
  // cell" below.
  std::vector<std::size_t> edges;
  for (std::size_t i = 1; i < cells.size(); ++i)
    if (cells[i].IsEdge()) edges.push_back(i);
  for (const std::size_t a : edges) {
    RadarCell& cellA = cells[a];
    double nearest = kCellNoDistance;
    std::size_t winner = 0;
    double winnerDeviation = 0;
    for (const std::size_t b : edges) {
      if (b == a) continue;
      const RadarCell& cellB = cells[b];
      const double d = SquaredDistance(cellA, cellB);
      // Only a cell nearer than every one before it is looked at.
      if (!(d < nearest)) continue;
      nearest = d;
      if (!(d < limit)) continue;
      // The partner must lie within 30 degrees of the way cellA faces and must itself face back
      // within 30 degrees. With cellA facing 0 degrees and cellB at a bearing of 20 and facing
      // 170, the differences are 20 and 10, so cellB passes.
      const double bearing = FPOINT(cellA.x, cellA.y).AngleTo(FPOINT(cellB.x, cellB.y));
      const double deviation = std::fabs(AngleDifference(bearing, cellA.direction));
      if (!(deviation < kThirtyDegrees)) continue;
      const double facing =
          std::fabs(AngleDifference(AddAngles(cellA.direction, kPi), cellB.direction));
      if (!(facing < kThirtyDegrees)) continue;
      if (winner == 0 || deviation < winnerDeviation) {
        winner = b;
        winnerDeviation = deviation;
      }
    }
    if (winner == 0) continue;
    cellA.edgeDistance = static_cast<float>(std::sqrt(nearest));
    const float mx = (cellA.px + cells[winner].px) / 2, my = (cellA.py + cells[winner].py) / 2;
    const int centre = m_Grid.FindNearestCell(mx, my);
    if (centre == 0) continue;
    RadarCell& middle = cells[static_cast<std::size_t>(centre)];
    middle.flags = (middle.flags & ~kCellEdgeBits) | kCellCentre | kCellInline;
    middle.px = mx;
    middle.py = my;
    // On the editor the stroke's middle shows as a square.
    if (m_pEditor)
      m_pEditor->PaintSquare(FPOINT(m_Grid.bounds.left + mx, m_Grid.bounds.bottom + my), 6,
                             kRadarMarkColour);
  }
}

void CRadarLEDProcessor::FindInline(float clearance) {
  std::vector<RadarCell>& cells = m_Grid.cells;
  const double c = static_cast<double>(clearance) * clearance;
  // The edge cells as they stand before this pass marks any cell.
  std::vector<FPOINT> edges;
  for (std::size_t i = 1; i < cells.size(); ++i)
    if (cells[i].IsEdge()) edges.emplace_back(cells[i].x, cells[i].y);
  CBottomProgress progress("Find inline", static_cast<int>(cells.size()));
  for (std::size_t i = 1; i < cells.size(); ++i) {
    if ((i & 1023) == 0) progress.SetPos(static_cast<int>(i));
    RadarCell& p = cells[i];
    double g = kCellNoDistance;
    for (const FPOINT& q : edges) {
      const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
      g = std::min(g, std::fabs(dx * dx + dy * dy - c));
    }
    if (std::fabs(g - c) < 0.25 * c) {
      p.flags |= kCellInline;
      p.px = p.x;
      p.py = p.y;
    }
  }
}

// True means only that there is a grid: the column and row may lie off the letter, so PlaceAtPoint
// still has to ask GetCell. On false neither output is written.
bool CRadarLEDProcessor::CellAtPoint(const FPOINT& point, int* column, int* row) const {
  if (m_Grid.pixelsPerUnit <= 0 || m_Grid.Empty()) return false;
  *column = static_cast<int>(m_Grid.pixelsPerUnit * (point.x - m_Grid.bounds.left));
  *row = static_cast<int>(m_Grid.pixelsPerUnit * (point.y - m_Grid.bounds.bottom));
  return true;
}

// The coverage allowed under a new disc falls in a straight line from 1 at its centre to the floor
// at its radius: with a floor of 0.7, a cell half way out may have 1 - 0.3 * 0.5 = 0.85. As the
// limit at the centre is 1, both callers test the centre cell's own coverage first.
bool CRadarLEDProcessor::CanPlaceAt(const RadarCell& cell, float radius, float floor) const {
  if (radius <= 0) return false;
  // Cut to a whole number of cells. A radius smaller than one cell gives k = 0, so no cell is
  // looked at and the answer is true.
  const int k = static_cast<int>(m_Grid.pixelsPerUnit * radius);
  for (int row = cell.row - k; row < cell.row + k; ++row) {
    for (int column = cell.column - k; column < cell.column + k; ++column) {
      RadarCell other;
      if (!m_Grid.GetCell(column, row, &other)) continue;
      const double t = std::clamp(std::sqrt(SquaredDistance(cell, other)) / radius, 0.0, 1.0);
      const double limit = 1.0 - (1.0 - floor) * t;
      if (other.coverage > limit) return false;
    }
  }
  return true;
}

// The uncovered share of a cell is multiplied by its distance over the radius: coverage 0 half way
// out becomes 0.5, and a second such disc makes it 0.75. A zero radius changes no cell, so the
// division is not reached.
void CRadarLEDProcessor::ApplyCoverage(const FPOINT& point, float radius) {
  const float limit = radius * radius;
  for (std::size_t i = 1; i < m_Grid.cells.size(); ++i) {
    RadarCell& cell = m_Grid.cells[i];
    const float dx = cell.x - point.x, dy = cell.y - point.y;
    const float d = dx * dx + dy * dy;
    if (!(d < limit)) continue;
    cell.coverage = 1.0f - (1.0f - cell.coverage) * (std::sqrt(d) / radius);
    // On the editor the cell shows its new grey at once.
    if (m_pEditor && m_pEditor->GetDeviceContext())
      m_Grid.DrawCell(*m_pEditor, cell, false, nullptr, 1);
  }
}

// A nonzero mask first clears the whole grid's coverage and then lets only cells with one of its
// bits take a disc; a zero mask carries on from the present coverage and tries every cell.
int CRadarLEDProcessor::FillByCoverage(float radius, DWORD mask, bool repeat) {
  std::vector<RadarCell>& cells = m_Grid.cells;
  if (mask != 0) {
    for (RadarCell& cell : cells) cell.coverage = 0;
    // The cleared cells are shown before the discs go down.
    if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
  }
  if (radius <= 0 || m_Grid.Empty()) return 0;
  // However the passes go, no more discs than the letter's area holds of
  // the smaller of the module's body and the disc.
  const double cellArea = 1.0 / (static_cast<double>(m_Grid.pixelsPerUnit) * m_Grid.pixelsPerUnit);
  // Entry 0 is not counted. With 2 pixels per unit, 401 cells, a 10 by 2 module and a radius of 3,
  // the letter has 400 * 0.25 = 100, the module 20, and the cap is 5 + 1 = 6 discs.
  const double letterArea = cellArea * static_cast<double>(cells.size() - 1);
  double moduleArea = kPi * radius * radius;
  if (m_Module.Length > 0 && m_Module.Width > 0)
    moduleArea = std::min(moduleArea, static_cast<double>(m_Module.Length) * m_Module.Width);
  const int most = static_cast<int>(std::ceil(letterArea / moduleArea)) + 1;
  int placed = 0;
  for (;;) {
    int pass = 0;
    for (std::size_t i = 1; i < cells.size() && placed < most; ++i) {
      const RadarCell& cell = cells[i];
      if (mask != 0 && (cell.flags & mask) == 0) continue;
      if (cell.coverage > 0.95f || !CanPlaceAt(cell, radius, 0.97f)) continue;
      ApplyCoverage(FPOINT(cell.x, cell.y), radius);
      ++pass;
      ++placed;
    }
    // A pass that places nothing ends the fill.
    if (!repeat || pass == 0 || placed >= most) break;
  }
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
  return placed;
}

bool CRadarLEDProcessor::PlaceAtPoint(const FPOINT& point, float radius) {
  int column = 0, row = 0;
  RadarCell cell;
  if (!CellAtPoint(point, &column, &row) || !m_Grid.GetCell(column, row, &cell)) return false;
  // Stricter than the fill, which accepts 0.95 and 0.97, and limited to inline cells.
  if ((cell.flags & kCellInline) == 0 || cell.coverage > 0.7f || !CanPlaceAt(cell, radius, 0.7f))
    return false;
  // The disc is centred on the cell's own point, not on the point passed in.
  ApplyCoverage(FPOINT(cell.x, cell.y), radius);
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
  return true;
}
