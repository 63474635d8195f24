// The geometry of the gradient fills in device pixels, from a graphic's
// blend record and the engine's view, and the gradient's colour table
// built into the engine's GradientTable: the linear ramp (types 1, 5, 6;
// also type 14 without an arc), the circular gradient (type 2) and the
// two-colour elliptical gradient (type 3). Each set-up builds only the
// entries its fill reads (its length or radius + 1, at most 100000) and
// answers how many it built.
#pragma once

#include "geometry/fpoint.h"

class CAGGEngine2;
class CGraphic;

struct LinearGradientSetUp {
  int start = 0;   // the start point's projection on the direction
  int length = 0;  // between the two projections; length + 1 entries
  bool mirror = false;
  int sin16 = 0;  // sin(-theta) x 65536
  int cos16 = 0;  // cos(-theta) x 65536
  int built = 0;
};

// The radial gradient (type 14): the linear ramp, or round the centre of
// the arc of a text set along one: the index is the distance from the
// centre less the offset (the start point's distance), up to the radius.
struct RadialGradientSetUp {
  LinearGradientSetUp linear;
  FPOINT startPt, endPt;
  bool radial = false;
  FPOINT centre;
  int radius = 0;  // the distance between start and end, at most 100000
  double offset = 0;
  int built = 0;
};

struct CircularGradientSetUp {
  FPOINT centre;
  FPOINT endPt;
  int radius = 0;  // radius + 1 entries, at most 100000
  int built = 0;
};

struct EllipticalGradientSetUp {
  double cos = 1, sin = 0;  // of -theta
  FPOINT startRot, endRot, thirdRot;
  int radius = 0;
  float ratio = 1;  // width across the main axis over its length
  int built = 0;
};

// The device position (whole pixels, device rows) of a point of the
// graphic's own units in the engine's view.
FPOINT GradientDevicePoint(const CGraphic& graphic, const CAGGEngine2& engine, const FPOINT& point);

// Corner i (0 to 3) of the four-colour gradient: the blend record's
// control point i in the view, in band rows (the device row less the band
// offset), where the Gouraud spans are generated.
FPOINT FourColorCorner(const CGraphic& graphic, const CAGGEngine2& engine, int i);

// From device points (tests and callers that have them).
LinearGradientSetUp SetUpLinearGradient(CAGGEngine2& engine, const FPOINT& p0, const FPOINT& p1,
                                        bool mirror, const class CBlender& blend);
CircularGradientSetUp SetUpCircularGradient(CAGGEngine2& engine, const FPOINT& p0, const FPOINT& p1,
                                            const class CBlender& blend);
// The radial form from device points and the arc's device centre.
RadialGradientSetUp SetUpArcGradient(CAGGEngine2& engine, const FPOINT& p0, const FPOINT& p1,
                                     const FPOINT& centre, const class CBlender& blend);
EllipticalGradientSetUp SetUpEllipticalGradient(CAGGEngine2& engine, const FPOINT& p0,
                                                const FPOINT& p1, const FPOINT& p2,
                                                const class CBlender& blend);

// From the graphic's blend record (start, end and third control points).
LinearGradientSetUp SetUpLinearGradient(const CGraphic& graphic, CAGGEngine2& engine);
// Radial: the arc form when the graphic's text arc record is in use,
// else the linear form.
RadialGradientSetUp SetUpRadialGradient(const CGraphic& graphic, CAGGEngine2& engine);
CircularGradientSetUp SetUpCircularGradient(const CGraphic& graphic, CAGGEngine2& engine);
EllipticalGradientSetUp SetUpEllipticalGradient(const CGraphic& graphic, CAGGEngine2& engine);
