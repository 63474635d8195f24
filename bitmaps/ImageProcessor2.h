// The image processor of the raster engine (surface mode): it works on the
// 32-bit main surface of a graphic's bitmap, writing the surface back into
// the library form around the library's operations (rotation, resampling)
// and loading it again afterwards. An operation on a bitmap without a main
// surface does nothing. User-interface thread only.
#pragma once

#include "bitmaps/ImageProcessor.h"

class CLeadBitmap;
class COVBitmap;
class CEditorLink;

class CImageProcessor2 : public CImageProcessor {
 public:
  // The bitmap's size (of its main surface when it has one); 0 without one.
  int GetImageWidth(CGraphic* graphic) override;
  int GetImageHeight(CGraphic* graphic) override;
  // The main surface's resolution; 1 without a surface.
  int GetResolution(CGraphic* graphic) override;
  // 24 for a main surface without alpha or a graphic without
  // PF4_TRANSBITMAP, else 32.
  int GetBitsPerPixel(CGraphic* graphic) override;
  // No colour count is kept for surfaces: 0.
  int GetColorCount(CGraphic* graphic) override;
  // NeedsTransparency (0) of the graphic: the image commands are offered
  // for a bitmap with a main surface; false for a null graphic.
  bool CanEditImage(CGraphic* graphic) override;
  bool CanCropImage(CGraphic* graphic) override;
  bool CanVectorizeImage(CGraphic* graphic) override;
  bool CanRotateImage(CGraphic* graphic) override;
  bool CanFlipImage(CGraphic* graphic) override;
  // On the main surface: rows reversed, rows in reverse order, colour
  // bytes inverted.
  void Reverse(CGraphic* graphic) override;
  void Flip(CGraphic* graphic) override;
  void Invert(CGraphic* graphic) override;
  // The library's operation between writing the surface back (released)
  // and loading it again from the result (UpdateSurface, the library data
  // freed, with alpha).
  void Rotate(CGraphic* graphic, int hundredths) override;
  void Resample(CGraphic* graphic, int width, int height, int flags, bool keepCache) override;
  // As CImageProcessor, the picture then moved into a main surface (the
  // library data freed).
  void PasteFromClipboard(CBlender* blender) override;

  // Library form to main surface: the surface is reused when it has the
  // library's size, else made anew; alpha from the library for a 32-bit
  // bitmap with withAlpha (a surface whose alpha is all 0 is made opaque),
  // else opaque. PF4_TRANSBITMAP is set, the stale flag cleared; with
  // freeLibraryData the surface is the only copy afterwards. Nothing
  // without library pixels.
  static void UpdateSurface(CGraphic* graphic, bool freeLibraryData, bool withAlpha);
  // As UpdateSurface for a bare bitmap, but the main surface is always
  // replaced and every alpha is 255.
  static void ReloadSurface(CLeadBitmap* bitmap, bool freeLibraryData);
  // The main surface written back into the library form and the graphic's
  // raster cache freed; with release the main surface is deleted.
  static void FlushGraphic(CGraphic* graphic, bool release);
  // For every graphic of the editor whose blend holds an image: its main
  // surface made (UpdateSurface without freeing, with alpha), or written
  // back and deleted (FlushGraphic with release, for those that have one);
  // with the busy cursor and a progress meter over the graphics. Run when
  // the raster engine is chosen, and when another is chosen after it.
  static void UpdateAllSurfaces(CEditorLink* editor);
  static void FlushAllSurfaces(CEditorLink* editor);
};
