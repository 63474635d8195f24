// AGGPixBuf: the pixel cache of one graphic under the high-quality engine:
// a 32-bit colour buffer (bytes blue, green, red, alpha; normally the bits of
// the graphic's cache surface) and an 8-bit coverage buffer of the same
// width and height. The height holds the visible rows plus `margin` rows
// above and below, room for blurs. Compositing puts the visible part onto a
// target surface, straight or blended by the colour's fourth byte.
//
// Ownership: the coverage buffer is always owned; the colour buffer only
// when `ownsColour` is set (Init, Allocate with own colour), else it belongs
// to the surface the record was attached to, which must outlive the record
// or be re-attached. User-interface thread only.
#pragma once

#include <agg2/agg_pixfmt_gray.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_rendering_buffer.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/windows/WinTypes.h"

class CRenderSurface;
class CDIBRenderSurface;

// A walk over the rows of one buffer: the current row, the last row, and
// the row's first byte; Next answers false once it passes the last row.
struct PixBufRowCursor {
  int row = 0;
  int last = -1;
  BYTE* ptr = nullptr;
  int stride = 0;  // bytes from one row to the next, signed

  void Start(BYTE* rowZero, int rowStride, int first, int rows) {
    row = first;
    last = rows - 1;
    stride = rowStride;
    ptr = rowZero + static_cast<std::ptrdiff_t>(first) * rowStride;
  }
  bool Valid() const { return row <= last && ptr != nullptr; }
  bool Next() {
    ++row;
    ptr += stride;
    return row <= last;
  }
};

class AGGPixBuf {
 public:
  using ColourFormat = agg::pixfmt_rgba32;
  using CoverageFormat = agg::pixfmt_gray8;

  AGGPixBuf() = default;
  ~AGGPixBuf();
  AGGPixBuf(const AGGPixBuf&) = delete;
  AGGPixBuf& operator=(const AGGPixBuf&) = delete;

  // A record over the surface's pixels: width, height and row order from
  // the surface, colour not owned, coverage allocated (zeroed). False when
  // the surface has no pixels or the coverage cannot be allocated; the
  // record is then empty.
  bool Attach(CDIBRenderSurface& surface, const RECT& effect, const RECT& inset,
              const RECT& extension);
  // An empty record; both buffers allocated (zeroed) when width x height is
  // not 0. False when an allocation failed.
  bool Init(int w, int h);
  // (Re)allocates the coverage buffer and, with ownColour, the colour
  // buffer; resets insets, margin, flags and cursors and rebuilds the views.
  // False (and an empty record) when an allocation fails or the size
  // overflows.
  bool Allocate(int w, int h, bool ownColour, bool topDown);
  // Points the record at another surface of the same kind (the clip
  // scratch); the coverage is reallocated when the size differs. flags bit
  // 1 keeps the coverage contents when the size is unchanged.
  bool AttachToSurface(CDIBRenderSurface& surface, DWORD flags);

  // Every colour byte 0; every coverage byte the value.
  void ClearColour();
  void FillCoverage(BYTE value);
  // The visible rows (without the margins) filled with one pixel (byte
  // order blue, green, red, alpha as stored in the DWORD).
  void FillVisible(DWORD pixel);

  // Folds the coverage into the colour's fourth byte (see the .cpp) and
  // notes each row's shown columns (rowSpans).
  void MergeCoverageIntoAlpha();
  // The colour pixel (x, y), or null outside the buffer.
  DWORD* ColourPixelAt(int x, int y);
  BYTE* CoveragePixelAt(int x, int y);

  // Puts the part of the cache that shows at target pixels [left, right) x
  // [top, bottom) onto the target, through the first byte of the clip
  // surface when one is given. Answers IsRenderingForOutput.
  bool Composite(CDIBRenderSurface& target, int left, int top, int right, int bottom,
                 CDIBRenderSurface* clip);

  // The bytes both buffers take.
  std::size_t MemoryBytes() const;

  // Row zero of each buffer and the signed strides in bytes.
  BYTE* ColourRow(int y) { return colourView.row_ptr(y); }
  BYTE* CoverageRow(int y) const { return coverage + static_cast<std::ptrdiff_t>(y) * width; }

  int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
  int margin = 0;
  int width = 0, height = 0;
  BYTE* colour = nullptr;  // row 0 as the view sees it: the lowest address
  BYTE* coverage = nullptr;
  std::int32_t colourBytes = 0;
  BYTE ownsColour = 0;
  BYTE topDown = 1;
  RECT effectRect{0, 0, 0, 0};
  RECT previousRect{0, 0, 0, 0};
  RECT previousInset{0, 0, 0, 0};
  RECT effectExtension{0, 0, 0, 0};
  BYTE blendCoverage = 0;
  BYTE valid = 0;
  BYTE transparentTarget = 0;
  // Per row, the first column whose fourth byte is not 0 and the column
  // after the last one (first == end: nothing shows), noted by the merge;
  // empty while unknown. Compositing onto an opaque target walks only
  // these columns: a pixel that shows nothing leaves the target as it is.
  // Every other write to the colour forgets them.
  std::vector<std::int32_t> rowSpans;
  PixBufRowCursor colourCursor;
  PixBufRowCursor coverageCursor;
  agg::rendering_buffer colourView;
  agg::rendering_buffer coverageView;
  ColourFormat colourFormat{colourView};
  CoverageFormat coverageFormat{coverageView};
  agg::renderer_base<ColourFormat> colourRenderer{colourFormat};
  agg::renderer_base<CoverageFormat> coverageRenderer{coverageFormat};

 private:
  void FreeBuffers();
  void BuildViews();
  // Row 0 of the colour buffer in memory and its signed stride.
  BYTE* ColourRowZero() const;
  int ColourStride() const { return topDown ? width * 4 : -width * 4; }
};

// The 256 x 256 table M[a][v] = floor(a x v / 255) of the opaque blends.
const std::uint8_t* CompositeProductTable();

// The cache's coverage multiplied by the ink of a black-on-white rendering
// of the graphic in the surface (its first byte; white clears, black keeps)
// and by the opacity (0..1). The surface has the cache's size.
void MultiplyMaskByInkCoverage(CDIBRenderSurface& surface, AGGPixBuf& cache, double opacity);
