// Flushing the pixel surface of a graphic's image to its backing file.
#include "bitmaps/Blender.h"
#include "graphics/Graphic.h"
#include "graphics/ImageSurfaceHooks.h"

ImageSurfaceHooks& GetImageSurfaceHooks() {
  static ImageSurfaceHooks hooks;
  return hooks;
}

void CGraphic::FlushImageSurface(bool remap) {
  if (!Blender || !Blender->GetLeadBitmap()) return;
  ImageSurfaceHooks& hooks = GetImageSurfaceHooks();
  if (!hooks.hasSurface || !hooks.hasSurface(*this)) return;
  if (remap) {
    if (hooks.remapView) hooks.remapView(*this, true);
  } else if (hooks.flush) {
    hooks.flush(*this);
  }
}
