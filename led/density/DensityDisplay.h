// The density segments of a channel letter: the letter's source outline cut
// at the slices (straight lines the user draws across a stroke) into
// segments, the area of each segment and how many of the letter's modules
// it holds per square foot (per square metre in metric layouts). The
// freehand LED tool keeps one display (its m_DensityDisplay), rebuilds the
// segments when the slices or the letter change and recounts the densities
// when modules move; its handle drawing shows the figures.
//
// Ownership: the display owns its segment outlines; it does not own the
// source or the letter, which the tool keeps for as long as it links them
// here. Segment areas are cached under the outline's checksum, so a recount
// after a module moved computes no area again. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/fpoint.h"
#include "led/modules/LINESEG.h"

class CGraphic;
class VECLIST;

class CDensityDisplay {
 public:
  // The half width of the strip that a slice cuts out of the outline and
  // how far a slice is lengthened at each end before it cuts.
  static constexpr double kSliceGap = 0.3;
  static constexpr double kSliceOverhang = 1.0;
  // Square inches to square feet, and square feet to square metres.
  static constexpr double kSqInToSqFt = 0.00694444444;
  static constexpr double kSqFtToSqM = 0.092903;

  CDensityDisplay();
  ~CDensityDisplay();
  CDensityDisplay(const CDensityDisplay&) = delete;
  CDensityDisplay& operator=(const CDensityDisplay&) = delete;

  // m_Area: the source's area computed afresh (the source's cached area
  // takes the value), 0 without a source; m_AreaSqFt and m_AreaSqM from it.
  void CalcArea();
  // The letter's runs take m_Slices as their slices (nothing without a
  // letter or runs).
  void StoreSlices();
  // The slices of the letter's runs into m_Slices (none without runs).
  void ReadSlices();
  // The area of segment i (square inches), 0 out of range and for an empty
  // segment. Cached under the segment's checksum; a computed area also
  // becomes m_Area (and the two converted areas), which CalcArea restores.
  float SegmentArea(int i);
  // Frees every segment outline and empties the segments, checksums and
  // areas.
  void clear();
  // Frees every outline of the vector and empties it.
  static void DeleteSegments(std::vector<std::unique_ptr<VECLIST>>& segments);

  // The old segments go; the source's outline (curves chorded) is cut at
  // every slice by a strip of kSliceGap welded out of it, and split into
  // one segment per loop (the first segment holds what stands before the
  // first loop and is mostly empty). Nothing more without a source.
  void BuildSegments();
  // m_Densities: for each segment the number of the positions inside it
  // per square foot of its area (per square metre with metric); 0 for a
  // segment of no area.
  void CountDensities(const std::vector<FPOINT>& positions, bool metric);

  // How often SegmentArea answered from its cache and how often it
  // computed an area, since the display was made.
  int GetAreaCacheHits() const { return m_AreaCacheHits; }
  int GetAreaComputations() const { return m_AreaComputations; }

  std::vector<float> m_Densities;
  std::vector<std::unique_ptr<VECLIST>> m_Segments;
  std::vector<std::int32_t> m_Checksums;
  std::vector<float> m_Areas;
  std::vector<LINESEG> m_Slices;
  CGraphic* m_pSource = nullptr;
  CGraphic* m_pLetter = nullptr;
  float m_Area = 0;
  float m_AreaSqFt = 0;
  float m_AreaSqM = 0;

 private:
  void SetArea(float area);

  int m_AreaCacheHits = 0;
  int m_AreaComputations = 0;
};

// The thin strip that cuts the outline along the slice from a to b: the
// slice lengthened by overhang at each end, gap wide, as a closed loop
// (start at the lengthened a, then gap to the right of the slice, along,
// and back) in a new list named "VEC".
std::unique_ptr<VECLIST> MakeSliceStrip(const FPOINT& a, const FPOINT& b, double gap,
                                        double overhang);
