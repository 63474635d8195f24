// The image generators: an image sampled through a transform from device
// pixels to image pixels, nearest neighbour or bilinear, clipped to the
// image (outside it the background colour) or wrapped in both directions
// (tiled). The sampling is AGG's: the linear span interpolator (8 subpixel
// bits) steps one pixel per request, and AGG's nearest and bilinear RGBA
// filters read the image through AGG's clipping or wrapping accessor. The
// accessor belongs to the generator, so that no two fills share one.
//
// After the sample, in this order: the colour transform (a colour
// management table of 2^24 entries, index red << 16 | green << 8 | blue,
// entry blue in bits 16-23, green 8-15, red 0-7), the alpha policy (an
// image without alpha is opaque), the brightness offset on the colour
// bytes, the transparency step, the mask step.
#pragma once

#include <cstdint>
#include <type_traits>

#include <agg2/agg_image_accessors.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_span_image_filter_rgba.h>
#include <agg2/agg_span_interpolator_linear.h>
#include <agg2/agg_trans_affine.h>

#include "bitmaps/colormanagement/BitmapCM.h"
#include "raster/AGGEngine2.h"
#include "raster/fills/BitmapPlacement.h"
#include "raster/fills/PixGen.h"
#include "render/DIBRenderSurface.h"

namespace pixgen {

using ImagePixFmt = agg::pixfmt_bgra32;
using ImageInterpolator = agg::span_interpolator_linear<agg::trans_affine, 8>;
using ClipAccessor = agg::image_accessor_clip<ImagePixFmt>;
using WrapAccessor = agg::image_accessor_wrap<ImagePixFmt, agg::wrap_mode_repeat_auto_pow2,
                                              agg::wrap_mode_repeat_auto_pow2>;

// The interpolator as AGG's filters see it when they are asked for one
// pixel: the span is begun by the generator, so begin does nothing, and
// each pixel reads the current position and steps it.
struct SteppedInterpolator {
  using trans_type = agg::trans_affine;
  ImageInterpolator* inner = nullptr;
  void begin(double, double, unsigned) {}
  void coordinates(int* x, int* y) const { inner->coordinates(x, y); }
  void operator++() { ++*inner; }
};

template <class Accessor>
using NearestFilter = agg::span_image_filter_rgba_nn<Accessor, SteppedInterpolator>;
template <class Accessor>
using BilinearFilter = agg::span_image_filter_rgba_bilinear<Accessor, SteppedInterpolator>;

struct NearestClipped {
  using Accessor = ClipAccessor;
  using Filter = NearestFilter<ClipAccessor>;
};
struct BilinearClipped {
  using Accessor = ClipAccessor;
  using Filter = BilinearFilter<ClipAccessor>;
};
struct BilinearWrapped {
  using Accessor = WrapAccessor;
  using Filter = BilinearFilter<WrapAccessor>;
};

}  // namespace pixgen

