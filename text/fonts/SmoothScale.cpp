// The bitmap's smooth resize of a 32-bit picture by a half or more draws
// the picture through Qt's raster engine onto a cleared ARGB32 image, with
// the antialiased, bilinear image fill, in 64-row bands. The engine works
// such a target at 16 bits a channel. For an opaque picture the steps are,
// and are reproduced here with the same arithmetic:
// - the fill's coverage: the image rectangle is rasterized as a thick
//   horizontal line in double precision and 16.16 fixed point, so the last
//   column or row may be covered by 254/255 where the scaled edge falls a
//   hair short of the image's edge;
// - the source position of each target pixel in 16.16 fixed point from the
//   pixel's centre, through the inverse of the scale after a shift of
//   1/65536, stepped by the truncated increment along the row; the edge
//   rows and columns repeated;
// - the pixels widened by 257, weighted vertically then horizontally with
//   16 x 16-bit high products (a weight of 0 skips its step);
// - a partly covered pixel multiplied by the coverage (x * c * 257 / 65535,
//   rounded);
// - the result stored to 8 bits in groups of four from the row's start: a
//   group all opaque by rounding each channel by 257, any other group by
//   unpremultiplying in single precision with the processor's reciprocal
//   estimate and one Newton step; the last width % 4 pixels by
//   unpremultiplying to 16 bits first.
#include "text/fonts/SmoothScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) && !defined(__FMA__)
#include <emmintrin.h>
#include <xmmintrin.h>
#define LUMAFORM_SMOOTH_SCALE 1
#endif

