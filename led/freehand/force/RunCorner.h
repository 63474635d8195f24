// Where two runs of the single-line population meet at a corner: which
// ends meet (head or tail of each), where, and in which directions the
// runs leave those ends. The population lengthens one run at each corner
// so that the runs' end modules do not stop short of the corner.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "led/freehand/MagNode.h"

class CLEDRun;

// The target density of the single-line population in modules per foot;
// 0 uses the module's own Modules_Per_Foot. The command that starts the
// population sets it; it keeps its value until the next one.
extern float SlpTargetMPF;

// The positions of the nodes, in order.
std::vector<FPOINT> NodePathToPoints(const CMagNodeArray& nodes);

class RunCorner {
 public:
  enum Type { kNone = 0, kHeadHead = 1, kHeadTail = 2, kTailHead = 3, kTailTail = 4 };

  // The ends of a and b that meet within maxDistance at a turn above
  // minAngle, tried head-head, head-tail, tail-head, tail-tail; type stays
  // kNone when none does.
  void Find(CLEDRun* a, CLEDRun* b, double maxDistance, double minAngle);
  bool IsHeadHead();
  bool IsHeadTail();
  bool IsTailHead();
  bool IsTailTail();
  // Lengthens by x, at its meeting end, the run that ends vertically there
  // (A first); false when neither end is vertical.
  bool ExtendVerticalEnd(float x);
  // Lengthens run A by x at its meeting end.
  void ExtendFirst(float x);
  // The same corner seen from either run.
  bool operator==(const RunCorner& other) const { return endA == other.endB && endB == other.endA; }

  CLEDRun* pRunA = nullptr;
  CLEDRun* pRunB = nullptr;
  int type = kNone;
  double maxDistance = 0;
  double minAngle = 0;
  FPOINT endA{0, 0};
  FPOINT endB{0, 0};
  double angleA = 0;
  double angleB = 0;

 private:
  // The meeting-end test: d the distance of the two points, a the turn
  // between the directions; logged under the test's name when near.
  bool TestEnds(const char* name, const FPOINT& pa, const FPOINT& pb, double da, double db);
  static void ExtendAt(CLEDRun* run, bool head, float x);
};
