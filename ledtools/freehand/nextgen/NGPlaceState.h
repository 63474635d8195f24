// The next-generation placement state of the freehand LED tool: the radars
// of the last build around a point, the placed modules and their wires as
// obstacles (the radar processor's wire nodes), the preview module the
// placement walk moves, and the centre points the centre-path and sweep
// experiments gather. The tool owns one (CRudevUvedTool::GetNGPlaceState)
// for as long as it lives; the state points to the tool's letter and radar
// processor and owns its pop DB. User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/vecarray.h"
#include "led/freehand/MagNode.h"
#include "led/freehand/nextgen/ClearanceRecord.h"
#include "led/freehand/nextgen/NGRadar.h"
#include "led/modules/LEDModule.h"
#include "ledtools/freehand/FreeHandDraw.h"

class CGraphic;
class CRadarLEDProcessor;
struct LEDWIRE;

// The bearing step between two kept radars (10 degrees) and the balance
// window of a pair of opposite radars.
constexpr double kNGRadarSpacing = 0.17453292522222222;
constexpr double kNGBalanceLow = 0.9;
constexpr double kNGBalanceHigh = 1.1;
// The separator node between the runs of the wire obstacles.
constexpr float kNGSeparator = 10000000.0f;

class NGPlaceState {
 public:
  NGPlaceState(CLEDModule* module, CGraphic* letter, CRadarLEDProcessor* processor,
               CRudevUvedTool* tool);
  ~NGPlaceState();

  // The radars around the point: obstacles rebuilt leaving the excluded
  // module's body out, one radar towards every outline node at least 10
  // degrees of bearing after the last kept one, each cut at the outline
  // and at the wires (NGR_WIRE_CUT), and the first pair i, (i + n/2) mod n
  // whose lengths are within 10 % of each other marked NGR_BALANCED. True
  // (and the accepted byte set) when such a pair was found; false with no
  // outline node around the point. The range is passed on by the callers
  // and has no effect.
  bool BuildRadars(float maxC2C, float range, const FPOINT& point, const CLEDModule* excluded);
  // The processor's wire nodes: per run a separator, then for each pair of
  // consecutive modules a wire can join the first module's body and the
  // wire curve, and the run's last module's body unless it is excluded.
  void AddWireObstacles(const CLEDModule* excluded);
  // The routed wire test of the tool from a to b.
  bool CanWireModules(CLEDModule* a, CLEDModule* b, float factor, double* length = nullptr,
                      double* excess = nullptr, LEDWIRE* wire = nullptr);
  // Probes the stroke centres from the whole outline (a point d inside
  // every outline node pair) and keeps, in the pop DB, those whose radars
  // hold a balanced pair.
  void PopulationTest(CRudevUvedTool* tool, CGraphic* letter, float d);
  // The outline node with the largest bearing from the point inside the
  // counter-clockwise sector from `to` to `from` (the placement's edge
  // search); an empty node at the point when none lies there. The radar
  // origin becomes the point.
  MagNode FindEdgeNode(double from, double to, const FPOINT& point);
  // The outline array, filled from the letter (arcs as 8 degree chords,
  // beziers as 20 lines) when empty.
  VECARRAY& Outline();

  CLEDModule* module = nullptr;
  std::vector<NGRadar> Radars;
  FPOINT RadarOrigin;
  VECARRAY OutlineArray;
  BYTE Accepted = 0;
  CGraphic* pGraphic = nullptr;
  CRadarLEDProcessor* pProcessor = nullptr;
  // Owned by the state; the tool's pNGPopDB is a copy of the pointer.
  CRudevUvedTool::CNGPopDB* pPopDB = nullptr;
  CLEDModule PreviewModule;
  FPOINT LastRadarSegment[2];
  NGRadar ChosenRadar;
  BYTE EdgeMode = 0;
  double EdgeDistance = 0;
  // Whether the walk's preview (while it has one: the tool's NGPlaceCount
  // above 0) is within wire reach of the run's last module, so that it may
  // become the run's next module.
  bool PreviewReachable = false;
  // The centre points of the centre-path build and the sweep, and whether
  // they are ordered yet (the tool's drawing reads it).
  std::vector<FPOINT> NGCenterPoints;
  BYTE NGPointsOrdered = 0;
  std::vector<ClearanceRecord> ClearancePoints;
  CRudevUvedTool* pTool = nullptr;

 private:
  void CutRadars(const FPOINT& a, const FPOINT& b, DWORD flag);
};

// Radar and balanced pair helpers (free so that tests can reach them).
// The partner of radar i among n: (i + n / 2) mod n.
int NGRadarPartner(int i, int n);
// Marks the first balanced pair (NGR_BALANCED on both); true when found.
bool MarkBalancedPair(std::vector<NGRadar>& radars);
