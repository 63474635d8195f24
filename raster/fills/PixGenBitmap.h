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
#include <cstring>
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

// Asks for the cache line of an image pixel ahead of its read.
inline void Prefetch(const std::uint8_t* p) {
#if defined(__SSE2__)
  _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0);
#else
  (void)p;
#endif
}

// AGG's bilinear sample of four pixels (memory order, four bytes each):
// a and b side by side, c and d below them, at the subpixel fractions fx
// and fy (0..255): for each byte (scale * scale / 2 + the sum of the four
// bytes times their weights (scale - fx) (scale - fy), fx (scale - fy),
// (scale - fx) fy, fx fy) >> 16. The sum is taken a row at a time, which
// is the same integer: each row's r = (scale - fx) a + fx b is at most
// 256 x 255, and (scale - fy) r0 + fy r1 is taken in 16-bit multiplies as
// 256 times that of the high bytes of r0 and r1 plus that of their low
// bytes.
inline EnginePixel BilinearSample(const std::uint8_t* a, const std::uint8_t* b,
                                  const std::uint8_t* c, const std::uint8_t* d, unsigned fx,
                                  unsigned fy) {
  constexpr unsigned kScale = agg::image_subpixel_scale;
  static_assert(kScale == 256, "the row sums must fit 16 bits");
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // Each byte of the left pixel beside the same byte of the right one, as
  // 16-bit lanes, against the weights (scale - f, f) in pairs.
  auto pairs = [zero](const std::uint8_t* left, const std::uint8_t* right) {
    std::uint32_t l, r;
    std::memcpy(&l, left, 4);
    std::memcpy(&r, right, 4);
    return _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(l)),
                                               _mm_cvtsi32_si128(static_cast<int>(r))),
                             zero);
  };
  auto weights = [](unsigned f) {
    return _mm_set1_epi32(static_cast<int>((kScale - f) | (f << 16)));
  };
  const __m128i wx = weights(fx), wy = weights(fy);
  const __m128i r0 = _mm_madd_epi16(pairs(a, b), wx);
  const __m128i r1 = _mm_madd_epi16(pairs(c, d), wx);
  const __m128i both = _mm_or_si128(r0, _mm_slli_epi32(r1, 16));
  const __m128i high = _mm_madd_epi16(_mm_srli_epi16(both, 8), wy);
  const __m128i low = _mm_madd_epi16(_mm_and_si128(both, _mm_set1_epi16(0xFF)), wy);
  __m128i sum = _mm_add_epi32(_mm_slli_epi32(high, 8), low);
  sum =
      _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(static_cast<int>(kScale * kScale / 2))), 16);
  sum = _mm_packs_epi32(sum, sum);
  sum = _mm_packus_epi16(sum, sum);
  const auto packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sum));
  EnginePixel out;
  std::memcpy(&out, &packed, 4);
  return out;
#else
  const unsigned w00 = (kScale - fx) * (kScale - fy), w01 = fx * (kScale - fy);
  const unsigned w10 = (kScale - fx) * fy, w11 = fx * fy;
  std::uint8_t out[4];
  for (int k = 0; k < 4; ++k)
    out[k] = static_cast<std::uint8_t>(
        (kScale * kScale / 2 + w00 * a[k] + w01 * b[k] + w10 * c[k] + w11 * d[k]) >> 16);
  return EnginePixel{out[0], out[1], out[2], out[3]};
