/*
 * Fills a node path into a surface and then blurs the surface or a rectangle of it in place.
 * BuildPath turns the nodes into AGG sub-paths, Fill rasterizes them together, and the flags then
 * pick which bytes are blurred and whether the work runs in bands. The fill must come first
 * because the blur reads its result from the same pixels. Either step can be left out by a flag,
 * though mask mode always fills.
 */
#include "raster/blur/RenderNodesBlurred.h"

#include <algorithm>
#include <vector>

#include <agg2/agg_conv_contour.h>
#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_gray.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "platform/windows/Timers.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineClipState.h"
#include "raster/SectionTimer.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "raster/blur/StackBlur.h"
#include "render/DIBRenderSurface.h"

namespace {

constexpr int kSpeedTag = 31;     // "Speed"
constexpr int kParallelTag = 36;  // "Parallel"

// The nodes as AGG sub-paths: each node with 0x1 starts one (its index is
// kept), every other node is a line-to; nodes before the first start are
// left out.
std::vector<unsigned> BuildPath(agg::path_storage& path, const PathNode* begin, const PathNode* end,
                                const EngineClipState* mapping, double scale, double dx,
                                double dy) {
  std::vector<unsigned> starts;
  // The scale applies only to mapped nodes, while the shift by dx and dy applies to all and is not
  // scaled.
  for (const PathNode* n = begin; n != end; ++n) {
    PathNode p = mapping ? MapPathNode(*mapping, *n) : *n;
    double x = p.x, y = p.y;
    if (mapping) {
      x *= scale;
      y *= scale;
    }
    x += dx;
    y += dy;
    if (p.flags & NODE_START) {
      // The returned index is kept because Fill later adds each sub-path to the rasterizer by it.
      starts.push_back(path.start_new_path());
      path.move_to(x, y);
    } else if (!starts.empty()) {
      path.line_to(x, y);
    }
  }
  return starts;
}

// When ownContour is false the width and join arguments are ignored and AGG's contour defaults
// stay in force.
template <class Renderer>
void Fill(Renderer& base, agg::path_storage& path, const std::vector<unsigned>& starts,
          bool ownContour, double width, int join, bool evenOdd,
          const typename Renderer::color_type& colour) {
  agg::conv_contour<agg::path_storage> contour(path);
  if (ownContour) {
    contour.width(width);
    contour.line_join(static_cast<agg::line_join_e>(join));
  }
  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.filling_rule(evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
  // All sub-paths go into one rasterizer before anything is rendered, so the filling rule sees
  // them together. Under even-odd a sub-path inside another cuts a hole; rendering them one by one
  // would paint over it.
  for (unsigned id : starts) rasterizer.add_path(contour, id);
  agg::scanline_u8 scanline;
  agg::render_scanlines_aa_solid(rasterizer, scanline, base, colour);
}

// The four bands of n lines, the last taking the rest.
void Chunks(int w, int h, int& xc, int& yc) {
  // The two sizes only feed the traces; the band blurs are not given them.
  xc = w / 4;
  yc = h / 4;
}

}  // namespace

void RenderNodesBlurred(const PathNode* begin, const PathNode* end, DWORD colour,
                        CDIBRenderSurface& surface, float blurSize, float contourAmount,
                        const EngineClipState* mapping, float scale, const RECT* blurRect,
                        DWORD flags, DWORD, int lineJoin, bool, bool evenOdd) {
  // Banded blurring needs both the global setting and the absence of RNB_SERIAL.
  const bool parallel = Globals.ParallelBlurs != 0 && !(flags & RNB_SERIAL);
  const bool maskMode = (flags & RNB_MASK) != 0;
  // The timer lives until the function is left, so its line is also written on the early returns.
  CSectionTimer timer("RenderNodesBlurred", "Parallel");
  DebugTraceTagOnly(kSpeedTag, "RenderNodesBlurred");

  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  const int w = surface.GetWidth(), h = surface.GetHeight();

  if (maskMode || !(flags & RNB_BLURONLY)) {
    agg::pixfmt_bgra32 format(rows);
    agg::renderer_base<agg::pixfmt_bgra32> base(format);
    // AGG's clip box includes its last pixel, hence the minus 1.
    base.clip_box(0, 0, w - 1, h - 1);
    // Red of the colour reference into the pixel's red byte.
    const agg::rgba8 c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24);
    agg::path_storage path;
    // Null node pointers give no sub-paths: nothing is filled, but the blur below still runs.
    const std::vector<unsigned> starts =
        begin && end ? BuildPath(path, begin, end, mapping, scale, 0, 0) : std::vector<unsigned>{};
    // Without a mask, a mapping or RNB_OWNJOIN, neither contourAmount nor lineJoin has an effect.
    const bool ownContour = maskMode || mapping || (flags & RNB_OWNJOIN);
    // The sign is turned round, so an amount of -2 becomes a contour width of 2. The width is in
    // surface pixels and is not multiplied by the scale.
    Fill(base, path, starts, ownContour, -contourAmount, lineJoin, evenOdd, c);
  }

