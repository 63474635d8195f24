// The transparency descriptor of a fill: which transparency step the fill's
// colour rule ends with and that step's parameters, with the engine that
// renders the fill. A caller fills it from the graphic's blend record and
// the engine's view before the fill's set-up, which writes its engine into
// it and keeps a copy (PixGen::m_params).
//
// The set-ups of the steps from a graphic's transparency settings and the
// view: the peak (or ramp top) from the start transparency, the ramp's
// strength, the ramp along the two transparency points, the circle or
// ellipse around the first.
#pragma once

#include "geometry/fpoint.h"
#include "raster/fills/LinearTransparency.h"
#include "raster/fills/RadialTransparency.h"
#include "raster/fills/UniformTransparency.h"

class CAGGEngine2;
class CGraphic;
struct EngineClipState;

enum class TransparencyKind { None, Uniform, Linear, Radial, SoftShadow };

struct TransparencyParams {
  TransparencyKind kind = TransparencyKind::None;
  // The masked set's layout: the fill also reads the engine's mask buffer.
  bool masked = false;
  CAGGEngine2* engine = nullptr;
  UniformTransparency uniform;  // also the soft shadow's alpha and premultiply switch
  LinearTransparency linear;
  RadialTransparency radial;
};

// A graphic's transparency settings, as the set-ups read them.
struct TransparencySettings {
  int type = 0;           // 2, 12, 13 linear; 3 circular; 4 elliptical
  float start = 0;        // start transparency: 0 opaque, 1 fully transparent
  float strength = 0;     // ramp strength; |value| limited to 0..1
  bool channels = false;  // bit 0x1 of the flags: scale the colour bytes
  bool reverse = false;   // reverses the ramp
  FPOINT points[3];       // P1, P2, P3 in the graphic's own units
};

// The settings of the graphic's blend record (none without one).
TransparencySettings GetTransparencySettings(const CGraphic& graphic);

// trunc((1 - start) x 256) limited to 0..255.
int TransparencyPeak(float start);
// trunc(min(max(|strength|, 0), 1) x 255).
int TransparencyOpacity(float strength);

// A point of the graphic's own units in whole device pixels (device rows,
// the band offset added back), through its placement and the view.
FPOINT TransparencyDevicePoint(const CGraphic& graphic, const EngineClipState& view,
                               const FPOINT& point);

UniformTransparency SetUpUniformTransparency(const TransparencySettings& settings);
// From points already in device pixels; the band offset is the view's.
LinearTransparency SetUpLinearTransparency(const TransparencySettings& settings, FPOINT p1,
                                           FPOINT p2, int bandOffset);
RadialTransparency SetUpRadialTransparency(const TransparencySettings& settings, FPOINT p1,
                                           FPOINT p2, FPOINT p3, const CAGGEngine2* engine);

// The descriptors of a graphic's fill for the engine's current view: the
// kind's step set up from the graphic's settings, the engine in place.
TransparencyParams MakeUniformParams(const CGraphic& graphic, CAGGEngine2& engine, bool masked);
TransparencyParams MakeLinearParams(const CGraphic& graphic, CAGGEngine2& engine, bool masked);
TransparencyParams MakeRadialParams(const CGraphic& graphic, CAGGEngine2& engine, bool masked);
