// The soft-shadow and feather bitmaps of the raster engine: a graphic's
// shape drawn and blurred into its blurred mask (CBlurredMask), which the
// engine then composites under the graphic (shadow) or uses as the
// graphic's transparency (feather, in the first byte of each pixel).
// CreateSoftShadowBitmap decides at each draw whether the stored shadow can
// be kept; the two builders make the masks anew.
#pragma once

#include "platform/windows/WinTypes.h"
#include "raster/blur/EffectBitmapSize.h"

class CAGGEngine2;
class CBlurredMask;
class CGraphic;

// The full-resolution switches: shadows and feathers (on from the start),
// and shadows alone (on for one refresh of the view).
extern bool g_bFullResShadowsFeathers;
extern bool g_bFullResShadows;

// The mouse moves running (each made and ended by the mover): while one
// is, the stored shadows are kept instead of rebuilt for every step of the
// drag.
void NoteMoveRunning(bool running);
int RunningMoveCount();

// What a build works from.
struct EFFECTMASKREQUEST {
  CAGGEngine2* engine = nullptr;
  CGraphic* graphic = nullptr;
  RECT visible{0, 0, 0, 0};  // the part of the view drawn, device pixels
  int fullResolution = 0;    // device resolution; clipping to the view allowed
  DWORD blurFlags = 0;       // added to the RenderNodesBlurred flags
  int linked = 0;
  bool clipToVisible = false;
  DWORD* flagsOut = nullptr;  // receives the RenderNodesBlurred flags used
};

// The size view CalcSize takes, from the engine's clip state.
EFFECTSIZEVIEW EffectSizeViewOf(const CAGGEngine2& engine);

// Rebuilds the shadow mask: the graphic's nodes in the shadow colour at
// trunc(opacity x 255) over a rectangle cleared to that colour at alpha 0,
// alpha blurred by half the shadow blur. Returns 0.
int CreateSoftShadowFor(CBlurredMask& mask, EFFECTMASKREQUEST request);
// Makes the graphic's shadow mask on first use and rebuilds it when its
// height, slant, resolution or clip changed, when rendering for output or
// when marked; kept while a move is under way. Returns 1.
int CreateSoftShadowBitmap(CAGGEngine2& engine, CGraphic& graphic, const RECT& visible);
// Rebuilds the feather mask: the nodes in white over transparent black,
// blurred by the feather width over 2.5 in mask mode (the value in the
// first byte). Returns 1.
int CreateFeatherFor(CBlurredMask& mask, const EFFECTMASKREQUEST& request);
