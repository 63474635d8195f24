/*
 * Cuts a letter's outline into segments at the slices and works out the area and module density of
 * each. BuildSegments fills m_Segments with one outline a loop and puts blank entries at the same
 * index of m_Checksums and m_Areas. SegmentArea fills those entries when an area is first asked
 * for, and CountDensities divides the modules found inside each segment by that area. After a
 * rebuild m_Densities describes the old segments until CountDensities runs.
 */
#include "led/density/DensityDisplay.h"

#include <cmath>

#include "core/logs/ActivityLog.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRuns.h"

namespace {

// The weld that separates the outline along a slice: loops of the wrong
// direction are dropped, the list is welded in one piece.
constexpr DWORD kSliceWeldFlags = 0x10001;

void LogEntry(const char* name, int line) {
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) log.AddEntry(4, name, line, "");
}

FPOINT Moved(const FPOINT& p, double angle, double distance) {
  return FPOINT(static_cast<float>(p.x + std::cos(angle) * distance),
                static_cast<float>(p.y + std::sin(angle) * distance));
}

}  // namespace

// A slice from (0, 0) to (10, 0) with gap 0.3 and overhang 1 has its ends moved to (-1, 0) and
// (11, 0); the loop then runs through (-1, -0.3), (11, -0.3) and (11, 0) back to (-1, 0).
std::unique_ptr<VECLIST> MakeSliceStrip(const FPOINT& from, const FPOINT& to, double gap,
                                        double overhang) {
  const double theta = from.AngleTo(to);
  const FPOINT a = Moved(from, theta, -overhang);
  const FPOINT b = Moved(to, theta, overhang);
  const double length = a.DistanceTo(b);
  const double phi = AddAngles(theta, kHalfPi);
  const FPOINT p1 = Moved(a, phi, -gap);
  const FPOINT p2 = Moved(p1, theta, length);
  const FPOINT p3 = Moved(p2, phi, gap);
  std::unique_ptr<VECLIST> strip(VECLIST::NewResultList());
  strip->AddVec(VEC(VT_START, a.x, a.y));
  strip->AddVec(VEC(VT_LINE, p1.x, p1.y));
  strip->AddVec(VEC(VT_LINE, p2.x, p2.y));
  strip->AddVec(VEC(VT_LINE, p3.x, p3.y));
  strip->AddVec(VEC(VT_LINE | VT_END, a.x, a.y));
  return strip;
}

CDensityDisplay::CDensityDisplay() = default;

// Defined here and not in the header, which only declares VECLIST: unique_ptr needs the complete
// type to delete an outline.
CDensityDisplay::~CDensityDisplay() { clear(); }

// Keeps the three area members in step: 144 square inches give 1 square foot and 0.092903 square
// metres.
void CDensityDisplay::SetArea(float area) {
  m_Area = area;
  m_AreaSqFt = static_cast<float>(area * kSqInToSqFt);
  m_AreaSqM = static_cast<float>(m_AreaSqFt * kSqFtToSqM);
}

void CDensityDisplay::CalcArea() { SetArea(m_pSource ? m_pSource->GetArea(false) : 0.0f); }

void CDensityDisplay::StoreSlices() {
  if (m_pLetter && m_pLetter->LEDParams.Runs) m_pLetter->LEDParams.Runs->Slices = m_Slices;
}

void CDensityDisplay::ReadSlices() {
  m_Slices.clear();
  if (m_pLetter && m_pLetter->LEDParams.Runs) m_Slices = m_pLetter->LEDParams.Runs->Slices;
}

float CDensityDisplay::SegmentArea(int i) {
  if (i < 0 || i >= static_cast<int>(m_Segments.size())) return 0.0f;
  VECLIST* segment = m_Segments[static_cast<std::size_t>(i)].get();
  if (!segment || segment->GetCount() == 0) return 0.0f;
  const std::int32_t checksum = segment->Checksum();
  const auto at = static_cast<std::size_t>(i);
  // A stored area of 0 marks an entry not filled yet, so an outline whose checksum is 0 is still
  // computed. An outline of no area is therefore computed at every call.
  if (at < m_Checksums.size() && checksum == m_Checksums[at] && m_Areas[at] != 0.0f) {
    ++m_AreaCacheHits;
    return m_Areas[at];
  }
  ++m_AreaComputations;
  const float area = static_cast<float>(segment->CalcRunGapArea(1.0, 1.0));
  SetArea(area);
  // m_Segments is public and can be longer than the two cache lists; they grow to reach this
  // index.
  if (m_Checksums.size() <= at) {
    m_Checksums.resize(at + 1, 0);
    m_Areas.resize(at + 1, 0.0f);
  }
  m_Checksums[at] = checksum;
  m_Areas[at] = area;
  return area;
}

void CDensityDisplay::DeleteSegments(std::vector<std::unique_ptr<VECLIST>>& segments) {
  // Each outline is owned once: freeing it cannot fault.
  segments.clear();
}

void CDensityDisplay::clear() {
  LogEntry("CDensityDisplay::clear", __LINE__);
  DeleteSegments(m_Segments);
  m_Checksums.clear();
  m_Areas.clear();
}

void CDensityDisplay::BuildSegments() {
  DeleteSegments(m_Segments);
  m_Checksums.clear();
  m_Areas.clear();
  if (!m_pSource || !m_pSource->Vecs) return;
  // Chording and welding change the list, so they work on a clone and the source keeps its curves.
  std::unique_ptr<VECLIST> work(m_pSource->Vecs->Clone());
  work->ChordCurves(0.0, 0, 0.0, 0.0, false);
  // Every strip is appended, then one weld cuts them all: the weld's
  // result does not depend on the order of the strips.
  for (const LINESEG& slice : m_Slices) {
    std::unique_ptr<VECLIST> strip = MakeSliceStrip(slice.start, slice.end, kSliceGap,
                                                    kSliceOverhang);
    for (VEC* v = strip->GetFirst(); v; v = strip->GetNext(v)) work->AddVec(*v);
  }
  if (!m_Slices.empty()) work->WeldVectors(kSliceWeldFlags, nullptr, 0, FALSE);
  std::vector<std::pair<VECLIST*, int>> loops;
  work->SplitIntoLoops(loops, false);
  for (auto& loop : loops) {
    // The unique_ptr takes over the loop; the three pushes keep one index valid for all three
    // lists.
    m_Segments.emplace_back(loop.first);
    m_Checksums.push_back(0);
    m_Areas.push_back(0.0f);
  }
}

// Six modules in a segment of 288 square inches give 6 / 2 = 3 per square foot, or 6 / 0.185806,
// about 32.3, per square metre.
void CDensityDisplay::CountDensities(const std::vector<FPOINT>& positions, bool metric) {
  m_Densities.clear();
  for (int i = 0; i < static_cast<int>(m_Segments.size()); ++i) {
    const double area = SegmentArea(i);
    double units = area * kSqInToSqFt;
    if (metric) units *= kSqFtToSqM;
    VECLIST* segment = m_Segments[static_cast<std::size_t>(i)].get();
    int count = 0;
    if (segment && segment->GetCount() > 0)
      for (const FPOINT& p : positions)
        if (segment->IsPointInside(p.x, p.y)) ++count;
    m_Densities.push_back(units != 0.0 ? static_cast<float>(count / units) : 0.0f);
  }
}
