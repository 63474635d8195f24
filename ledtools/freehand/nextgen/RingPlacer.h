// The ring search of the freehand LED tool's automatic placement: a ring
// of points at the start module's largest spacing around it, the stroke
// centre looked up from each, and the centre that lies on the ring, inside
// the letter, away from the letter's modules and with the least turn from
// the start module becomes the next module of the run. Lives for one
// command; the letter's modules are taken once when it is made.
#pragma once

#include <vector>

#include "geometry/fpoint.h"

class CLEDModule;
class CRudevUvedTool;

struct RingCandidate {
  FPOINT point;
  double direction = 0;
};

class RingPlacer {
 public:
  RingPlacer(CRudevUvedTool* tool, CLEDModule* start, double radius);

  // The ring around the start module, a new module at the position found
  // appended to the current run as one undo step; true when one was added.
  bool PlaceNext(CLEDModule* module);
  // The ring centre: the start module's centre when it is alone in its
  // run, else the point between its centre and its front.
  void SetRing();
  // The best centre on the ring (see the file); the placed module moves
  // there. False with no candidate.
  bool FindRingPosition(double step);
  bool IsNearModule(const FPOINT& point, double limit) const;
  void SetStartModule(CLEDModule* module) { pStartModule = module; }

  CLEDModule* pStartModule = nullptr;
  FPOINT RingCentre;
  double Radius = 0;
  CRudevUvedTool* pTool = nullptr;
  CLEDModule* pPlacedModule = nullptr;
  std::vector<CLEDModule*> LetterModules;
};