#ifdef LUMAFORM_SMOOTH_SCALE
namespace {

constexpr int kBandRows = 64;
constexpr int kMaxWidth = 512;
constexpr long kMaxPixels = 512L * 512L;

long long ToFixed(double x) { return static_cast<long long>(x * 65536.); }
bool SameIn26Dot6(double a, double b) { return static_cast<int>((b - a) * 64.) == 0; }

// The spans of one target row the fill covers: up to three runs of
// columns, each with its coverage (0 to 255).
struct RowCover {
  int count = 0;
  int from[3], length[3], coverage[3];
};

// The coverage the rasterizer gives each target row when the source
// rectangle is filled through the scale, band by band.
void Coverage(int width, int height, int toWidth, int toHeight, std::vector<RowCover>& cover) {
  cover.assign(static_cast<std::size_t>(toHeight), RowCover());
  const double sx = static_cast<double>(toWidth) / width;
  const double sy = static_cast<double>(toHeight) / height;
  // A uniform scale passes the line's width relative to the rectangle's.
  const bool uniform = std::fabs(sx - sy) * 1000000000000. <= std::min(sx, sy);
  for (int top = 0; top < toHeight; top += kBandRows) {
    const int rows = std::min(kBandRows, toHeight - top);
    double lineWidth = uniform ? static_cast<double>(height) / static_cast<double>(width)
                               : std::fabs((sy * height) / (sx * width));
    // The middles of the left and right edges.
    const double ax = 0 * sx, ay = sy * (height * 0.5), bx = sx * width, by = ay;
    double pax = ax, pay = ay, pbx = bx, pby = by;
    const double reach = (std::fabs(bx - ax) * lineWidth) * 0.5;
    if (pay < top - reach || pay > top + rows + reach) continue;
    pax = std::max(pax, 0.0);
    pbx = std::min(pbx, static_cast<double>(toWidth));
    {
      const double d0x = ax - bx, d0y = ay - by, before = d0x * d0x + d0y * d0y;
      const double dx = pax - pbx, dy = pay - pby, after = dx * dx + dy * dy;
      if (after == 0) continue;
      lineWidth *= std::sqrt(before / after);
    }
    {
      const double x = (pax + pbx) * 0.5f, dx = std::fabs(pbx - pax) * 0.5f, dy = lineWidth * dx;
      const double y = pay;
      pax = pbx = x;
      pay = y - dy;
      pby = y + dy;
      lineWidth = 1 / lineWidth;
    }
    const double halfWidth = 0.5f * lineWidth * (pby - pay);
    const double left = std::clamp(pax - halfWidth, 0.0, static_cast<double>(toWidth));
    const double right = std::clamp(pax + halfWidth, 0.0, static_cast<double>(toWidth));
    pay = std::clamp(pay, static_cast<double>(top), static_cast<double>(top + rows));
    pby = std::clamp(pby, static_cast<double>(top), static_cast<double>(top + rows));
    if (SameIn26Dot6(left, right) || SameIn26Dot6(pay, pby)) continue;
    const int iLeft = static_cast<int>(left), iRight = static_cast<int>(right);
    const long long leftWidth = static_cast<long long>(iLeft + 1) * 65536 - ToFixed(left);
    const long long rightWidth = ToFixed(right) - static_cast<long long>(iRight) * 65536;
    long long factor[3];
    int from[3], count[3], n = 1;
    from[0] = iLeft;
    count[0] = 1;
    if (iLeft == iRight) {
      factor[0] = leftWidth == 65536 ? rightWidth * 255 : (rightWidth + leftWidth - 65536) * 255;
    } else {
      factor[0] = leftWidth * 255;
      if (leftWidth == 65536) {
        count[0] = iRight - iLeft;
      } else if (iRight - iLeft > 1) {
        factor[n] = 255LL << 16;
        from[n] = iLeft + 1;
        count[n] = iRight - iLeft - 1;
        ++n;
      }
      if (rightWidth) {
        factor[n] = rightWidth * 255;
        from[n] = iRight;
        count[n] = 1;
        ++n;
      }
    }
    const long long topFixed = ToFixed(pay), bottomFixed = ToFixed(pby);
    const long long lastRow = static_cast<long long>(static_cast<int>(pby)) << 16;
    for (long long row = static_cast<long long>(static_cast<int>(pay)) << 16; row <= lastRow;
         row += 65536) {
      const long long rowHeight = std::min(row + 65536, bottomFixed) - std::max(row, topFixed);
      const int y = static_cast<int>(row >> 16);
      if (y > top + rows - 1) break;
      RowCover& spans = cover[static_cast<std::size_t>(y)];
      for (int i = 0; i < n; ++i) {
        const int c = static_cast<int>(((rowHeight * factor[i]) >> 16) >> 16);
        if (c > 0 && count[i] > 0 && spans.count < 3) {
          spans.from[spans.count] = from[i];
          spans.length[spans.count] = count[i];
          spans.coverage[spans.count++] = c;
        }
      }
    }
  }
}

// 1/a to about 23 bits, times mul, as the engine computes it.
__m128 ReciprocalTimes(__m128 a, float mul) {
  __m128 inverse = _mm_rcp_ps(a);
  inverse = _mm_sub_ps(_mm_add_ps(inverse, inverse), _mm_mul_ps(inverse, _mm_mul_ps(inverse, a)));
  return _mm_mul_ps(inverse, _mm_set1_ps(mul));
}

__m128 ReciprocalTimesOne(__m128 a, float mul) {
  __m128 inverse = _mm_rcp_ss(a);
  inverse = _mm_sub_ss(_mm_add_ss(inverse, inverse), _mm_mul_ss(inverse, _mm_mul_ss(inverse, a)));
  return _mm_mul_ss(inverse, _mm_set_ss(mul));
}

// 16 bits to 8, rounding by 257.
std::uint32_t To8(std::uint32_t v) {
  v += 128;
  v -= v >> 8;
  return v >> 8;
}

__m128i To8(__m128i v32) {
  v32 = _mm_add_epi32(v32, _mm_set1_epi32(128));
  v32 = _mm_sub_epi32(v32, _mm_srli_epi32(v32, 8));
  return _mm_srli_epi32(v32, 8);
}

// Lanes are blue, green, red, alpha (the bytes' order), 16 bits each.
struct Pixel16 {
  std::uint16_t lane[4];
};

std::uint32_t Pack(std::uint32_t b, std::uint32_t g, std::uint32_t r, std::uint32_t a) {
  return a << 24 | r << 16 | g << 8 | b;
}

// A pixel's four 32-bit lanes scaled in single precision and rounded.
__m128i Unpremultiplied(__m128i lanes32, __m128 scale) {
  return _mm_cvtps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(lanes32), scale));
}

