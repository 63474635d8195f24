// The raster path of one graphic: its flattened path items, the affine that
// maps the graphic's own units to device sub-pixels (1/256 pixel), and the
// bounds of its chord points. Lives for one drawing of one graphic.
#pragma once

#include <agg2/agg_trans_affine.h>

#include <cstdint>
#include <vector>

#include "geometry/frect.h"

class CBaseGraphic;
class VECLIST;

// An item's flags: a flattened vertex (chord point), and with it the start
// of a contour.
constexpr std::uint32_t kGPathChordPoint = 0x80000000u;
constexpr std::uint32_t kGPathContourStart = 0x1u;

struct GPathItem {
  std::uint32_t flags = 0;
  double x = 0;
  double y = 0;
  std::uint32_t vectorFlags = 0;  // the flags of the element it came from
};

// The drawing surface: the world rectangle in layout units (y up), the
// device origin and size in pixels and the device pixels per layout unit.
struct GPathSurface {
  FRECT world;
  int orgX = 0;
  int orgY = 0;
  int width = 0;
  int height = 0;
  double realScaleX = 1;
  double realScaleY = 1;
};

class GPath {
 public:
  // The items made afresh from the vector list: every element flattened
  // into chord points in the graphic's own units, each with the flag word
  // of the element it came from, a loop's start as a contour start.
  void BuildFromVectors(VECLIST& vectors);
  // The graphic transform becomes the graphic's placement affine.
  void SetGraphicTransform(const CBaseGraphic& graphic);
  // The device transform: the graphic transform, y flipped, moved to the
  // world's top-left, scaled to device pixels, moved to the device origin
  // and scaled to 1/256 pixel. Returns whether it differs from the
  // reference transform by more than 1e-14 in some coefficient.
  bool SetDeviceTransform(const GPathSurface& surface);
  // The bounds of the chord points, also kept in bounds.
  FRECT CalcChordBounds();

  std::vector<GPathItem> items;
  agg::trans_affine graphicTransform;
  agg::trans_affine deviceTransform;
  agg::trans_affine referenceTransform;  // kept by the drawing engine
  FRECT bounds;
  bool differs = false;
};
