// CBevLoops: the loops of one graphic (holes included) as the 3D bevel
// builds them: read from a vector list's lines, moved inward by the bevel
// width and joined at the corners (mitred, chamfered or rounded) with the
// crossings cut away, and the side faces that join every outline segment
// to its inner counterparts along a profile. BuildBevelPolygons writes a
// graphic's inner loops (the raised top face) and its side faces into the
// 3D view's polygon lists; BuildConvexPolygons writes the quads of a
// convex letter's rounded surface. No drawing: the lists are all that is made.
#pragma once

#include <vector>

#include "tools/bevel/BevLoop.h"

class C3DPolygonList;
class CGraphic;
class VECLIST;
struct BEZ;

class CBevLoops {
 public:
  // One loop per loop of the list that holds a line: a node per line
  // element, from the end of the element before it (arcs, curves and
  // records add no node but start the next line at their end). With
  // convex, a line flagged 0x8000000 is raised to z 1 at its end. Answers
  // the loops read.
  int FromVectorList(VECLIST& list, bool convex = false);
  // Turns every loop so that the filled inside lies to the right of its
  // travel, as BuildInnerLoops expects: an outline (inside no other loop,
  // or inside an even number of them) runs clockwise, a hole
  // counter-clockwise. Outlines drawn the other way round would otherwise
  // be bevelled outward, the letter growing and its slopes lit from the
  // wrong side.
  void OrientInsideToTheRight();
  // Each loop moved inward (to the right of travel) by the width, joined at
  // its corners, its crossings removed (marked nodes deleted with
  // removeCrossings) and raised to the depth, into inner (emptied first).
  void BuildInnerLoops(CBevLoops& inner, double width, double depth, bool removeCrossings) const;
  // The face quads between the outer loops and their inner loops along the
  // profile (a straight one for none), appended to this set.
  void BuildSideFaces(const CBevLoops& outer, const CBevLoops& inner, double depth,
                      const BEZ* profile);

  std::vector<CBevLoop> loops;

 private:
  int nextIndex_ = 1;
};

// Bevel settings read from the global settings.
struct BevelJoinSettings {
  double mitreDegrees = 60;  // "Globals.BevelOAT"
  bool chamfer = true;       // "Globals.BevelMiter" non-zero
  static BevelJoinSettings FromSettings();
};

// The inner loop of one outer loop: offset, joined, crossings removed
// (marked nodes deleted with removeCrossings), raised to the depth.
CBevLoop BuildInnerLoop(const CBevLoop& outer, double width, double depth, bool removeCrossings,
                        const BevelJoinSettings& settings);

// The 3D bevel of a graphic with PF4_BEVEL: its inner loops into top (loop
// mode) and its side faces into sides (face mode). Nothing for a graphic
// without the bevel or a missing list. Answers true.
bool BuildBevelPolygons(CGraphic* graphic, C3DPolygonList* top, C3DPolygonList* sides);
// The rounded surface of a graphic with PF6_3D_CONVEX as quads (face mode),
// closed where it meets itself by a level cap and backed by a level base,
// so that no seam shows the page. Nothing without the flag or the list.
// Answers true.
bool BuildConvexPolygons(CGraphic* graphic, C3DPolygonList* list);
