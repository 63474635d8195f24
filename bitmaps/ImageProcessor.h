// The image processors: every operation on a bitmap graphic's image that
// depends on the drawing engine goes through the current one. CImageProcessor
// works on the imaging library's form of the bitmap (the standard and
// high-quality engines); CImageProcessor2 (ImageProcessor2.h) on the bitmap's
// 32-bit main surface while the raster engine draws (surface mode). One
// instance of each lives for the whole run; SelectDrawingEngine chooses the
// current one. A null graphic, blend or bitmap makes every operation do
// nothing and every query answer its "none" value. User-interface thread
// only.
#pragma once

class CBlender;
class CGraphic;
class CLeadBitmap;
struct BLENDINVALPHA;

// The bitmap of the graphic's blend, null for none; whether it has a main
// surface.
CLeadBitmap* GetGraphicBitmap(const CGraphic* graphic);
bool HasBitmapSurface(const CGraphic* graphic);

class CImageProcessor {
 public:
  virtual ~CImageProcessor() = default;

  // The image's size in pixels: the blend's (CBlender::GetWidth/GetHeight).
  virtual int GetImageWidth(CGraphic* graphic);
  virtual int GetImageHeight(CGraphic* graphic);
  // Dots per inch across of the library form; 1 without a bitmap.
  virtual int GetResolution(CGraphic* graphic);
  // The blend's bits per pixel.
  virtual int GetBitsPerPixel(CGraphic* graphic);
  // The depth the image is drawn at: 24 for a 32-bit image of a graphic
  // without PF4_TRANSBITMAP, else 32.
  virtual int GetDrawBitsPerPixel(CGraphic* graphic);
  // The library form's number of different colours.
  virtual int GetColorCount(CGraphic* graphic);
  // Height / width in pixels; 1 when the width is 0.
  virtual float GetAspect(CGraphic* graphic);
  // Whether the image commands (crop tool, vectorize, rotate, flip,
  // invert) are offered for the graphic, and the four queries of those
  // commands, answered alike: always here.
  virtual bool CanEditImage(CGraphic* graphic);
  virtual bool CanCropImage(CGraphic* graphic);
  virtual bool CanVectorizeImage(CGraphic* graphic);
  virtual bool CanRotateImage(CGraphic* graphic);
  virtual bool CanFlipImage(CGraphic* graphic);
  // Mirrors the image left to right, turns it upside down, inverts its
  // colours. The library form changes (with the blend's cached inverted
  // alpha mask for the first two) and the graphic's image is marked
  // changed.
  virtual void Reverse(CGraphic* graphic);
  virtual void Flip(CGraphic* graphic);
  virtual void Invert(CGraphic* graphic);
  // Turns the image by hundredths of a degree, counter-clockwise for a
  // positive angle as the graphic's angles go; the image grows to hold the
  // turned picture, uncovered pixels white. The graphic takes the turned
  // size (width and height of its bounds exchanged for a quarter turn), and
  // the bitmap's rows become top-down.
  virtual void Rotate(CGraphic* graphic, int hundredths);
  // Resamples the image to the size in pixels (flags: none defined yet);
  // without keepCache the inverted alpha mask and the blend's cached
  // rendering are dropped.
  virtual void Resample(CGraphic* graphic, int width, int height, int flags, bool keepCache);
  // Replaces the blend's bitmap by the clipboard's picture, rows top-down,
  // in kind 4; the owner takes the profile "sRGB IEC61966-2.1". A
  // clipboard without a picture leaves the blend without a bitmap and its
  // kind and the owner's profile as they were.
  virtual void PasteFromClipboard(CBlender* blender);

 protected:
  // The paste; with loadSurface the bitmap moves into a main surface.
  static void PasteInto(CBlender* blender, bool loadSurface);
};

// The processor of the current drawing engine.
CImageProcessor* GetImageProcessor();
// Whether surface mode is on: the raster engine is the chosen engine and
// CImageProcessor2 is current.
bool IsSurfaceMode();
// Makes CImageProcessor2 current with surface mode on, or CImageProcessor
// with it off (SelectDrawingEngine calls it).
void SelectImageProcessor(bool surfaceMode);

// Gives the cached inverted alpha mask back to the bitmap pool and marks the
// cache invalid.
void ClearInvertedAlphaCache(BLENDINVALPHA& cache);
// GetDrawBitsPerPixel and GetAspect of the current processor.
int GetImageStorageDepth(CGraphic* graphic);
float GetImageAspect(CGraphic* graphic);