// Four 16-bit premultiplied pixels (two to a register) stored as 8-bit
// ARGB32, as a group of four of a row is.
void StoreFour(__m128i p01, __m128i p23, std::uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  // The four alphas as 32-bit lanes.
  const __m128i alphas =
      _mm_unpacklo_epi64(_mm_shuffle_epi32(_mm_srli_epi64(p01, 48), _MM_SHUFFLE(3, 3, 2, 0)),
                         _mm_shuffle_epi32(_mm_srli_epi64(p23, 48), _MM_SHUFFLE(3, 3, 2, 0)));
  const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alphas, zero)));
  if (clear == 0xF) {
    std::memset(out, 0, 4 * sizeof(std::uint32_t));
    return;
  }
  const int opaque =
      _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alphas, _mm_set1_epi32(0xFFFF))));
  __m128i l0 = _mm_unpacklo_epi16(p01, zero), l1 = _mm_unpackhi_epi16(p01, zero);
  __m128i l2 = _mm_unpacklo_epi16(p23, zero), l3 = _mm_unpackhi_epi16(p23, zero);
  __m128i bytes;
  if (opaque == 0xF) {
    bytes = _mm_packus_epi16(_mm_packs_epi32(To8(l0), To8(l1)), _mm_packs_epi32(To8(l2), To8(l3)));
  } else {
    const __m128 scale = ReciprocalTimes(_mm_cvtepi32_ps(alphas), 255.0f);
    l0 = Unpremultiplied(l0, _mm_shuffle_ps(scale, scale, _MM_SHUFFLE(0, 0, 0, 0)));
    l1 = Unpremultiplied(l1, _mm_shuffle_ps(scale, scale, _MM_SHUFFLE(1, 1, 1, 1)));
    l2 = Unpremultiplied(l2, _mm_shuffle_ps(scale, scale, _MM_SHUFFLE(2, 2, 2, 2)));
    l3 = Unpremultiplied(l3, _mm_shuffle_ps(scale, scale, _MM_SHUFFLE(3, 3, 3, 3)));
    // The channels lie in 0 to 255 (or are the integer minimum for an
    // alpha of 0, which ends as 0 either way): a signed pack keeps them.
    bytes = _mm_packus_epi16(_mm_packs_epi32(l0, l1), _mm_packs_epi32(l2, l3));
    bytes = _mm_or_si128(_mm_and_si128(bytes, _mm_set1_epi32(0x00FFFFFF)),
                         _mm_slli_epi32(To8(alphas), 24));
    // A pixel of alpha 0 is 0 throughout.
    if (clear) bytes = _mm_andnot_si128(_mm_cmpeq_epi32(alphas, zero), bytes);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
}

// One of the last width % 4 pixels of a row: unpremultiplied to 16 bits,
// then rounded to 8.
std::uint32_t StoreOne(const Pixel16& pixel) {
  const std::uint16_t* p = pixel.lane;
  if (p[3] == 0) return 0;
  std::uint32_t v[3] = {p[0], p[1], p[2]};
  if (p[3] != 65535) {
    const __m128 scale = ReciprocalTimesOne(_mm_set_ss(p[3]), 65535.0f);
    for (int c = 0; c < 3; ++c) {
      const int x = _mm_cvtss_si32(_mm_mul_ss(_mm_set_ss(p[c]), scale));
      v[c] = static_cast<std::uint32_t>(std::clamp(x, 0, 65535));
    }
  }
  return Pack(To8(v[0]), To8(v[1]), To8(v[2]), To8(p[3]));
}

// Both pixels a target column reads: the left one, the right one (the
// same at the edges) and the weight of the right one.
struct Tap {
  int first, second;
  std::uint32_t weight;
};

void EdgeTaps(int position, int size, Tap& tap) {
  int first = position >> 16, second;
  if (first < 0) {
    first = second = 0;
  } else if (first >= size - 1) {
    first = second = size - 1;
  } else {
    second = first + 1;
  }
  tap.weight = static_cast<std::uint32_t>(position) & 0xFFFF;
  tap.first = first;
  // Without weight the right pixel is not read.
  tap.second = tap.weight ? second : first;
}

// Whether the bits of columns from to last (inclusive) are all set.
bool AllSet(const std::uint64_t* bits, int from, int last) {
  for (int low = from; low <= last; low = (low | 63) + 1) {
    const int high = std::min(last, low | 63);
    const std::uint64_t mask = (~std::uint64_t{0} >> (63 - (high - low))) << (low & 63);
    if ((bits[low >> 6] & mask) != mask) return false;
  }
  return true;
}

// The source columns a group of four target pixels reads, from first to
// last, and, where they lie in one 64-bit word of a row's column bits,
// that word and its mask.
struct GroupColumns {
  int first, last;
  int word;  // -1 where the columns span two words
  std::uint64_t mask;
};

// A column's weights of its left pixel (four lanes) and right pixel.
struct alignas(16) Weights {
  std::uint16_t lane[8];
};

