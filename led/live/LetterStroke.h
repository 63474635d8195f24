// CLetterStroke: one stroke of a letter, gathered from sister edges and the
// short caps between them, and the opposing-radar probe that finds a
// stroke's centre and width from radars cast from one point. A stroke's
// edge pointers point into the edge list it was collected from: it is
// valid only while that list is not rebuilt.
#pragma once

#include <cstdint>
#include <vector>

#include "led/live/StrokeEdge.h"

class CLetterStroke {
 public:
  // Gathers the next stroke into this (empty) stroke: the first edge not
  // yet collected and every edge whose SisterID is its ID, each marked
  // collected; then the same-turn bytes of the whole list and the caps
  // (edges shorter than 0.8 of the stroke edge they follow or precede).
  // True when at least one edge was collected.
  bool CollectNext(std::vector<StrokeEdge>& edges);
  // The lines of all edges, edge by edge, into `lines`.
  void CollectLines();
  // The first edge holding a line of the same coordinates; null for none.
  StrokeEdge* FindEdgeOfLine(const StrokeLine& line) const;
  // One of the caps has the same number of lines as the edge, all equal
  // field by field.
  bool HasCapLike(const StrokeEdge& edge) const;

  std::vector<StrokeEdge*> edges;
  std::vector<StrokeEdge*> caps;
  std::vector<StrokeLine> lines;  // filled by CollectLines
  void* reservedPointer = nullptr;
  std::int32_t reservedWord1 = 0;
  std::vector<int> reservedList;
  std::int32_t reservedWord2 = 0;
};

// The opposing-radar probe over radars cast from one point: the first
// radar is the reference, the other radar whose direction differs most
// from it (by more than minAngleDegrees) its opposite. The centre is the
// midpoint of the two hit points, the ratio the longer length over the
// shorter (at least 1). While the ratio is below maxRatio and *halfWidth is
// 0 it becomes the distance from the reference's hit to the centre (none
// given: not kept). False for fewer than two radars or no opposite.
bool FindShortestOpposingRadars(const std::vector<StrokeLine>& radars, float& ratio, FPOINT& centre,
                                double maxRatio, double minAngleDegrees,
                                double* halfWidth = nullptr);
