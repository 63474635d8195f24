// The raster engine's stack blur: AGG's stack blur kernels applied to a
// rectangle of a 32-bit surface, to one chosen byte, to all four bytes, or
// to the red byte copied into blue and green, serially or as four row
// bands followed by four column bands run as parallel tasks.
//
// A pass reads and writes only the line it blurs, so a horizontal pass over
// a band of rows (or a vertical pass over a band of columns) gives the same
// bytes as the same pass over the whole rectangle: the parallel form is
// exact. Its vertical tasks start only after every horizontal task has
// returned.
#pragma once

#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;

// A rectangle of a 32-bit surface as the blur sees it. `first` is the
// surface's top row on screen and `stride` the signed step in bytes from one
// screen row to the next (negative for a bottom-up surface); view pixel
// (i, j) is surface pixel (x1 + i, y1 + j). The view's edges are the blur's
// image edges: nothing outside it is read or written.
struct BlurView {
  BYTE* first = nullptr;
  int stride = 0;
  int width = 0;                       // of the surface
  int height = 0;                      // of the surface
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x2 and y2 exclusive
  int w = 0, h = 0;

  BYTE* Pixel(int i, int j) const { return first + (y1 + j) * stride + (x1 + i) * 4; }
  bool IsEmpty() const { return !first || w <= 0 || h <= 0; }
};

// The view of the rectangle (taken as it stands) of a 32-bit surface in
// its row order.
BlurView MakeBlurView(CDIBRenderSurface& surface, int left, int top, int right, int bottom);
// The same over bits of a top-down (or bottom-up) surface of width x height.
BlurView MakeBlurView(BYTE* bits, int width, int height, bool topDown, int left, int top, int right,
                      int bottom);

// The bytes a blur works on: a set of the four bytes of each pixel.
constexpr unsigned kBlurBlue = 0x1;
constexpr unsigned kBlurGreen = 0x2;
constexpr unsigned kBlurRed = 0x4;
constexpr unsigned kBlurAlpha = 0x8;
constexpr unsigned kBlurAll = 0xF;
constexpr unsigned kBlurBlueAlpha = kBlurBlue | kBlurAlpha;

// The largest radius; larger radii blur with it.
constexpr unsigned kMaxBlurRadius = 254;

// Blurs the view's rows [row0, row1) horizontally with radius rx, then its
// columns [col0, col1) vertically with radius ry, in the bytes of the set.
// A radius of 0 skips its pass; ranges are cut to the view.
void StackBlurBands(const BlurView& view, unsigned rx, unsigned ry, int row0, int row1, int col0,
                    int col1, unsigned channels = kBlurAll);
// The whole view, all rows then all columns.
void StackBlurSerial(const BlurView& view, unsigned rx, unsigned ry, unsigned channels = kBlurAll);
// The whole view in four row bands, [0, h/4), [h/4, 2(h/4)), [2(h/4), 3(h/4)),
// [3(h/4), h), as four parallel tasks, then in the four column bands cut
// the same way from w. The same bytes as StackBlurSerial.
void StackBlurInBands(const BlurView& view, unsigned rx, unsigned ry, unsigned channels = kBlurAll);
// One byte (0 blue, 1 green, 2 red, 3 alpha) of the whole view, rows then
// columns: one of the four tasks of a per-channel blur.
// Only the tests call it; defined in tests/support/probes.
void StackBlurChannelTask(const BlurView& view, unsigned rx, unsigned ry, int channel);
// The four bytes as four parallel per-channel tasks.
// Only the tests call it; defined in tests/support/probes.
void StackBlurPerChannel(const BlurView& view, unsigned rx, unsigned ry);
// Blurs the red byte, then sets blue and green to it in every view pixel
// (also with both radii 0), so that the view becomes grey.
void StackBlurGrey(const BlurView& view, unsigned rx, unsigned ry);

// The band forms the blurred-node renderer hands its tasks: rows
// [row0, row1) horizontally, then columns [col0, col1) vertically, in all
// four bytes, the first (blue) and alpha bytes, the alpha byte alone, or
// the one byte of the index (0 blue, 1 green, 2 red, 3 alpha).
inline void StackBlurRGBABands(const BlurView& view, unsigned rx, unsigned ry, int row0, int row1,
                               int col0, int col1) {
  StackBlurBands(view, rx, ry, row0, row1, col0, col1, kBlurAll);
}
inline void StackBlurFirstAlphaBands(const BlurView& view, unsigned rx, unsigned ry, int row0,
                                     int row1, int col0, int col1) {
  StackBlurBands(view, rx, ry, row0, row1, col0, col1, kBlurBlueAlpha);
}
inline void StackBlurAlphaBands(const BlurView& view, unsigned rx, unsigned ry, int row0, int row1,
                                int col0, int col1) {
  StackBlurBands(view, rx, ry, row0, row1, col0, col1, kBlurAlpha);
}
inline void StackBlurChannelBands(const BlurView& view, unsigned rx, unsigned ry, int row0,
                                  int row1, int col0, int col1, int byteIndex) {
  if (byteIndex < 0 || byteIndex > 3) return;
  StackBlurBands(view, rx, ry, row0, row1, col0, col1, 1u << byteIndex);
}
// The serial whole-view forms: the red byte made grey (as StackBlurGrey),
// the first and alpha bytes, the first byte alone.
inline void StackBlurGreyRect(const BlurView& view, unsigned rx, unsigned ry) {
  StackBlurGrey(view, rx, ry);
}
inline void StackBlurFirstAlpha(const BlurView& view, unsigned rx, unsigned ry) {
  StackBlurSerial(view, rx, ry, kBlurBlueAlpha);
}
inline void StackBlurFirstByteRect(const BlurView& view, unsigned rx, unsigned ry) {
  StackBlurSerial(view, rx, ry, kBlurBlue);
}
// StackBlurGreyRect in four row bands, then four column bands: the same
// bytes.
void StackBlurGreyInBands(const BlurView& view, unsigned rx, unsigned ry);
// The blue byte blurred into the alpha byte: alpha takes the blue byte of
// each view pixel and is then blurred both ways (in four bands when
// parallel); blue, green and red stay as they were.
void StackBlurBlueIntoAlpha(const BlurView& view, unsigned rx, unsigned ry, bool parallel);

// Blurs a rectangle of a 32-bit surface in place, both ways with the
// radius, all four bytes: left and top below 1 become 0, right and bottom
// at or past the surface's width and height become them. Traces the
// clipped rectangle.
void BlurSurfaceRect(CDIBRenderSurface& surface, int left, int top, int right, int bottom,
                     unsigned radius);