// The target pixel of a column, in the low half: its two source pixels of
// the upper and the lower row weighted vertically (when the row has a
// weight), then horizontally (when the column has one).
__m128i Across(const unsigned char* upper, const unsigned char* lower, const Tap& tap,
               const Weights& weight, bool between, __m128i above, __m128i below) {
  __m128i top, bottom;
  if (tap.second == tap.first + 1) {
    top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper + 4 * tap.first));
    bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + 4 * tap.first));
  } else {
    std::uint32_t a, b;
    std::memcpy(&a, upper + 4 * tap.first, 4);
    std::memcpy(&b, lower + 4 * tap.first, 4);
    top = _mm_set1_epi32(static_cast<int>(a));
    bottom = _mm_set1_epi32(static_cast<int>(b));
  }
  top = _mm_unpacklo_epi8(top, top);
  if (between) {
    bottom = _mm_unpacklo_epi8(bottom, bottom);
    top = _mm_add_epi16(_mm_mulhi_epu16(top, above), _mm_mulhi_epu16(bottom, below));
  }
  if (tap.weight) {
    top = _mm_mulhi_epu16(top, _mm_load_si128(reinterpret_cast<const __m128i*>(weight.lane)));
    top = _mm_add_epi16(top, _mm_srli_si128(top, 8));
  }
  return top;
}

constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// The bits of word i of a row's column bits that stand for columns.
std::uint64_t ValidColumns(int width, std::size_t i) {
  const int count = std::min(64, width - static_cast<int>(64 * i));
  return count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// A pixel covered c/255 by the fill: times c * 257 / 65535, rounded.
void Cover(Pixel16& pixel, unsigned c) {
  if (c == 0) {
    pixel = Pixel16{{0, 0, 0, 0}};
    return;
  }
  for (std::uint16_t& lane : pixel.lane) {
    std::uint32_t t = static_cast<std::uint32_t>(lane) * (c * 257);
    t += t >> 16;
    t += 0x8000;
    lane = static_cast<std::uint16_t>(t >> 16);
  }
}

// What a group of four target pixels needs when the picture is black and
// white alone: a pixel's colour channels are then all equal, and the
// alpha of every source pixel is the same, so the alphas, their route
// through the store and their reciprocals depend on the columns and on
// whether the row has a vertical weight, not on the pixels.
struct alignas(16) PlainGroup {
  // The columns' weights of their left and right pixel, as the eight
  // 16-bit lanes of four pairs; all ones in a lane whose column has no
  // weight (its left pixel taken as it is).
  __m128i weights, unweighted;
  // Each lane's source column as a bit of the 16 columns from the
  // group's first.
  __m128i bits;
  // By whether the row has a vertical weight: the alpha byte in place,
  // the scale of the single-precision route and whether the group takes
  // the rounding route instead (all four alphas opaque).
  __m128i alphaBits[2];
  __m128 scale[2];
  bool opaque[2];
};

// The 16 column bits of a row from column `from` on.
std::uint32_t BitsFrom(const std::uint64_t* bits, std::size_t words, int from) {
  const std::size_t i = static_cast<std::size_t>(from) >> 6;
  const int shift = from & 63;
  std::uint64_t v = bits[i] >> shift;
  if (shift > 48 && i + 1 < words) v |= bits[i + 1] << (64 - shift);
  return static_cast<std::uint32_t>(v & 0xFFFF);
}

// Four target pixels of a wholly covered group of a black-and-white
// picture. White's channels are 65535 widened and black's 0, so a source
// column's value after the vertical step is the upper row's high product
// where the upper row is white plus the lower row's where it is white;
// then the same horizontal high products and store as the general route.
__m128i PlainGroupPixels(std::uint32_t upperWhite, std::uint32_t lowerWhite,
                         const PlainGroup& group, int between, __m128i upperValue,
                         __m128i lowerValue) {
  const __m128i inUpper = _mm_and_si128(_mm_set1_epi16(static_cast<short>(upperWhite)), group.bits);
  __m128i pairs = _mm_and_si128(_mm_cmpeq_epi16(inUpper, group.bits), upperValue);
  if (between) {
    const __m128i inLower =
        _mm_and_si128(_mm_set1_epi16(static_cast<short>(lowerWhite)), group.bits);
    pairs = _mm_add_epi16(pairs, _mm_and_si128(_mm_cmpeq_epi16(inLower, group.bits), lowerValue));
  }
  const __m128i low = _mm_set1_epi32(0xFFFF);
  const __m128i products = _mm_mulhi_epu16(pairs, group.weights);
  __m128i h = _mm_and_si128(_mm_add_epi16(products, _mm_srli_epi32(products, 16)), low);
  h = _mm_or_si128(_mm_and_si128(group.unweighted, _mm_and_si128(pairs, low)),
                   _mm_andnot_si128(group.unweighted, h));
  __m128i c;
  if (group.opaque[between]) {
    c = To8(h);
  } else {
    // Non-negative and at most a little over 255: a signed pack to 16 bits
    // and a minimum are the engine's saturating packs.
    c = Unpremultiplied(h, group.scale[between]);
    c = _mm_packs_epi32(c, c);
    c = _mm_unpacklo_epi16(_mm_min_epi16(c, _mm_set1_epi16(255)), _mm_setzero_si128());
  }
  c = _mm_or_si128(c, _mm_or_si128(_mm_slli_epi32(c, 8), _mm_slli_epi32(c, 16)));
  return _mm_or_si128(c, group.alphaBits[between]);
}

}  // namespace
#endif

