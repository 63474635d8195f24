// Where the LED rebuild cuts a run between two neighbouring modules: no
// wire of 1.5 maximum spacings reaches from the first to the second, or the
// run turns past its sharp-turn limit between them and the wire drawn round
// the turn strays from the run's path by more than 1.2 module widths.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/fpoint.h"

class CGraphic;
class CLEDModule;
struct BEZ;
struct LEDWIRE;

class CWireStrayCheck {
 public:
  // The factor of the maximum spacing up to which a wire reaches the next
  // module of a run.
  static constexpr float kReachFactor = 1.5f;
  // How far, in module widths, a wire may stray from its run's path: a row
  // of modules kept 0.7 widths off its wall (half a width and twice the
  // clearance of a tenth) then keeps its wires within half a module width
  // of the letter.
  static constexpr double kStrayWidths = 1.2;
  // A wire curve is measured at this many chords.
  static constexpr int kWireChords = 16;

  // The check along one run's path; sharpTurn in degrees.
  CWireStrayCheck(const CGraphic* graphic, const std::vector<FPOINT>& path, double sharpTurn);

  // Whether the run is cut between a and the next module b. Consecutive
  // pairs of one run are best asked in order: each search for the path
  // near a wire starts where the last one ended.
  bool Cuts(CLEDModule* a, CLEDModule* b);

 private:
  // Every flattened point of the drawn wire lies within limit of the path.
  bool WireStaysNear(const LEDWIRE& wire, bool secondWire, double limit);
  bool CurveStaysNear(const BEZ& curve, double limit);
  // A segment of the path (0 the path's first point alone, i the segment
  // ending at point i) lies within limit of the point: the segments are
  // searched outward from the one that held the point before.
  bool PointNear(const FPOINT& p, double limit);

  const CGraphic* graphic_;
  const std::vector<FPOINT>& path_;
  float sharp_;
  float scale_;
  std::size_t hint_ = 0;
};
