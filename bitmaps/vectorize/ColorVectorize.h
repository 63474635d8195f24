// Colour vectorizing of an image: in line art the image is framed in
// white; it is reduced to its palette (the picked colours, or white and
// black), cleaned of dirt pixels, its regions traced and cut into runs, the
// runs traced into lines and arcs with an image style, or into Bezier
// curves, and the result placed on the rectangle the image covers, the
// frame's border loop removed when asked. Each region gives one loop that
// starts with its colour (VT_NEWCOLOR); the holes of a shape are the loops
// of the regions it encloses, drawn after it, so that in line art (colours
// cleared) the loops read with the even-odd rule give the coloured area.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bitmaps/vectorize/ImageStyle.h"
#include "bitmaps/vectorize/PixelImage.h"
#include "geometry/frect.h"

class CProcessDialog;
class VECLIST;

struct ColorVectorizeOptions {
  bool smooth = false;       // tangency forced on every traced loop
  bool removeBorder = true;  // the outermost loop (the frame) goes
  bool lineArt = true;       // framed in white first; colour marks cleared
  bool linesOnly = false;    // straight lines only
  bool sharedEdges = true;   // common boundaries cut and traced once
  // The colours (COLORREF) the image is reduced to, at most 256 used; empty
  // for white and black (the automatic run).
  std::vector<std::uint32_t> palette;
  bool bezier = false;             // loops fitted with Bezier curves
  float bezierTolerance = 0.002f;  // a share of each loop's height
  bool corners = false;            // Bezier runs cut at corners
  // A colour (COLORREF) the image is framed in by one pixel before
  // anything else, or -1: the pick tool's frame of a bitmap whose edges
  // hold several colours. The placement grows with the frame.
  long long frameColor = -1;
  // Stage texts and the bar (0 ... 1000) of the run; may be null.
  CProcessDialog* progress = nullptr;
};

// Images of more pixels than this are not traced (the tracer's limit).
constexpr long long kMaxVectorizePixels = 64LL * 1024 * 1024;

// A 3 x 3 majority filter for isolated pixels, in place: a pixel isolated
// both ways (across and down), or isolated one way and part of a two-pixel
// speck, takes the most frequent colour of its eight neighbours (the first
// in the order up-left, up, up-right, left, right, down-left, down,
// down-right on a tie). Outer rows and columns never change.
void FilterDirtPixels(CPixelImage& image);
// Every pixel takes the nearest palette colour (RGB distance; the first on
// a tie). An empty palette changes nothing.
void ReduceToPalette(CPixelImage& image, const std::vector<std::uint32_t>& palette);
// A one-pixel border of the colour on every side, the old pixels in the
// middle.
void FrameWithColor(CPixelImage& image, std::uint32_t colour);
// Deletes the outermost loop: the loops are put in nesting order and the
// loop of the first element that ends on the last loop's start goes. With
// an open loop only the nesting order is made. True when a loop went.
bool RemoveBorderLoop(VECLIST& vectors);

// Traces the image; covered is the layout rectangle (y up) the image
// covers, pixels square. Throws std::invalid_argument when nothing is left
// to trace (an empty image, or every region a speck of at most 4 x 4).
std::unique_ptr<VECLIST> ColorVectorizeImage(const CPixelImage& image, const FRECT& covered,
                                             const CImageStyle& style,
                                             const ColorVectorizeOptions& options);
