// What flushing a graphic's image needs of the render surfaces that keep an
// image's pixels in a mapped file: whether the image has such a surface,
// the remap of its file view (RemapView) and the write-back of its pixels.
// The render surfaces install their functions when they exist; while a
// function is empty no image has a surface and a flush does nothing.
#pragma once

#include <functional>

class CGraphic;

struct ImageSurfaceHooks {
  // Whether the graphic's image has a render surface.
  std::function<bool(CGraphic& graphic)> hasSurface;
  // Remaps the surface's file view (with a progress display when asked).
  std::function<void(CGraphic& graphic, bool progress)> remapView;
  // Writes the surface back: a mapped view is flushed when written to and
  // unmapped, any other surface is handed to the surface flusher.
  std::function<void(CGraphic& graphic)> flush;
};

ImageSurfaceHooks& GetImageSurfaceHooks();