#endif
}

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
      const std::uint8_t outside[4] = {background.b, background.g, background.r, background.a};
      std::memcpy(m_background, outside, 4);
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
    Adjust(m_color);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  // The clipped bilinear kind without steps gives a span's colours at once:
  // AGG's sum (the same weights, rounding and shift) read straight from the
  // rows, with the background in place of each pixel outside the image as
  // AGG's clipping accessor reads it. The interpolator steps as the filter
  // steps it.
  static constexpr bool kSpanColours =
      Step::kNone && Mask::kNone && std::is_same_v<Sampling, pixgen::BilinearClipped>;
  void SpanColours(int, int, unsigned n, EnginePixel* out) {
    constexpr int kShift = agg::image_subpixel_shift;
    constexpr int kMask = agg::image_subpixel_mask;
    constexpr int kHalf = agg::image_subpixel_scale / 2;
    const int w = static_cast<int>(m_pixfmt.width()), h = static_cast<int>(m_pixfmt.height());
    const bool adjusts = m_pColourTable || !m_bHasAlpha || m_nBrightness != 0;
    const std::uint8_t* top = m_rows.row_ptr(0);
    const std::ptrdiff_t stride = m_rows.stride();
    // The interpolator in a local, so that the stores of the colours
    // (bytes, which may alias anything) leave it in registers.
    pixgen::ImageInterpolator at = m_interpolator;
    constexpr unsigned kBlock = 64;
    int xs[kBlock], ys[kBlock];
    for (unsigned done = 0; done < n; done += kBlock) {
      const unsigned m = n - done < kBlock ? n - done : kBlock;
      // The sample positions first, with the image rows they read asked
      // for ahead: the reads of a turned or scaled image miss the caches.
      for (unsigned i = 0; i < m; ++i) {
        at.coordinates(&xs[i], &ys[i]);
        ++at;
        xs[i] -= kHalf;
        ys[i] -= kHalf;
        const int xl = xs[i] >> kShift, yl = ys[i] >> kShift;
        if (xl >= 0 && xl < w - 1 && yl >= 0 && yl < h - 1) {
          const std::uint8_t* p = top + yl * stride + 4 * static_cast<std::ptrdiff_t>(xl);
          pixgen::Prefetch(p);
          pixgen::Prefetch(p + stride);
        }
      }
      EnginePixel* colours = out + done;
      for (unsigned i = 0; i < m; ++i) {
        const int xl = xs[i] >> kShift, yl = ys[i] >> kShift;
        const auto fx = static_cast<unsigned>(xs[i] & kMask),
                   fy = static_cast<unsigned>(ys[i] & kMask);
        if (xl >= 0 && xl < w - 1 && yl >= 0 && yl < h - 1) {
          const std::uint8_t* p = top + yl * stride + 4 * static_cast<std::ptrdiff_t>(xl);
          colours[i] = pixgen::BilinearSample(p, p + 4, p + stride, p + stride + 4, fx, fy);
        } else {
          // As AGG's clipping accessor reads them: an image pixel where it
          // lies inside the image, the background elsewhere.
          auto read = [&](int px, int py) {
            return px >= 0 && px < w && py >= 0 && py < h
                       ? top + py * stride + 4 * static_cast<std::ptrdiff_t>(px)
                       : m_background;
          };
          colours[i] = pixgen::BilinearSample(read(xl, yl), read(xl + 1, yl), read(xl, yl + 1),
                                              read(xl + 1, yl + 1), fx, fy);
        }
        if (adjusts) Adjust(colours[i]);
      }
    }
    m_interpolator = at;
  }

  // The colour transform, the alpha policy and the brightness offset of a
  // sample.
  void Adjust(EnginePixel& colour) const {
    if (m_pColourTable) {
      const std::uint32_t e = m_pColourTable[CBitmapCM::TableIndex(colour.r, colour.g, colour.b)];
      colour.b = static_cast<std::uint8_t>(e & 255);
      colour.g = static_cast<std::uint8_t>((e >> 8) & 255);
      colour.r = static_cast<std::uint8_t>((e >> 16) & 255);
    }
    if (!m_bHasAlpha) colour.a = 255;
    if (m_nBrightness != 0) {
      auto add = [this](std::uint8_t v) {
        const int s = v + m_nBrightness;
        return static_cast<std::uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s);
      };
      colour.b = add(colour.b);
      colour.g = add(colour.g);
      colour.r = add(colour.r);
    }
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
  std::uint8_t m_background[4] = {255, 255, 255, 0};  // memory order, outside a clipped image
  int m_row = 0;
  int m_column = 0;
};

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
using PixGenBitmapNearest = PixGenBitmap<pixgen::NearestClipped, Step, Mask>;
template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
using PixGenBitmapBiLinear = PixGenBitmap<pixgen::BilinearClipped, Step, Mask>;
template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
using PixGenBitmapTiled = PixGenBitmap<pixgen::BilinearWrapped, Step, Mask>;
