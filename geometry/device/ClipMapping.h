// How the raster engine relates the three frames of a clipped drawing: the
// layout's real-world rectangle, the view's device rectangle and the
// rectangle of the scratch surface it draws into.
#pragma once

#include <cstdint>
#include <functional>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

// What ClipMapping::Build reads of the layout editor and of the scratch
// surface, handed in by the caller.
struct ClipMappingSource {
  // The layout's page size in inches.
  float layoutWidth = 0;
  float layoutHeight = 0;
  // The editor's real-world-to-device mapping: a layout rectangle (y up) to
  // the float device rectangle it covers (pixels, y down, top <= bottom).
  // Without one, a pixel stands for a unit.
  std::function<FRECT(const FRECT&)> mapRectToDevice;
  // The surface's own rectangle, used when Build is given none.
  RECT surfaceRect{0, 0, 0, 0};
};

// Plain record, copied by value.
struct ClipMapping {
  // Set by the raster engine itself (its inset and top offset); 0 when built.
  std::int32_t originX;
  std::int32_t originY;
  // (0, 0) to (layout width, layout height), y up.
  FRECT layout;
  // The layout rectangle in device pixels, each edge truncated.
  RECT view;
  RECT surface;
  // The exact size of the float view rectangle.
  float viewWidth;
  float viewHeight;
  // View size over layout size.
  float scaleX;
  float scaleY;
  float spare[2];

  // All rectangles and the origin 0, both scales 1.
  ClipMapping();

  // Fills the mapping for the current layout: the view rectangle is the
  // layout rectangle through the editor's mapping, the surface rectangle the
  // given one or else the surface's own. A layout of width or height 0 has
  // no usable scale: that scale becomes 0 and the answer is false.
  static bool Build(ClipMapping& mapping, const ClipMappingSource& source, const RECT* surfaceRect);
};

// The engine's one shared mapping, made with the default values before the
// program starts and rebuilt before each use.
extern ClipMapping TheClipMapping;
