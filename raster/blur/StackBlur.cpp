#include "raster/blur/StackBlur.h"

#include <algorithm>

// agg_blur.h uses renderer_base without including it. GCC takes the
// reallocation of AGG's pod_vector inside the stack blur for a use after
// free (a false report at AGG's allocator line).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#include <agg2/agg_renderer_base.h>

#include <agg2/agg_blur.h>
#pragma GCC diagnostic pop

#include <agg2/agg_pixfmt_gray.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rendering_buffer.h>
#include <tbb/parallel_invoke.h>

#include "core/logs/Trace.h"
#include "geometry/forms/ValueText.h"
#include "render/DIBRenderSurface.h"

namespace {

// AGG's row accessor over the part of the view at columns [c0, c1) and
// rows [r0, r1), with the view's stride. AGG takes the lowest address of
// the memory, not the top row, when the stride is negative.
void AttachPart(agg::rendering_buffer& rows, const BlurView& view, int c0, int r0, int c1, int r1) {
  BYTE* top = view.Pixel(c0, r0);
  const int h = r1 - r0;
  BYTE* lowest = view.stride < 0 ? top + (h - 1) * view.stride : top;
  rows.attach(lowest, static_cast<unsigned>(c1 - c0), static_cast<unsigned>(h), view.stride);
}

template <unsigned Offset>
void BlurByte(agg::rendering_buffer& rows, unsigned rx, unsigned ry) {
  agg::pixfmt_alpha_blend_gray<agg::blender_gray8, agg::rendering_buffer, 4, Offset> pixels(rows);
  agg::stack_blur_gray8(pixels, rx, ry);
}

void BlurByteAt(agg::rendering_buffer& rows, int channel, unsigned rx, unsigned ry) {
  switch (channel) {
    case 0:
      BlurByte<0>(rows, rx, ry);
      break;
    case 1:
      BlurByte<1>(rows, rx, ry);
      break;
    case 2:
      BlurByte<2>(rows, rx, ry);
      break;
    case 3:
      BlurByte<3>(rows, rx, ry);
      break;
    default:
      break;
  }
}

// One pass over a part of the view in the bytes of the set. All four bytes
// go through AGG's four-channel kernel; fewer, one byte at a time (the
// bytes of a pixel are blurred independently, so the results are the same).
void BlurPart(const BlurView& view, int c0, int r0, int c1, int r1, unsigned rx, unsigned ry,
              unsigned channels) {
  if (c1 <= c0 || r1 <= r0 || (rx == 0 && ry == 0)) return;
  agg::rendering_buffer rows;
  AttachPart(rows, view, c0, r0, c1, r1);
  if ((channels & kBlurAll) == kBlurAll) {
    agg::pixfmt_bgra32 pixels(rows);
    agg::stack_blur_rgba32(pixels, rx, ry);
    return;
  }
  for (int c = 0; c < 4; ++c)
    if (channels & (1u << c)) BlurByteAt(rows, c, rx, ry);
}

unsigned Clamp(unsigned r) { return std::min(r, kMaxBlurRadius); }

// The four bands of n lines: [k n/4, (k + 1) n/4), the last to n.
void Band(int n, int k, int& from, int& to) {
  const int chunk = n / 4;
  from = k * chunk;
  to = k == 3 ? n : (k + 1) * chunk;
}

}  // namespace

BlurView MakeBlurView(BYTE* bits, int width, int height, bool topDown, int left, int top, int right,
                      int bottom) {
  BlurView view;
  if (!bits || width <= 0 || height <= 0) return view;
  view.width = width;
  view.height = height;
  view.stride = topDown ? 4 * width : -4 * width;
  view.first = topDown ? bits : bits + static_cast<std::ptrdiff_t>(height - 1) * 4 * width;
  view.x1 = left;
  view.y1 = top;
  view.x2 = right;
  view.y2 = bottom;
  view.w = right - left;
  view.h = bottom - top;
  return view;
}