template <class Sampling, class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenBitmap : PixGen {
  PixGenBitmap() : m_pixfmt(m_rows), m_filter(m_accessor, m_stepped) {
    m_stepped.inner = &m_interpolator;
  }

  // The image's rows (row 0 the top row, whichever way the surface stores
  // them), the transform from device pixels to image pixels, the offset
  // added to a span's start, the background colour outside a clipped
  // image. The descriptor is copied; the engine (for the mask and the band
  // offset of the radial step) is the descriptor's. The image must outlive
  // the generator.
  void Attach(CDIBRenderSurface& image, const agg::trans_affine& deviceToImage,
              const TransparencyParams& params,
              EnginePixel background = EnginePixel{255, 255, 255, 0}, double dx = 0,
              double dy = 0) {
    const int w = image.GetWidth(), h = image.GetHeight();
    const int stride = 4 * w;
    m_rows.attach(image.GetBits(), static_cast<unsigned>(w), static_cast<unsigned>(h),
                  image.IsTopDown() ? stride : -stride);
    m_pixfmt.attach(m_rows);
    m_transform = deviceToImage;
    m_interpolator.transformer(m_transform);
    m_dx = dx;
    m_dy = dy;
    m_params = params;
    m_pEngine = params.engine;
    if constexpr (std::is_same_v<typename Sampling::Accessor, pixgen::ClipAccessor>) {
      m_accessor = pixgen::ClipAccessor(
          m_pixfmt, agg::rgba8(background.r, background.g, background.b, background.a));
    } else if (w > 0 && h > 0) {
      m_accessor = pixgen::WrapAccessor(m_pixfmt);
    }
    // An image without pixels has nothing to sample or wrap.
    if (!image.GetBits() || w <= 0 || h <= 0) m_bEnabled = 0;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
  }

  // The set-up from a graphic: its image placed by the sampling form's
  // placement (bilinear for the bilinear and tiled forms, nearest for the
  // nearest form), with the placement's own path, alpha policy and colour
  // map. Without an image to draw the generator is disabled. The engine
  // is the view's, also in the caller's descriptor.
  void Init(CGraphic& graphic, TransparencyParams& params, const EngineClipState& view) {
    InitFrame(params, view);
    m_placement = std::is_same_v<Sampling, pixgen::NearestClipped>
                      ? PlaceBitmapNearest(graphic, view)
                      : PlaceBitmapBiLinear(graphic, view);
    if (!m_placement.source) {
      m_bEnabled = 0;
      return;
    }
    Attach(*m_placement.source, m_placement.deviceToImage, params, EnginePixel{255, 255, 255, 0},
           0.5, 0.5);
    m_nodes = m_placement.nodes;
    m_bHasAlpha = m_placement.hasAlpha ? 1 : 0;
    m_pColourTable = m_placement.colourTable;
  }

  void BeginSpan(int x, int y, unsigned len) {
    m_interpolator.begin(x + m_dx, y + m_dy, len);
    m_row = y;
    m_color = EnginePixel{255, 255, 255, 255};
  }

  void ColourAt(int x, int y) {
    agg::rgba8 c;
    m_filter.generate(&c, x, y, 1);
    m_color = EnginePixel{c.b, c.g, c.r, c.a};
    if (m_pColourTable) {
      const std::uint32_t e = m_pColourTable[CBitmapCM::TableIndex(c.r, c.g, c.b)];
      m_color.b = static_cast<std::uint8_t>(e & 255);
      m_color.g = static_cast<std::uint8_t>((e >> 8) & 255);
      m_color.r = static_cast<std::uint8_t>((e >> 16) & 255);
    }
    if (!m_bHasAlpha) m_color.a = 255;
    if (m_nBrightness != 0) {
      auto add = [this](std::uint8_t v) {
        const int s = v + m_nBrightness;
        return static_cast<std::uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s);
      };
      m_color.b = add(m_color.b);
      m_color.g = add(m_color.g);
      m_color.r = add(m_color.r);
    }
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  // The column form: the stored column is the pixel coloured, then it
  // advances; the sample follows the interpolator as in ColourAt.
  void SetColumn(int x) { m_column = x; }
  void NextColour() { ColourAt(m_column++, m_row); }

  BYTE m_bHasAlpha = 1;
  const std::uint32_t* m_pColourTable = nullptr;  // null: no colour transform
  int m_nBrightness = 0;
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
  BitmapPlacement m_placement;  // what Init placed

 private:
  agg::rendering_buffer m_rows;
  pixgen::ImagePixFmt m_pixfmt;
  agg::trans_affine m_transform;
  pixgen::ImageInterpolator m_interpolator{m_transform};
  typename Sampling::Accessor m_accessor;
  pixgen::SteppedInterpolator m_stepped;
  typename Sampling::Filter m_filter;
  double m_dx = 0, m_dy = 0;
  int m_row = 0;
  int m_column = 0;
};

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
using PixGenBitmapNearest = PixGenBitmap<pixgen::NearestClipped, Step, Mask>;
template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
using PixGenBitmapBiLinear = PixGenBitmap<pixgen::BilinearClipped, Step, Mask>;
template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
using PixGenBitmapTiled = PixGenBitmap<pixgen::BilinearWrapped, Step, Mask>;
