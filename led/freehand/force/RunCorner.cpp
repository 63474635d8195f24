/*
 * Finds which ends of two runs meet at a corner and lengthens one run there. Find stores the runs
 * and limits, tries the four end pairings through TestEnds, and records the matching type with its
 * end points and directions. The extension methods read that state, so they need a Find that
 * matched first. The runs are borrowed pointers and must outlive the corner.
 */
#include "led/freehand/force/RunCorner.h"

#include <cmath>

#include "core/FormatText.h"
#include "core/logs/DeveloperLog.h"
#include "geometry/curves/Angles.h"
#include "led/runs/LEDRun.h"

float SlpTargetMPF = 0;

namespace {

constexpr double kDegrees = 57.29577951308232;
// An end direction within 2 degrees of straight up or down is vertical.
constexpr double kVerticalTolerance = 0.034906585044444445;
constexpr double kUp = 1.5707963267948966;
constexpr double kDown = 4.712388981;

// Works for runs leaving either way: 89 degrees passes, being 1 degree from straight up, while 87
// does not.
bool IsVertical(double angle) {
  return std::fabs(AngleDifference(angle, kUp)) <= kVerticalTolerance ||
         std::fabs(AngleDifference(angle, kDown)) <= kVerticalTolerance;
}

// Head and Tail need a run with at least one point; Find checks this before using them.
FPOINT Head(const CLEDRun* run) { return run->RunPts.front(); }
FPOINT Tail(const CLEDRun* run) { return run->RunPts.back(); }

}  // namespace

std::vector<FPOINT> NodePathToPoints(const CMagNodeArray& nodes) {
  std::vector<FPOINT> points;
  points.reserve(nodes.size());
  for (const MagNode& node : nodes) points.emplace_back(node.x, node.y);
  return points;
}

bool RunCorner::TestEnds(const char* name, const FPOINT& pa, const FPOINT& pb, double da,
                         double db) {
  const double d = pa.DistanceTo(pb);
  // Ends exactly maxDistance apart do not meet.
  if (d >= maxDistance) return false;
  const double a = std::fabs(AngleDifference(da, db));
  // Logged before the angle test, so near pairs rejected for too small a turn appear as well.
  WriteDeveloperLog("slp-corner.log", FormatTemp("%s: dist %f  angle %f", name, d, a * kDegrees),
                    "at", false);
  return a > minAngle;
}

bool RunCorner::IsHeadHead() {
  return TestEnds("IsHeadHead()", Head(pRunA), Head(pRunB), pRunA->GetStartDirection(1),
                  pRunB->GetStartDirection(1));
}

bool RunCorner::IsHeadTail() {
  return TestEnds("IsHeadTail()", Head(pRunA), Tail(pRunB), pRunA->GetStartDirection(1),
                  pRunB->GetEndDirection(1));
}

bool RunCorner::IsTailHead() {
  return TestEnds("IsTailHead()", Tail(pRunA), Head(pRunB), pRunA->GetEndDirection(10),
                  pRunB->GetStartDirection(10));
}

bool RunCorner::IsTailTail() {
  return TestEnds("IsTailTail()", Tail(pRunA), Tail(pRunB), pRunA->GetEndDirection(1),
                  pRunB->GetEndDirection(1));
}

void RunCorner::Find(CLEDRun* a, CLEDRun* b, double distance, double angle) {
  pRunA = a;
  pRunB = b;
  maxDistance = distance;
  minAngle = angle;
  // Cleared before the early returns so that a reused object does not report its previous corner;
  // the end points and angles keep their old values when nothing matches.
  type = kNone;
  if (!a || !b || a->RunPts.empty() || b->RunPts.empty()) return;
  // The first match wins, so the order decides for short runs where several pairings would pass.
  if (IsHeadHead())
    type = kHeadHead;
  else if (IsHeadTail())
    type = kHeadTail;
  else if (IsTailHead())
    type = kTailHead;
  else if (IsTailTail())
    type = kTailTail;
  else
    return;
  // For kHeadTail, headA is true and headB false: endA is A's first point and endB is B's last.
  const bool headA = type == kHeadHead || type == kHeadTail;
  const bool headB = type == kHeadHead || type == kTailHead;
  endA = headA ? Head(a) : Tail(a);
  endB = headB ? Head(b) : Tail(b);
  angleA = headA ? a->GetStartDirection(1) : a->GetEndDirection(1);
  angleB = headB ? b->GetStartDirection(1) : b->GetEndDirection(1);
}

void RunCorner::ExtendAt(CLEDRun* run, bool head, float x) {
  // ExtendStart and ExtendEnd lengthen the path along its end segment and
  // mark the run LR_HEAD_EXTENDED or LR_TAIL_EXTENDED.
  if (head)
    run->ExtendStart(x);
  else
    run->ExtendEnd(x);
}

bool RunCorner::ExtendVerticalEnd(float x) {
  if (IsVertical(angleA)) {
    ExtendAt(pRunA, type == kHeadHead || type == kHeadTail, x);
    return true;
  }
  if (IsVertical(angleB)) {
    ExtendAt(pRunB, type == kHeadHead || type == kTailHead, x);
    return true;
  }
  return false;
}

// With type kNone this test would choose the tail, so a corner must have been found.
void RunCorner::ExtendFirst(float x) { ExtendAt(pRunA, type == kHeadHead || type == kHeadTail, x); }
