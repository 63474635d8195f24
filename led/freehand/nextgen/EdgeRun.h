// A stretch of a letter's outline between two corners, as the stroke
// detector pairs them across strokes: its nodes, the runs facing it, its
// partner across the stroke and the centre points between the two. Edge
// runs are owned by the detector's lists; the pointers between them stay
// valid while those lists live.
#pragma once

#include <memory>
#include <vector>

#include "geometry/fpoint.h"
#include "led/freehand/MagNode.h"

struct EdgeRun {
  CMagNodeArray Nodes;
  // The run facing each node of Nodes, or null (face runs: every entry set).
  std::vector<EdgeRun*> NodeFacing;
  std::vector<EdgeRun*> Facing;
  EdgeRun* Partner = nullptr;
  EdgeRun* Parent = nullptr;
  std::vector<FPOINT> CenterPoints;
  MagNode LastFacingNode;
  bool Done = false;

  bool HasNodeAt(const FPOINT& p) const;
  // The face runs of the run: its nodes that face a run, cut where the
  // facing run changes; each keeps the run as parent and a copy of its
  // last facing node.
  std::vector<std::unique_ptr<EdgeRun>> SplitByFacing();
  // The first node, the points at 1/count, 2/count, ... of the path's
  // length while that fraction (single precision) stays within 0.99, and
  // the last node.
  std::vector<FPOINT> SamplePoints(int count) const;
  // The other run's centre points appended to these, its own emptied.
  void MergeCenterPoints(EdgeRun& other);
};

// The point at the fraction t of the node path's length; the last node when
// the length is never exceeded.
FPOINT NodePathPointAt(const CMagNodeArray& path, double t);
// Both have centre points and the directions from their first to their
// last centre points are parallel (either way) within the tolerance.
bool CenterLinesCollinear(const EdgeRun& a, const EdgeRun& b, double tolerance);
