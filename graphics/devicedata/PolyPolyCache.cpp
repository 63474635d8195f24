/*
 * Keeps integer polygons whose storage is reused from one capture to the next, tests points
 * against them and joins them into one GDI region. count_ marks the live part of polygons_: Clear
 * sets it to 0 without freeing anything, AddPolygon hands out the next parked polygon or allocates
 * one, and the copy, the tests and ToRegion stop at it. Points are filled in by the caller through
 * the reference AddPolygon returns.
 */
#include "graphics/devicedata/PolyPolyCache.h"

#include <algorithm>

#include "core/logs/TimedTrace.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiRegions.h"

CPolyPolyCache::CPolyPolyCache(const char* name) : name_(name ? name : "") {}

CPolyPolyCache::CPolyPolyCache(const CPolyPolyCache& other) : name_(other.name_) {
  polygons_.reserve(other.count_);
  for (std::size_t i = 0; i < other.count_; ++i) {
    // Positive and Prepared are not carried over from the source.
    auto copy = std::make_unique<CIntPolygon>();
    copy->Points = other.polygons_[i]->Points;
    copy->Value = other.polygons_[i]->Value;
    polygons_.push_back(std::move(copy));
  }
  count_ = polygons_.size();
}

// The polygons go with their vector; no room is kept for a cache that goes.
CPolyPolyCache::~CPolyPolyCache() = default;

void CPolyPolyCache::Clear() {
  count_ = 0;
  polygons_.reserve(500);
}

CIntPolygon& CPolyPolyCache::AddPolygon() {
  // No polygon is parked when every entry is live. The entries are held by pointer, so references
  // handed out earlier survive the vector's growth.
  if (count_ == polygons_.size()) polygons_.push_back(std::make_unique<CIntPolygon>());
  CIntPolygon& polygon = *polygons_[count_++];
  polygon.Points.clear();
  polygon.Value = 0;
  polygon.Positive = false;
  polygon.Prepared = false;
  return polygon;
}

bool CPolyPolyCache::PtInPoly(CIntPolygon& polygon, LONG x, LONG y, RECT* bounds) {
  if (!polygon.Prepared) ComputeIntPolygonOrientation(polygon);
  const std::vector<POINT>& p = polygon.Points;
  const std::size_t n = p.size();
  if (n == 0) return false;
  // An open polygon returns here with bounds unwritten.
  if (p.front().x != p.back().x || p.front().y != p.back().y) return false;
  RECT box{p[0].x, p[0].y, p[0].x, p[0].y};
  bool inside = false;
  // j trails i by one point and starts at the last, which equals the first, so the first edge has
  // no length and never spans.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    box.left = std::min(box.left, p[i].x);
    box.right = std::max(box.right, p[i].x);
    box.top = std::min(box.top, p[i].y);
    box.bottom = std::max(box.bottom, p[i].y);
    // For a square from 0 to 10, y = 0 spans the two upright edges and y = 10 spans none; x = 0 is
    // inside, x = 10 outside.
    const bool spans = (y >= p[i].y && y < p[j].y) || (y >= p[j].y && y < p[i].y);
    // The crossing's x, in integer arithmetic with a truncating division;
    // a spanning edge is never horizontal, so the divisor is not 0.
    if (spans && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      inside = !inside;
  }
  if (bounds) *bounds = box;
  return inside;
}

bool CPolyPolyCache::PtInPolys(LONG x, LONG y, RECT* bounds) {
  int hits = 0;
  for (std::size_t i = 0; i < count_; ++i)
    if (PtInPoly(*polygons_[i], x, y, bounds)) ++hits;
  return hits > 0;
}

HRGN CPolyPolyCache::ToRegion() {
  CTimedTrace timed(("CPolyPolyCache(" + name_ + ")::ToRegion()").c_str(), "");
  std::vector<POINT> points;
  std::vector<int> counts;
  counts.reserve(count_);
  for (std::size_t i = 0; i < count_; ++i) {
    const CIntPolygon* polygon = polygons_[i].get();
    points.insert(points.end(), polygon->Points.begin(), polygon->Points.end());
    counts.push_back(static_cast<int>(polygon->Points.size()));
  }
  if (points.empty()) return nullptr;
  TraceMsg("ToRegion(%s): %d nodes, %d polys", name_.c_str(), static_cast<int>(points.size()),
           static_cast<int>(counts.size()));
  return CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()),
                              ALTERNATE);
}
