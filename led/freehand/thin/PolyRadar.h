// The poly radar of one placed module: rays cast outward from a small
// ellipse around the module until they meet the letter's wall or another
// module's ellipse, showing how far the free space reaches around it. The
// freehand LED tool keeps one per module while its poly-radar display is
// on. The module is not owned.
#pragma once

#include <vector>

#include "geometry/curves/fpolar.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "led/freehand/MagNode.h"
#include "led/freehand/thin/PolyRadarProjection.h"

class CGraphic;
class CLEDModule;

class CPolyRadar {
 public:
  // The ends of a nearly square hit: between 55 and 125 degrees.
  static constexpr double kRightAngleTolerance = 35.0;
  // Two square projections closer than this (72 degrees) keep only the
  // shorter one square.
  static constexpr double kSquareSeparation = 1.2566370616;

  explicit CPolyRadar(const CLEDModule* module = nullptr) : m_pModule(module) {}

  // The ellipse around the module (semi-axes 0.75 x its length along it
  // and 1.5 x its width across it, 73 points counter-clockwise from 5
  // degrees, the last repeating the first) and one outward ray of length
  // 2 per point.
  void BuildEllipse();
  // The ellipse as guide nodes: the first VT_START, the others VT_LINE.
  void AppendEllipseNodes(CMagNodeArray& nodes) const;
  // Casts every ray across the letter's bounds against the node paths and
  // keeps the nearest hit of each, its length clipped to maxLength (the
  // clipped ones are not square); then FilterProjections. One block in
  // "poly-radar-project.log".
  void Project(const CMagNodeArray& nodes, const FRECT& bounds, float maxLength);
  // Every crossing of the segment origin-end with the node paths (segments
  // from each node to the next, a VT_START node starting a new path); a
  // crossing at a node (the end of a wall segment) does not count. True
  // when there is one.
  static bool FindWallHits(const CMagNodeArray& nodes, const FPOINT& origin, const FPOINT& end,
                           std::vector<CPolyRadarProjection>& result);
  // Sorts the projections by angle; of two square ones less than 72
  // degrees apart the longer loses its square mark.
  void FilterProjections();
  // The longest projection of a module: its length x "Globals.PR_LL"
  // (0 without a module).
  static float MaxProjectionLength(const CLEDModule* module);

  // The figures of the record: the sum and the average of its projection
  // lengths, and the spread (largest less smallest) of the hitting ones,
  // whose ray was not clipped (-10,000,000 without any); the smallest and
  // the largest go to the out-values given.
  double GetTotal() const;
  double GetAverage() const;
  double GetVariation(double* smallest = nullptr, double* largest = nullptr) const;

  const CLEDModule* m_pModule = nullptr;
  std::vector<FPOINT> m_Ellipse;
  std::vector<FPOLAR> m_Rays;
  std::vector<CPolyRadarProjection> m_Projections;
};