  // This also holds in mask mode, where the filled pixels then stay as they are and are not made
  // grey.
  if (flags & RNB_NOBLUR) return;
  // The radius is rounded to the nearest whole pixel: 4.4 gives 4 and 4.6 gives 5. Negative sizes
  // are raised to 0 first, as converting a negative float to unsigned is undefined.
  const unsigned r = static_cast<unsigned>(std::max(0.0f, blurSize + 0.5f));

  if (blurRect) {
    // The rectangle is cut to the surface so that the blur cannot reach pixels outside the buffer;
    // a rectangle wholly outside leaves an empty view and ends the call.
    const RECT b{std::max<LONG>(0, blurRect->left), std::max<LONG>(0, blurRect->top),
                 std::min<LONG>(w, blurRect->right), std::min<LONG>(h, blurRect->bottom)};
    const BlurView view = MakeBlurView(surface, b.left, b.top, b.right, b.bottom);
    if (view.IsEmpty()) return;
    int xc, yc;
    Chunks(view.w, view.h, xc, yc);
    if (parallel) {
      DebugTraceTagOnly(kParallelTag, "%p Parallel Shadow (clip %d x %d)",
                        static_cast<const void*>(begin), view.w, view.h);
      DebugTraceTagOnly(kParallelTag, "%p Parallel Shadow (xchunk %d, ychunk %d)",
                        static_cast<const void*>(begin), xc, yc);
    }
    // Mask mode is settled before the channel flags are looked at, so RNB_ONECHANNEL, RNB_ALPHA
    // and RNB_FIRSTALPHA change nothing for a mask with a blur rectangle.
    if (maskMode) {
      // The red byte blurred and made grey, in bands or serially: the mask
      // ends in the first byte, the same bytes whichever form runs.
      if (parallel)
        StackBlurGreyInBands(view, r, r);
      else
        StackBlurGreyRect(view, r, r);
      return;
    }
    const DWORD started = GetTickCount();
    // The serial and the parallel forms blur the same bytes of the same
    // rectangle.
    if (flags & RNB_ONECHANNEL) {
      // This form takes the parallel choice as an argument, unlike the others, which have separate
      // functions for bands and serial work.
      StackBlurBlueIntoAlpha(view, r, r, parallel);
    } else {
      // RNB_ALPHA wins when RNB_FIRSTALPHA is set as well; with neither, all channels are blurred.
      const unsigned set = (flags & RNB_ALPHA)        ? kBlurAlpha
                           : (flags & RNB_FIRSTALPHA) ? kBlurBlueAlpha
                                                      : kBlurAll;
      if (parallel)
        StackBlurInBands(view, r, r, set);
      else
        StackBlurSerial(view, r, r, set);
    }
    TraceMsg("stack blur (%s) (%d x %d), size %f, time: %d ms",
             parallel ? "parallel_invoke" : "std", w, h, static_cast<double>(blurSize),
             static_cast<int>(GetTickCount() - started));
    return;
  }

  // Without a rectangle the whole surface is blurred, including whatever it held before the fill.
  const BlurView view = MakeBlurView(surface, 0, 0, w, h);
  if (parallel) {
    int xc, yc;
    Chunks(w, h, xc, yc);
    DebugTraceTagOnly(kParallelTag, "Parallel Feather");
    DebugTraceTagOnly(kParallelTag, "%p Parallel Shadow (xchunk %d, ychunk %d)",
                      static_cast<const void*>(begin), xc, yc);
  }
  // Only RNB_ONECHANNEL selects channels here. RNB_ALPHA and RNB_FIRSTALPHA are not consulted, so
  // a call with just one of them blurs all channels, and a mask without RNB_ONECHANNEL does too.
  if (flags & RNB_ONECHANNEL) {
    // A mask keeps its blurred result in the first byte, whereas other surfaces receive the
    // blurred blue byte in alpha.
    if (maskMode)
      parallel ? StackBlurInBands(view, r, r, kBlurBlue) : StackBlurFirstByteRect(view, r, r);
    else
      StackBlurBlueIntoAlpha(view, r, r, parallel);
  } else if (parallel) {
    StackBlurInBands(view, r, r, kBlurAll);
  } else {
    StackBlurSerial(view, r, r, kBlurAll);
  }
}
