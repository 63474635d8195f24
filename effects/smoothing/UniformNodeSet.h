// The uniform resampler of the node smoothing: walks a node array and puts
// a new node every so far along it, so that a jittery traced loop becomes a
// loop of evenly spaced nodes. Corners (the corner flag) end a run, so a
// corner is never walked past.
//
// The set lives for one resampling; it reads the source array, which must
// not change meanwhile.
#pragma once

#include <memory>
#include <vector>

#include "geometry/dpoint.h"

class CNodeArray;
class CRevectorizeCleanup;
struct NODE;

class UniformNodeSet {
 public:
  // The spacing g is a length in the array's units.
  UniformNodeSet(const CNodeArray& source, float spacing);

  // Collects the run of nodes after start: it stops before a corner (one
  // that is not the run's first node) or at the node where the run's length
  // passes 1.2 g. False when start is at or beyond the second-last node, or
  // when the run reaches the end of the array without passing 1.2 g (the
  // tail of a loop adds no node); else the stop index goes to stop.
  bool NextSet(int start, int& stop);
  // Of the points 0, 1, ... 359 degrees round the point at distance g, the
  // one nearest the run's last node (the first of equals); its angle
  // (radians) goes to angle.
  DPOINT NextUniformPoint(const DPOINT& from, double& angle) const;

  int Size() const { return static_cast<int>(set_.size()); }

 private:
  const CNodeArray& source_;
  std::vector<const NODE*> set_;
  float spacing_;
  float factor_ = 1.2f;
};

// A new array of nodes about g apart along the array: its first node, then
// one node per run (flags NODE_LINE), the first node moved onto the last so
// that the loop closes, and the last flagged NODE_END. The context is the
// loop's clean-up context.
std::unique_ptr<CNodeArray> UniformNodes(CRevectorizeCleanup& context, const CNodeArray& nodes,
                                         float spacing);
