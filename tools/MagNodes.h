// CMagNodes, the node processor of the magnetic nodes tool: a graphic's
// outline sampled into source nodes every 0.5 % of its height, each facing
// to the right of the outline's way; the nodes travel along their
// directions in steps of 0.2 % of the height, and two nodes closer than the
// clearance (0.45 %) that meet at a corner (20 to 120 degrees apart) both
// drop out, while two that meet head on (more than 120 degrees apart) leave
// one node at their midpoint (PreserveHoles) or none. Chaining the
// surviving nodes, nearest first, gives the centre path of a channel
// letter's stroke, which BuildOutline makes into an LED graphic.
//
// The processor works in the graphic's units. It owns its lists; the
// graphic and the graphics it builds are the editor's. User-interface
// thread only.
#pragma once

#include <vector>

#include "geometry/vec.h"
#include "graphics/base/LINKID.h"
#include "led/freehand/SrcNode.h"
#include "led/modules/LEDModule.h"

class CGraphic;
class CPartEditor;

class CMagNodes {
 public:
  // Samples the graphic (its arcs and Beziers made chords first, its colour
  // kept) into the source nodes and copies them into the working nodes.
  void Prepare(CGraphic* graphic, float distance = 0);
  // Every working node that is neither removed nor merged moves one step
  // per iteration until the distance is travelled (0: the requested
  // distance, else one move step); meetings decide after each step.
  void Travel(float distance);
  // Moves every working node one move step back against its direction.
  void StepBack();
  // Chains the nearest free node into the path; false when none is left.
  bool ChainOne();
  // The whole path chained into the target (made when null) and run
  // through the Bezier filter as an LED graphic; with rawSource the raw path
  // also goes to the graphic "Raw LED Source". Answers the target.
  CGraphic* BuildOutline(CPartEditor* editor, CGraphic* target, bool rawSource);
  // The path chained when it is empty; spikes of five elements smoothed.
  void SmoothSpikes();
  void Reset();
  void ClearUsed(std::vector<SRCNODE>& nodes);

  // The count nodes of the list nearest to the point, nearest first, each
  // with its squared distance in dist2. Asked of the working nodes, the
  // scratch copy answers (taken from them when it is empty).
  std::vector<SRCNODE> NearbyNodes(const FPOINT& p, int count);
  static std::vector<SRCNODE> NearbyOf(const std::vector<SRCNODE>& nodes, const FPOINT& p,
                                       int count);
  // The nearby working nodes of P that lie ahead within 90 degrees of the
  // direction and face back against it (across the stroke), nearest first.
  std::vector<SRCNODE> Radar(const FPOINT& p, double direction, int count);
  // The node's point moved by the length along its direction.
  static FPOINT MovedAlong(const SRCNODE& node, double length);

  float step = 0;
  double step2 = 0;
  std::vector<VEC> path;
  std::vector<SRCNODE> sourceNodes;
  std::vector<SRCNODE> workingNodes;
  std::vector<SRCNODE> scratch;
  std::vector<SRCNODE> moduleEdgeNodes;
  CGraphic* graphic = nullptr;
  float moveStep = 0;
  float clearance = 0;
  SRCNODE previousNode;
  SRCNODE currentNode;
  LINKID rawSourceId{};
  int stepCount = 0;
  CLEDModule module;
  float requestedDistance = 0;
  float height = 0;
  int radarIndex = 0;
  bool preserveHoles = true;

 private:
  void Meetings();
};
