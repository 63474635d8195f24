// The fill dispatch of the raster engine: which fill source, which
// transparency step and which renderer mode paint the inside of one
// graphic (CAGGEngine2::UpdateFeatherMask, AGGEngine2_fill.cpp), chosen
// from the graphic's fill kind (its blend record's Kind), its transparency
// kind (the record's Type), its hard-edge flag and the two display
// switches. Each row is one fill source instanced with one step and, when a
// clip mask applies, the multiply form of the mask step, drawn by
// DrawFillPass in the passes the source reports.
#pragma once

#include "platform/windows/WinTypes.h"
#include "raster/fills/PixGen.h"
#include "raster/renderers/ShapeFillRenderer.h"

class CGraphic;
class CDIBRenderSurface;

// The rows of the dispatch.
enum class FillRow {
  Bitmap,           // a bitmap graphic: its image, bilinear
  ImageFill,        // an image fill: the blend image, or the library picture tiled
  HardEdgeSolid,    // solid, no transparency, hard-edged: no anti-aliasing
  Solid,            // solid, anti-aliased
  Gradient,         // the gradient of the fill kind, with rule T's step
  FlatTransparent,  // solid colour with the step of the transparency kind
  FlatUniformRuns,  // hard-edged solid per colour run, uniform step when shown
  SoftShadow,       // the graphic is itself a soft-shadow graphic
};

struct FillChoice {
  FillRow row = FillRow::Solid;
  PixGenKind gradient = PixGenKind::Solid;  // for FillRow::Gradient
  TransparencyKind step = TransparencyKind::None;
};

// The transparency step of rule T: 2, 12, 13 linear; 3, 4 radial; 1 and
// 15 uniform; any other kind, or transparency not shown, none.
TransparencyKind TransparencyStepOf(int transparencyKind, bool transparencyShown);

// The row for a graphic of fill kind, transparency kind and hard-edge
// flag; bitmap says the graphic is a bitmap graphic for the raster engine
// and imageFill that it has an image fill that is not hidden.
FillChoice SelectFillRow(int fillKind, int transparencyKind, bool hardEdge, bool bitmap,
                         bool imageFill, bool transparencyShown, bool gradientShown);
FillChoice SelectFillRow(CGraphic& graphic);

// The display switches: false when the graphic hides them (PF6_HIDE_TRANS,
// PF6_HIDE_BLEND), true when rendering for output, else true unless the
// view flag hides them (0x400 transparency, 0x200 gradients).
constexpr WORD kViewHideGradients = 0x200;
constexpr WORD kViewHideTransparency = 0x400;
bool IsTransparencyShown(const CGraphic& graphic, bool forOutput, WORD viewFlags);
bool AreGradientsShown(const CGraphic& graphic, bool forOutput, WORD viewFlags);
// The same for the current paint and the current editor's view flags.
bool IsTransparencyShown(const CGraphic& graphic);
bool AreGradientsShown(const CGraphic& graphic);

// The graphic has a library image fill (blend kind 12) naming its picture
// that it does not hide: the fill tiles that picture.
bool ShowsLibraryImageFill(const CGraphic& graphic);

// A bitmap graphic whose image the bilinear fill cannot show as it is
// (hue, contrast or saturation changed, slanted or sheared): its row draws
// through the scratch-image fill instead.
bool NeedsScratchImage(const CGraphic& graphic);

// How the bitmap row draws a bitmap graphic's image.
enum class BitmapRoute {
  Nothing,   // a photomask turned by other than a right angle
  Direct,    // DrawImageDirect: scaled straight into the target, no shape
  Nearest,   // PixGenBitmapNearest over the placed image
  BiLinear,  // PixGenBitmapBiLinear, colour-managed
  Scratch,   // PixGenScratchImage: painted at device size, read under the outline
};

// What the choice of route reads. screen: drawing to the screen; wide: the
// rectangle handed to the dispatch is wider than the target surface;
// rasterMode: "Globals.DrawingMode" is the raster engine (24564), not the
// high-quality engine handing its bitmaps over; bilinearZoomed and smallHQ:
// "Globals.BiLinearZoomedBitmaps" and "Globals.HighQualitySmallBitmaps";
// adjusted: hue, contrast or saturation changed, slanted or sheared (only
// the scratch fill shows those).
struct BitmapRouteCase {
  bool screen = true;
  bool wide = false;
  bool rasterMode = true;
  bool bilinearZoomed = false;
  bool smallHQ = true;
  bool rotated = false;
  bool photomask = false;
  bool photomaskSquare = true;  // the photomask's turn is a right angle (within 0.01)
  bool adjusted = false;
};
BitmapRoute SelectBitmapRoute(const BitmapRouteCase& c);
// The case of a graphic drawn over rect into target, from the settings and
// the current paint.
BitmapRouteCase BitmapRouteCaseOf(const CGraphic& graphic, const RECT& rect,
                                  CDIBRenderSurface& target);

// The renderer mode of a row's solid passes: hard-edged rows are drawn
// without anti-aliasing (SFR_ALIASED); every pixel of them still takes its
// own colour from the source.
DWORD FillRendererMode(const CGraphic& graphic);

// One dispatcher pass: the source drawn in every pass it reports (none
// while it is disabled), over the given prepared outline or the graphic's.
template <class Gen>
void DrawFillPass(CAGGEngine2& engine, CGraphic& graphic, COLORREF colour,
                  CDIBRenderSurface& target, Gen& fill, DWORD mode,
                  CellOutline* outline = nullptr) {
  RECT result;
  RenderFillPasses(result, engine, graphic, colour, target, fill, mode, outline);
}

// Multiplies every byte of the mask by the feather byte at the same place
// over the rectangle (band rows): mask := (feather x (mask + 1)) >> 8. Rows
// that either surface does not hold are left alone.
void MultiplySurfaceRect(CMaskBuffer& mask, CMaskBuffer& feather, const RECT& bandRect);