BlurView MakeBlurView(CDIBRenderSurface& surface, int left, int top, int right, int bottom) {
  return MakeBlurView(surface.GetBits(), surface.GetWidth(), surface.GetHeight(),
                      surface.IsTopDown(), left, top, right, bottom);
}

void StackBlurBands(const BlurView& view, unsigned rx, unsigned ry, int row0, int row1, int col0,
                    int col1, unsigned channels) {
  if (view.IsEmpty()) return;
  rx = Clamp(rx);
  ry = Clamp(ry);
  if (rx > 0) BlurPart(view, 0, std::max(row0, 0), view.w, std::min(row1, view.h), rx, 0, channels);
  if (ry > 0) BlurPart(view, std::max(col0, 0), 0, std::min(col1, view.w), view.h, 0, ry, channels);
}

void StackBlurSerial(const BlurView& view, unsigned rx, unsigned ry, unsigned channels) {
  StackBlurBands(view, rx, ry, 0, view.h, 0, view.w, channels);
}

void StackBlurInBands(const BlurView& view, unsigned rx, unsigned ry, unsigned channels) {
  if (view.IsEmpty()) return;
  auto rows = [&](int k) {
    int from, to;
    Band(view.h, k, from, to);
    StackBlurBands(view, rx, 0, from, to, 0, 0, channels);
  };
  auto columns = [&](int k) {
    int from, to;
    Band(view.w, k, from, to);
    StackBlurBands(view, 0, ry, 0, 0, from, to, channels);
  };
  // parallel_invoke returns when all four tasks have: every row is blurred
  // before any column pass reads it.
  if (rx > 0)
    tbb::parallel_invoke([&] { rows(0); }, [&] { rows(1); }, [&] { rows(2); }, [&] { rows(3); });
  if (ry > 0)
    tbb::parallel_invoke([&] { columns(0); }, [&] { columns(1); }, [&] { columns(2); },
                         [&] { columns(3); });
}

namespace {

// Sets blue and green to red in every view pixel.
void CopyRedIntoBlueGreen(const BlurView& view) {
  for (int j = 0; j < view.h; ++j) {
    BYTE* p = view.Pixel(0, j);
    for (int i = 0; i < view.w; ++i, p += 4) p[0] = p[1] = p[2];
  }
}

}  // namespace

void StackBlurGrey(const BlurView& view, unsigned rx, unsigned ry) {
  if (view.IsEmpty()) return;
  StackBlurSerial(view, rx, ry, kBlurRed);
  CopyRedIntoBlueGreen(view);
}

void StackBlurGreyInBands(const BlurView& view, unsigned rx, unsigned ry) {
  if (view.IsEmpty()) return;
  StackBlurInBands(view, rx, ry, kBlurRed);
  CopyRedIntoBlueGreen(view);
}

void StackBlurBlueIntoAlpha(const BlurView& view, unsigned rx, unsigned ry, bool parallel) {
  if (view.IsEmpty()) return;
  for (int j = 0; j < view.h; ++j) {
    BYTE* p = view.Pixel(0, j);
    for (int i = 0; i < view.w; ++i, p += 4) p[3] = p[0];
  }
  if (parallel)
    StackBlurInBands(view, rx, ry, kBlurAlpha);
  else
    StackBlurSerial(view, rx, ry, kBlurAlpha);
}

void BlurSurfaceRect(CDIBRenderSurface& surface, int left, int top, int right, int bottom,
                     unsigned radius) {
  const int W = surface.GetWidth(), H = surface.GetHeight();
  if (left < 1) left = 0;
  if (top < 1) top = 0;
  if (right >= W) right = W;
  if (bottom >= H) bottom = H;
  const RECT clipped{left, top, right, bottom};
  TraceMsgUngated("[@OVE2] Blur clip rect: %s (w %d h %d)\n", FormatCRect(clipped).c_str(), W, H);
  StackBlurSerial(MakeBlurView(surface, left, top, right, bottom), radius, radius);
}
