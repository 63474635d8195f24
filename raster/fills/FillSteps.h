// The steps of a fill row: the transparency descriptor of a step built
// from the graphic for the engine's view, and the instancing of a fill
// source with the step and mask types of its row, so that no pixel
// dispatches.
#pragma once

#include "raster/fills/PixGen.h"
#include "raster/fills/TransparencyParams.h"

// The descriptor of the step, with the engine in place.
inline TransparencyParams ParamsFor(TransparencyKind step, CGraphic& graphic,
                                    CAGGEngine2& engine, bool masked) {
  switch (step) {
    case TransparencyKind::Uniform:
      return MakeUniformParams(graphic, engine, masked);
    case TransparencyKind::Linear:
      return MakeLinearParams(graphic, engine, masked);
    case TransparencyKind::Radial:
      return MakeRadialParams(graphic, engine, masked);
    default: {
      TransparencyParams p;
      p.masked = masked;
      p.engine = &engine;
      return p;
    }
  }
}

// Calls f.template operator()<Step, Mask>() with the step and mask types
// of the row, so that every source is instanced with its own steps and no
// pixel dispatches.
template <class F>
void WithSteps(TransparencyKind step, bool masked, F&& f) {
  auto withMask = [&]<class Step>() {
    if (masked) {
      f.template operator()<Step, MaskMultiplyStep>();
    } else {
      f.template operator()<Step, NoMaskStep>();
    }
  };
  switch (step) {
    case TransparencyKind::Uniform:
      withMask.template operator()<UniformStep>();
      break;
    case TransparencyKind::Linear:
      withMask.template operator()<LinearStep>();
      break;
    case TransparencyKind::Radial:
      withMask.template operator()<RadialStep>();
      break;
    default:
      withMask.template operator()<NoTransparencyStep>();
      break;
  }
}

