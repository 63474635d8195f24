// ExtrudedPlaneBuilder: the side walls between a front outline and a back
// outline of the same structure (the back a moved, perhaps smaller, copy of
// the front). Both are turned into chords, one quadrilateral plane is cut
// per front edge, runs of neighbouring planes that face the same way are
// merged into strip polygons, and every other plane (and each plane that
// closes its loop) is grown a little so that the weld of all planes leaves
// no hairline gaps. The planes become the result graphic's vectors; welding
// them into one outline is the caller's step.
//
// Made on the stack for one build; it owns its working copies and every
// plane, all freed before Build returns.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/fpoint.h"
#include "graphics/Graphic.h"

class CPlane;
class VECLIST;
struct VEC;

class ExtrudedPlaneBuilder {
 public:
  // Reads "ExtrudedShadowOutlinePct" (default ".001") and writes it back,
  // so that the key is always in the settings.
  ExtrudedPlaneBuilder();
  ~ExtrudedPlaneBuilder();
  ExtrudedPlaneBuilder(const ExtrudedPlaneBuilder&) = delete;
  ExtrudedPlaneBuilder& operator=(const ExtrudedPlaneBuilder&) = delete;

  // The planes between copies of front and back into result, which takes
  // the front's properties. The shift is in the graphics' own units; the
  // caller keeps the three graphics.
  CGraphic* Build(CGraphic* result, const FPOINT& shift, const CGraphic& front,
                  const CGraphic& back);
  // The planes step on the working copies.
  CGraphic* CreateExtrudedPlanes(CGraphic* result, const FPOINT& shift);
  // The plane of the front edge from fPrev to f and the back edge from
  // bPrev to b: front start, back start, back end, front end. Null when f
  // is missing or starts a loop.
  static std::unique_ptr<CPlane> MakePlane(const VEC* f, const VEC* fPrev, const VEC* b,
                                           const VEC* bPrev);
  // Merges each run of neighbouring planes of one direction (none of them
  // closing its loop) into one.
  static void MergePlanes(std::vector<std::unique_ptr<CPlane>>& planes);
  // Planes a to b become one polygon along their back edges and back along
  // their front edges, at index a.
  static void MergePlaneRun(std::vector<std::unique_ptr<CPlane>>& planes, std::size_t a,
                            std::size_t b);

  std::int32_t merge = 1;
  bool keepCurves = false;

 private:
  CGraphic front_;
  CGraphic back_;
  float outlineFactor_;
  std::unique_ptr<VECLIST> result_;
};