bool SmoothScaleOpaque(const unsigned char* source, std::size_t stride, int width, int height,
                       int toWidth, int toHeight, unsigned char* target) {
#ifndef LUMAFORM_SMOOTH_SCALE
  (void)source, (void)stride, (void)width, (void)height, (void)toWidth, (void)toHeight,
      (void)target;
  return false;
#else
  if (!source || !target || width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0)
    return false;
  if (width == toWidth && height == toHeight) return false;
  if (2 * toWidth < width || 2 * toHeight < height || toWidth > kMaxWidth ||
      static_cast<long>(toWidth) * toHeight > kMaxPixels || stride < 4u * width)
    return false;
  // With invalid-operation exceptions unmasked the engine stores through
  // its plain route instead.
  if ((_MM_GET_EXCEPTION_MASK() & _MM_MASK_INVALID) == 0) return false;
  // The work buffers, kept for the thread's next call.
  thread_local std::vector<RowCover> cover;
  thread_local std::vector<Tap> columns;
  thread_local std::vector<Weights> weights;
  thread_local std::vector<std::uint64_t> blackBits, whiteBits, pairBits;
  thread_local std::vector<GroupColumns> groups;
  thread_local std::vector<unsigned char> covered;
  thread_local std::vector<PlainGroup> plainGroups;
  thread_local std::vector<int> firstGroupFrom, lastGroupTo;
  // One pass over the source: every pixel opaque, and for each row a bit
  // for each column that is plain black and one for each that is plain
  // white.
  const std::size_t words = static_cast<std::size_t>(width + 63) / 64;
  blackBits.assign(words * static_cast<std::size_t>(height), 0);
  whiteBits.assign(words * static_cast<std::size_t>(height), 0);
  {
    const __m128i black = _mm_set1_epi32(static_cast<int>(kBlack));
    const __m128i white = _mm_set1_epi32(static_cast<int>(kWhite));
    __m128i all = _mm_set1_epi32(-1);
    std::uint32_t alpha = 0xFFFFFFFFu;
    for (int y = 0; y < height; ++y) {
      const unsigned char* row = source + static_cast<std::size_t>(y) * stride;
      std::uint64_t* const blackRow = &blackBits[words * static_cast<std::size_t>(y)];
      std::uint64_t* const whiteRow = &whiteBits[words * static_cast<std::size_t>(y)];
      std::uint64_t b = 0, w = 0;
      int x = 0;
      // Sixteen at a time: the comparisons packed to one byte a pixel, so
      // that one mask gives the sixteen bits, which never cross a word.
      for (; x + 16 <= width; x += 16) {
        __m128i isBlack[4], isWhite[4];
        for (int k = 0; k < 4; ++k) {
          const __m128i four =
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * (x + 4 * k)));
          all = _mm_and_si128(all, four);
          isBlack[k] = _mm_cmpeq_epi32(four, black);
          isWhite[k] = _mm_cmpeq_epi32(four, white);
        }
        const auto sixteen = [](const __m128i* lanes) {
          return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(
              _mm_packs_epi32(lanes[0], lanes[1]), _mm_packs_epi32(lanes[2], lanes[3])))));
        };
        b |= sixteen(isBlack) << (x & 63);
        w |= sixteen(isWhite) << (x & 63);
        if ((x & 63) == 48) {
          blackRow[x >> 6] = b;
          whiteRow[x >> 6] = w;
          b = w = 0;
        }
      }
      for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
        all = _mm_and_si128(all, four);
        b |= static_cast<std::uint64_t>(
                 _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, black))))
             << (x & 63);
        w |= static_cast<std::uint64_t>(
                 _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, white))))
             << (x & 63);
        if ((x & 63) == 60) {
          blackRow[x >> 6] = b;
          whiteRow[x >> 6] = w;
          b = w = 0;
        }
      }
      // The last width % 4 pixels start at a multiple of 4: they end a
      // word only with the row.
      for (; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, 4);
        alpha &= pixel;
        b |= static_cast<std::uint64_t>(pixel == kBlack) << (x & 63);
        w |= static_cast<std::uint64_t>(pixel == kWhite) << (x & 63);
      }
      if (width & 63) {
        blackRow[words - 1] = b;
        whiteRow[words - 1] = w;
      }
    }
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), all);
    alpha &= lanes[0] & lanes[1] & lanes[2] & lanes[3];
    if ((alpha >> 24) != 255) return false;
  }

  Coverage(width, height, toWidth, toHeight, cover);

  // The inverse of the scale after the 1/65536 shift.
  const double sx = static_cast<double>(toWidth) / width;
  const double sy = static_cast<double>(toHeight) / height;
  const double m11 = 1. / sx, m22 = 1. / sy;
  const double dx = -(sx * (1.0 / 65536)) * m11, dy = -(sy * (1.0 / 65536)) * m22;
  const int step = static_cast<int>(m11 * 65536);
  columns.resize(static_cast<std::size_t>(toWidth));
  weights.resize(static_cast<std::size_t>(toWidth));
  {
    int fx = static_cast<int>((0 + m11 * 0.5 + dx) * 65536) - 32768;
    for (int x = 0; x < toWidth; ++x, fx += step) {
      EdgeTaps(fx, width, columns[x]);
      const std::uint32_t w = columns[x].weight;
      _mm_store_si128(reinterpret_cast<__m128i*>(weights[x].lane),
                      _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(0x10000 - w)),
                                         _mm_set1_epi16(static_cast<short>(w))));
    }
  }

  // The source columns each group of four target pixels reads.
  groups.resize(static_cast<std::size_t>(toWidth) / 4 + 1);
  for (int x = 0; x + 4 <= toWidth; x += 4) {
    int last = columns[x].second;
    for (int k = 1; k < 4; ++k) last = std::max(last, columns[x + k].second);
    GroupColumns& group = groups[x >> 2];
    group.first = columns[x].first;
    group.last = last;
    group.word = (group.first >> 6) == (last >> 6) ? group.first >> 6 : -1;
    group.mask = (~std::uint64_t{0} >> (63 - (last - group.first))) << (group.first & 63);
  }
  // For each source column, the first group that reads it or a column
  // after it, and the last that reads it or one before it: the groups
  // wholly left or right of a row's first and last column that is not
  // plain white.
  const int fullGroups = toWidth / 4;
  firstGroupFrom.assign(static_cast<std::size_t>(width), fullGroups);
  lastGroupTo.assign(static_cast<std::size_t>(width), -1);
  for (int g = fullGroups - 1; g >= 0; --g)
    for (int c = std::min(groups[g].last, width - 1); c >= 0 && firstGroupFrom[c] > g; --c)
      firstGroupFrom[c] = g;
  for (int g = 0; g < fullGroups; ++g)
    for (int c = groups[g].first; c < width && lastGroupTo[c] < g; ++c) lastGroupTo[c] = g;
  // Black and white alone: every column of every row in one of the two.
  bool blackAndWhite = true;
  for (int y = 0; y < height && blackAndWhite; ++y)
    for (std::size_t i = 0; i < words; ++i) {
      const std::size_t at = words * static_cast<std::size_t>(y) + i;
      const std::uint64_t all = ValidColumns(width, i);
      if ((blackBits[at] | whiteBits[at]) != all) {
        blackAndWhite = false;
        break;
      }
    }
  // A group's columns lie within 16 of its first (the scale is a half or
  // more): one 16-bit word of each row's bits holds them.
  for (int x = 0; x + 4 <= toWidth && blackAndWhite; x += 4)
    blackAndWhite = groups[x >> 2].last - groups[x >> 2].first < 16;
  if (blackAndWhite) {
    plainGroups.resize(static_cast<std::size_t>(toWidth) / 4 + 1);
    for (int x = 0; x + 4 <= toWidth; x += 4) {
      PlainGroup& group = plainGroups[x >> 2];
      alignas(16) std::uint16_t lanes[8], unweighted[8], bits[8];
      for (int k = 0; k < 4; ++k) {
        std::memcpy(&lanes[2 * k], &weights[x + k].lane[0], 2);
        std::memcpy(&lanes[2 * k + 1], &weights[x + k].lane[4], 2);
        unweighted[2 * k] = unweighted[2 * k + 1] = columns[x + k].weight ? 0 : 0xFFFF;
        bits[2 * k] = static_cast<std::uint16_t>(1u << (columns[x + k].first - columns[x].first));
        bits[2 * k + 1] =
            static_cast<std::uint16_t>(1u << (columns[x + k].second - columns[x].first));
      }
      group.bits = _mm_load_si128(reinterpret_cast<const __m128i*>(bits));
      group.weights = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
      group.unweighted = _mm_load_si128(reinterpret_cast<const __m128i*>(unweighted));
      // Every source alpha is 255, 65535 widened; after a vertical weight
      // w the high products give (65536 - w - 1) + (w - 1) = 65534.
      for (int between = 0; between < 2; ++between) {
        const std::uint32_t vertical = between ? 65534 : 65535;
        alignas(16) std::int32_t alphas[4];
        bool opaque = true;
        for (int k = 0; k < 4; ++k) {
          std::uint32_t a = vertical;
          if (columns[x + k].weight)
            a = (((vertical * lanes[2 * k]) >> 16) + ((vertical * lanes[2 * k + 1]) >> 16)) &
                0xFFFF;
          alphas[k] = static_cast<std::int32_t>(a);
          opaque = opaque && a == 0xFFFF;
        }
        const __m128i alpha = _mm_load_si128(reinterpret_cast<const __m128i*>(alphas));
        group.opaque[between] = opaque;
        group.alphaBits[between] = _mm_slli_epi32(To8(alpha), 24);
        group.scale[between] = ReciprocalTimes(_mm_cvtepi32_ps(alpha), 255.0f);
      }
    }
  }
  pairBits.resize(2 * words);
  covered.resize(static_cast<std::size_t>(toWidth));
  for (int y = 0; y < toHeight; ++y) {
    Tap tap;
    EdgeTaps(static_cast<int>((m22 * (y + 0.5) + 0 * 0.5 + dy) * 65536) - 32768, height, tap);
    const unsigned char* upper = source + static_cast<std::size_t>(tap.first) * stride;
    const unsigned char* lower = source + static_cast<std::size_t>(tap.second) * stride;
    const bool between = tap.weight != 0;
    // The columns plain black (white) in both source rows the target row
    // reads; in the one row where it has no vertical weight.
    std::uint64_t* const pairBlack = pairBits.data();
    std::uint64_t* const pairWhite = pairBlack + words;
    {
      const std::uint64_t* blackUpper = &blackBits[words * static_cast<std::size_t>(tap.first)];
      const std::uint64_t* whiteUpper = &whiteBits[words * static_cast<std::size_t>(tap.first)];
      const std::uint64_t* blackLower = &blackBits[words * static_cast<std::size_t>(tap.second)];
      const std::uint64_t* whiteLower = &whiteBits[words * static_cast<std::size_t>(tap.second)];
      for (std::size_t i = 0; i < words; ++i) {
        pairBlack[i] = between ? blackUpper[i] & blackLower[i] : blackUpper[i];
        pairWhite[i] = between ? whiteUpper[i] & whiteLower[i] : whiteUpper[i];
      }
    }
    const __m128i below = _mm_set1_epi16(static_cast<short>(tap.weight));
    const __m128i above = _mm_set1_epi16(static_cast<short>(0x10000 - tap.weight));
    const auto pixelAt = [&](int x) {
      return Across(upper, lower, columns[x], weights[x], between, above, below);
    };
    // A black-and-white picture's column values after the vertical step:
    // the high products of white (65535) by the rows' weights.
    const __m128i upperValue = _mm_set1_epi16(
        static_cast<short>(between ? (65535u * (0x10000 - tap.weight)) >> 16 : 0xFFFF));
    const __m128i lowerValue = _mm_set1_epi16(static_cast<short>((65535u * tap.weight) >> 16));
    const std::uint64_t* const whiteUpper = &whiteBits[words * static_cast<std::size_t>(tap.first)];
    const std::uint64_t* const whiteLower =
        &whiteBits[words * static_cast<std::size_t>(tap.second)];
    // The row's coverage; a row wholly covered needs no look at it.
    const RowCover& spans = cover[static_cast<std::size_t>(y)];
    bool full = spans.count == 1 && spans.from[0] == 0 && spans.length[0] == toWidth &&
                spans.coverage[0] == 255;
    unsigned char* const coverRow = covered.data();
    if (!full) {
      std::memset(coverRow, 0, static_cast<std::size_t>(toWidth));
      for (int i = 0; i < spans.count; ++i)
        std::memset(coverRow + spans.from[i], spans.coverage[i],
                    static_cast<std::size_t>(spans.length[i]));
    }
    // Then between the two columns of each target pixel, stored four at a
    // time from the row's start. A pixel read from black alone (white
    // alone) comes out opaque black (white) whatever its weights and its
    // group's route, so a group of four such pixels wholly covered is
    // written straight.
    // Written in place: four bytes a pixel, blue first on this
    // little-endian machine.
    auto* const out = reinterpret_cast<std::uint32_t*>(
        target + static_cast<std::size_t>(y) * static_cast<std::size_t>(toWidth) * 4);
    // A wholly covered row's groups left of its first column that is not
    // plain white and right of its last are white, written at once.
    int x = 0, loopEnd = 4 * fullGroups;
    if (full) {
      int left = -1, right = -1;
      for (std::size_t i = 0; i < words && left < 0; ++i) {
        const std::uint64_t notWhite = ~pairWhite[i] & ValidColumns(width, i);
        if (notWhite) left = static_cast<int>(64 * i) + __builtin_ctzll(notWhite);
      }
      for (std::size_t i = words; i-- > 0 && right < 0;) {
        const std::uint64_t notWhite = ~pairWhite[i] & ValidColumns(width, i);
        if (notWhite) right = static_cast<int>(64 * i) + 63 - __builtin_clzll(notWhite);
      }
      const int from = left < 0 ? fullGroups : firstGroupFrom[left];
      const int to = left < 0 ? fullGroups - 1 : std::max(lastGroupTo[right], from - 1);
      std::memset(out, 0xFF, static_cast<std::size_t>(from) * 16);
      std::memset(out + 4 * (to + 1), 0xFF, static_cast<std::size_t>(fullGroups - 1 - to) * 16);
      x = 4 * from;
      loopEnd = 4 * (to + 1);
    }
    for (; x < loopEnd; x += 4) {
      std::uint32_t four = 0xFFFFFFFFu;
      if (!full) std::memcpy(&four, coverRow + x, 4);
      // Four pixels read from plain black or plain white alone.
      if (four == 0xFFFFFFFFu) {
        const GroupColumns& group = groups[x >> 2];
        std::uint32_t value = 0;
        if (group.word >= 0) {
          if ((pairBlack[group.word] & group.mask) == group.mask)
            value = kBlack;
          else if ((pairWhite[group.word] & group.mask) == group.mask)
            value = kWhite;
        } else if (AllSet(pairBlack, group.first, group.last)) {
          value = kBlack;
        } else if (AllSet(pairWhite, group.first, group.last)) {
          value = kWhite;
        }
        if (value) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                           _mm_set1_epi32(static_cast<int>(value)));
          continue;
        }
      }
      if (blackAndWhite && four == 0xFFFFFFFFu) {
        const int from = groups[x >> 2].first;
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(out + x),
            PlainGroupPixels(BitsFrom(whiteUpper, words, from),
                             between ? BitsFrom(whiteLower, words, from) : 0, plainGroups[x >> 2],
                             between ? 1 : 0, upperValue, lowerValue));
        continue;
      }
      __m128i p01 = _mm_unpacklo_epi64(pixelAt(x), pixelAt(x + 1));
      __m128i p23 = _mm_unpacklo_epi64(pixelAt(x + 2), pixelAt(x + 3));
      if (four != 0xFFFFFFFFu) {
        alignas(16) Pixel16 pixels[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(&pixels[0]), p01);
        _mm_store_si128(reinterpret_cast<__m128i*>(&pixels[2]), p23);
        for (int k = 0; k < 4; ++k)
          if (coverRow[x + k] != 255) Cover(pixels[k], coverRow[x + k]);
        p01 = _mm_load_si128(reinterpret_cast<const __m128i*>(&pixels[0]));
        p23 = _mm_load_si128(reinterpret_cast<const __m128i*>(&pixels[2]));
      }
      StoreFour(p01, p23, &out[x]);
    }
    for (x = 4 * fullGroups; x < toWidth; ++x) {
      Pixel16 pixel;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(&pixel), pixelAt(x));
      if (!full && coverRow[x] != 255) Cover(pixel, coverRow[x]);
      const std::uint32_t stored = StoreOne(pixel);
      std::memcpy(out + x, &stored, sizeof stored);
    }
  }
  return true;
#endif
}
