/*
 * Holds a graphic's colour and coverage pixels and blends them onto a target surface. Setting up a
 * record allocates or borrows the buffers and then rebuilds the AGG views, which keep raw pointers
 * and go stale whenever a buffer or its size changes. Drawing fills colour and coverage
 * separately; the merge folds coverage into the colour's fourth byte and notes the shown columns
 * of each row, and compositing reads both. Code that writes colour after the merge must clear
 * those row spans, or compositing skips pixels that now show.
 */
#include "raster/pixelcache/AGGPixBuf.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "core/logs/Trace.h"
#include "raster/MaskBuffer.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"

namespace {

// The size of a w x h buffer of bytesPerPixel, or 0 when it would not fit
// the 32-bit byte counts the record keeps.
std::size_t BufferBytes(int w, int h, int bytesPerPixel) {
  if (w <= 0 || h <= 0) return 0;
  const long long bytes = static_cast<long long>(w) * h * bytesPerPixel;
  // 32768 x 16384 x 4 is 2147483648, one above the largest 32-bit count, so that size answers 0.
  if (bytes > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::size_t>(bytes);
}

// Adding 1 to c makes 255 the identity: 256 * v >> 8 is v. With c 0 the result is 0, and 128 on
// 200 gives 25800 >> 8 = 100.
BYTE Scale(BYTE c, BYTE v) { return static_cast<BYTE>(((c + 1) * v) >> 8); }

// The transparent "over" of colour s with alpha a onto pixel t (alpha b).
void TransparentOver(BYTE* t, const BYTE* s, int a) {
  const int b = t[3];
  const int outAlpha = ((255 - a) * b + a * 255 + 127) / 255;
  // Zero comes out only when both alphas are 0, and then f below would be 0 too, so this return
  // also prevents a division by zero.
  if (outAlpha == 0) {
    t[3] = 0;
    return;
  }
  const double d = a / 255.0;
  const double e = (1.0 - d) * b / 255.0;
  const double f = d + e;
  // Neither colour is premultiplied, so the weighted sum is divided by the combined weight f. With
  // both alphas 128, outAlpha is 49023 / 255 = 192.
  for (int c = 0; c < 3; ++c) t[c] = static_cast<BYTE>((d * s[c] + e * t[c]) / f);
  t[3] = static_cast<BYTE>(outAlpha);
}

// floor(x / 255) in each 16-bit lane of x (each lane at most 255 x 255):
// (x + (x >> 8) + 1) >> 8 gives it exactly, without a carry between lanes.
inline DWORD Div255Lanes(DWORD x) {
  // A lane of 255 x 200 = 51000 gives (51000 + 199 + 1) >> 8 = 200. The largest lane, 65025, grows
  // to 65280 and still fits 16 bits.
  return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
}

// The opaque blend of the product table, M[a][s] + M[255 - a][t] for each
// colour byte with the fourth byte 0, in arithmetic: red and blue in one
// word, green alone (the table's rows would not stay in the first-level
// cache next to the pixels).
inline DWORD OpaqueBlendPixel(DWORD tp, DWORD sp, DWORD a) {
  const DWORD na = 255u - a;
  // The two weights add up to 255, so the two floors in a lane add up to at most 255 and no lane
  // spills into its neighbour. Each product is rounded down separately: colour 200 blended onto
  // 200 with alpha 100 gives 78 + 121 = 199.
  const DWORD rb = Div255Lanes((sp & 0x00FF00FFu) * a) + Div255Lanes((tp & 0x00FF00FFu) * na);
  const DWORD g = Div255Lanes(((sp >> 8) & 0xFFu) * a) + Div255Lanes(((tp >> 8) & 0xFFu) * na);
  return rb | (g << 8);
}

inline void OpaqueBlend(BYTE* t, const BYTE* s, int a, const std::uint8_t*) {
  DWORD tp, sp;
  std::memcpy(&tp, t, 4);
  std::memcpy(&sp, s, 4);
  const DWORD out = OpaqueBlendPixel(tp, sp, static_cast<DWORD>(a));
  std::memcpy(t, &out, 4);
}

}  // namespace

const std::uint8_t* CompositeProductTable() {
  // Built the first time its first entry still holds its initial 255.
  static std::uint8_t table[256 * 256] = {255};
  if (table[0] == 255) {
    // The rows are filled from 255 down so that row 0, which holds the sentinel entry, is written
    // last. That entry becomes 0, so later calls skip the build.
    for (int a = 255; a >= 0; --a)
      for (int v = 0; v < 256; ++v) table[a * 256 + v] = static_cast<std::uint8_t>(a * v / 255);
  }
  return table;
}

AGGPixBuf::~AGGPixBuf() { FreeBuffers(); }

// Leaves the AGG views pointing at the old memory, so a caller that keeps the record must run
// BuildViews afterwards. A borrowed colour buffer is just forgotten, not deleted.
void AGGPixBuf::FreeBuffers() {
  if (ownsColour) delete[] colour;
  delete[] coverage;
  colour = nullptr;
  coverage = nullptr;
  ownsColour = 0;
  colourBytes = 0;
  width = height = 0;
  rowSpans.clear();
}

BYTE* AGGPixBuf::ColourRowZero() const {
  if (!colour) return nullptr;
  // A bottom-up buffer has row 0 at its highest address and a negative stride: with width 10 and
  // height 3, rows 0, 1 and 2 start at bytes 80, 40 and 0.
  return topDown ? colour : colour + static_cast<std::ptrdiff_t>(height - 1) * width * 4;
}

void AGGPixBuf::BuildViews() {
  // AGG takes the lowest address and a signed stride.
  colourView.attach(colour, static_cast<unsigned>(colour ? width : 0),
                    static_cast<unsigned>(colour ? height : 0), ColourStride());
  coverageView.attach(coverage, static_cast<unsigned>(coverage ? width : 0),
                      static_cast<unsigned>(coverage ? height : 0), width);
  colourFormat.attach(colourView);
  coverageFormat.attach(coverageView);
  colourRenderer.attach(colourFormat);
  coverageRenderer.attach(coverageFormat);
  // The corners of an AGG clip box are inclusive, hence the minus 1.
  colourRenderer.clip_box(0, 0, width - 1, height - 1);
  coverageRenderer.clip_box(0, 0, width - 1, height - 1);
  colourCursor = PixBufRowCursor{};
  coverageCursor = PixBufRowCursor{};
}

bool AGGPixBuf::Allocate(int w, int h, bool ownColour, bool rowsTopDown) {
  FreeBuffers();
  insetLeft = insetTop = insetRight = insetBottom = 0;
  margin = 0;
  blendCoverage = valid = transparentTarget = 0;
  topDown = rowsTopDown ? 1 : 0;
  const std::size_t coverageSize = BufferBytes(w, h, 1);
  const std::size_t colourSize = BufferBytes(w, h, 4);
  if (coverageSize == 0 || colourSize == 0) {
    BuildViews();
    // A size of zero is a valid empty record and counts as success; a size too large for the byte
    // count does not.
    return w == 0 || h == 0;
  }
  coverage = new (std::nothrow) BYTE[coverageSize]();
  if (ownColour && coverage) {
    colour = new (std::nothrow) BYTE[colourSize]();
    ownsColour = colour ? 1 : 0;
  }
  if (!coverage || (ownColour && !colour)) {
    FreeBuffers();
    BuildViews();
    return false;
  }
  width = w;
  height = h;
  // Set for a borrowed colour buffer as well, because ClearColour relies on it for the length.
  colourBytes = static_cast<std::int32_t>(colourSize);
  BuildViews();
  return true;
}

bool AGGPixBuf::Init(int w, int h) { return Allocate(w, h, true, true); }

bool AGGPixBuf::Attach(CDIBRenderSurface& surface, const RECT& effect, const RECT& inset,
                       const RECT& extension) {
  BYTE* bits = surface.IsAllocated() ? surface.GetBits() : nullptr;
  if (!bits || !Allocate(surface.GetWidth(), surface.GetHeight(), false, surface.IsTopDown())) {
    FreeBuffers();
    BuildViews();
    return false;
  }
  // The pointer goes in after Allocate, which nulls it, and the views are built again because
  // Allocate built an empty colour view.
  colour = bits;
  BuildViews();
  effectRect = effect;
  insetLeft = inset.left;
  insetTop = inset.top;
  insetRight = inset.right;
  insetBottom = inset.bottom;
  effectExtension = extension;
  return true;
}

bool AGGPixBuf::AttachToSurface(CDIBRenderSurface& surface, DWORD flags) {
  BYTE* bits = surface.IsAllocated() ? surface.GetBits() : nullptr;
  if (!bits) return false;
  const int w = surface.GetWidth();
  const int h = surface.GetHeight();
  if (w != width || h != height || !coverage) {
    // Allocate zeroes the margin, so it is carried across. The insets are reset and stay 0.
    const int keepMargin = margin;
    if (!Allocate(w, h, false, surface.IsTopDown())) return false;
    margin = keepMargin;
  } else if (!(flags & 1)) {
    std::memset(coverage, 0, static_cast<std::size_t>(w) * h);
  }
  if (ownsColour) delete[] colour;
  ownsColour = 0;
  colour = bits;
  rowSpans.clear();
  topDown = surface.IsTopDown() ? 1 : 0;
  colourBytes = static_cast<std::int32_t>(BufferBytes(w, h, 4));
  BuildViews();
  return true;
}

std::size_t AGGPixBuf::MemoryBytes() const {
  // Five bytes a pixel are one of coverage and four of colour; borrowed colour is not counted. A
  // 100 x 50 record takes 25000 bytes when it owns its colour, else 5000.
  return static_cast<std::size_t>(width) * height * (ownsColour ? 5 : 1);
}

void AGGPixBuf::ClearColour() {
  rowSpans.clear();
  if (colour) std::memset(colour, 0, static_cast<std::size_t>(colourBytes));
}

void AGGPixBuf::FillCoverage(BYTE value) {
  if (coverage) std::memset(coverage, value, static_cast<std::size_t>(width) * height);
}

void AGGPixBuf::FillVisible(DWORD pixel) {
  rowSpans.clear();
  if (!colour) return;
  const int first = std::max(0, margin);
  const int end = std::min(height, height - margin);
  for (int y = first; y < end; ++y) {
    auto* row = reinterpret_cast<DWORD*>(colourView.row_ptr(y));
    std::fill(row, row + width, pixel);
  }
}

DWORD* AGGPixBuf::ColourPixelAt(int x, int y) {
  // The caller may write through the returned pointer, so the spans can no longer be trusted.
  rowSpans.clear();
  if (!colour || x < 0 || x >= width || y < 0 || y >= height) return nullptr;
  return reinterpret_cast<DWORD*>(colourView.row_ptr(y)) + x;
}

BYTE* AGGPixBuf::CoveragePixelAt(int x, int y) {
  if (!coverage || x < 0 || x >= width || y < 0 || y >= height) return nullptr;
  return coverage + static_cast<std::ptrdiff_t>(y) * width + x;
}

// Must run once per drawn picture: in blend mode a second run would lower partial alphas again.
// Without valid coverage each pixel counts as fully covered. A row left at 0, 0 in the spans shows
// nothing.
void AGGPixBuf::MergeCoverageIntoAlpha() {
  if (!colour) return;
  colourCursor.Start(ColourRowZero(), ColourStride(), 0, height);
  const bool haveCoverage = valid && coverage;
  if (haveCoverage) coverageCursor.Start(coverage, width, 0, height);
  std::vector<std::int32_t> spans(static_cast<std::size_t>(height) * 2, 0);
  while (colourCursor.Valid()) {
    BYTE* c = colourCursor.ptr;
    const BYTE* m = haveCoverage ? coverageCursor.ptr : nullptr;
    int first = width, end = 0;
    for (int x = 0; x < width; ++x, c += 4) {
      const BYTE cov = m ? m[x] : 255;
      BYTE& a = c[3];
      if (blendCoverage) {
        if (a == 0) continue;
        // The colour's own alpha enters twice, here and in the next line: alpha 128 under coverage
        // 255 gives t = 128 and then 129 * 128 >> 8 = 64.
        const BYTE t = m ? Scale(a, cov) : a;
        a = Scale(t, a);
      } else {
        // Scale with 255 gives the coverage back unchanged, so here it replaces the old fourth
        // byte.
        a = Scale(cov, 255);
      }
      if (a != 0) {
        if (x < first) first = x;
        end = x + 1;
      }
    }
    if (first < end) {
      spans[2 * static_cast<std::size_t>(colourCursor.row)] = first;
      spans[2 * static_cast<std::size_t>(colourCursor.row) + 1] = end;
    }
    if (!colourCursor.Next()) break;
    if (haveCoverage && !coverageCursor.Next()) break;
  }
  rowSpans = std::move(spans);
}

bool AGGPixBuf::Composite(CDIBRenderSurface& target, int left, int top, int right, int bottom,
                          CDIBRenderSurface* clip) {
  const bool output = IsRenderingForOutput();
  if (!colour || !target.IsAllocated()) return output;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, target.GetWidth());
  bottom = std::min(bottom, target.GetHeight());
  const std::uint8_t* m = CompositeProductTable();
  // Target row r shows device row r + origin; device row d is cache row
  // d - (visible top) + margin, and device column x cache column x minus
  // the visible left.
  int origin = 0;
  if (auto* mask = dynamic_cast<CMaskBuffer*>(&target)) origin = mask->GetYOrigin();
  const int visibleLeft = effectRect.left + insetLeft;
  const int visibleTop = effectRect.top + insetTop;
  // With origin 100, visible top 90 and margin 4 the shift is 14: target row 0 is device row 100,
  // the tenth below the visible top, and lies in cache row 14. The bounds below admit the margin
  // rows too, so the caller's top and bottom decide whether those are drawn.
  const int rowShift = origin - visibleTop + margin;
  const int firstRow = std::max(top, -rowShift);
  const int endRow = std::min(bottom, height - rowShift);
  const int firstCol = std::max(left, visibleLeft);
  const int endCol = std::min(right, visibleLeft + width);
  if (firstRow >= endRow || firstCol >= endCol) return output;
  const bool transparent = (target.GetFlags() & RS_TRANS) != 0 || transparentTarget;
  if (transparent) TraceMsg("Transparent render");
  for (int r = firstRow; r < endRow; ++r) {
    BYTE* t = reinterpret_cast<BYTE*>(target.GetPixelPtr(firstCol, r));
    const BYTE* s = colourView.row_ptr(r + rowShift) + (firstCol - visibleLeft) * 4;
    const BYTE* k =
        clip ? reinterpret_cast<const BYTE*>(clip->GetPixelPtrChecked(firstCol, r)) : nullptr;
    if (!t || (clip && !k)) continue;
    const int clipEnd = clip ? std::min(endCol, clip->GetWidth()) : endCol;
    int x0 = firstCol;
    if (!clip && !transparent && blendCoverage) {
      // The common opaque blend: a fully covered pixel is the source and an
      // uncovered one keeps the target (the table gives exactly these), each
      // with the fourth byte 0. Columns of the row that show nothing are
      // not visited.
      auto* td = reinterpret_cast<DWORD*>(t);
      const auto* sd = reinterpret_cast<const DWORD*>(s);
      int rowEnd = endCol;
      if (!rowSpans.empty()) {
        const std::size_t at = 2 * static_cast<std::size_t>(r + rowShift);
        // Spans are in cache columns: with a visible left of 30, a span of 5 to 12 covers target
        // columns 35 to 42.
        const int first = std::max(firstCol, visibleLeft + rowSpans[at]);
        rowEnd = std::min(endCol, visibleLeft + rowSpans[at + 1]);
        if (first >= rowEnd) continue;
        td += first - firstCol;
        sd += first - firstCol;
        // The next row's pixels are asked for while this row is blended:
        // each row begins in memory the walk has not touched yet.
        if (r + 1 < endRow) {
          const std::size_t next = at + 2;
          const int nextFirst = std::max(firstCol, visibleLeft + rowSpans[next]);
          __builtin_prefetch(target.GetPixelPtr(nextFirst, r + 1), 1);
          __builtin_prefetch(colourView.row_ptr(r + 1 + rowShift) + (nextFirst - visibleLeft) * 4);
        }
        x0 = first;
      }
      const auto one = [](DWORD* tp, const DWORD* spp) {
        const DWORD sp = *spp;
        const DWORD a = sp >> 24;
        if (a == 255)
          *tp = sp & 0x00FFFFFFu;
        else if (a == 0)
          *tp &= 0x00FFFFFFu;
        else
          *tp = OpaqueBlendPixel(*tp, sp, a);
      };
      int x = x0;
      // Two pixels at a time: both fully covered or both uncovered is the
      // common case inside and around a shape.
      constexpr std::uint64_t kAlpha = 0xFF000000FF000000ull;
      for (; x + 1 < rowEnd; x += 2, td += 2, sd += 2) {
        std::uint64_t sp;
        std::memcpy(&sp, sd, 8);
        const std::uint64_t a = sp & kAlpha;
        if (a == kAlpha) {
          sp &= ~kAlpha;
          std::memcpy(td, &sp, 8);
        } else if (a == 0) {
          std::uint64_t tp;
          std::memcpy(&tp, td, 8);
          tp &= ~kAlpha;
          std::memcpy(td, &tp, 8);
        } else {
          one(td, sd);
          one(td + 1, sd + 1);
        }
      }
      // An odd count leaves one pixel, and td and sd already point at it.
      if (x < rowEnd) one(td, sd);
      continue;
    }
    if (!clip && !transparent) {
      // Copied without coverage: the colour channels, the fourth byte 0.
      auto* td = reinterpret_cast<DWORD*>(t);
      const auto* sd = reinterpret_cast<const DWORD*>(s);
      for (int x = firstCol; x < endCol; ++x) *td++ = *sd++ & 0x00FFFFFFu;
      continue;
    }
    for (int x = firstCol; x < clipEnd; ++x, t += 4, s += 4) {
      int a;
      if (k) {
        // The clip byte and the pixel's alpha multiply: clip 128 with alpha 255 gives 128, and
        // clip 0 hides the pixel.
        a = blendCoverage ? (k[0] * (s[3] + 1)) >> 8 : k[0];
        k += 4;
      } else if (blendCoverage) {
        a = s[3];
      } else if (transparent) {
        // Full alpha makes the "over" a plain copy that leaves the target pixel opaque.
        a = 255;
      } else {
        t[0] = s[0];
        t[1] = s[1];
        t[2] = s[2];
        t[3] = 0;
        continue;
      }
      if (transparent)
        TransparentOver(t, s, a);
      else
        OpaqueBlend(t, s, a, m);
    }
  }
  return output;
}

void MultiplyMaskByInkCoverage(CDIBRenderSurface& surface, AGGPixBuf& cache, double opacity) {
  if (!cache.coverage || !surface.IsAllocated()) return;
  const int w = std::min(surface.GetWidth(), cache.width);
  const int h = surface.GetHeight();
  // An opacity of 0.5 becomes 127, which turns a mask byte of 255 into 255 * 128 >> 8 = 127; an
  // opacity of 1 becomes 255 and changes nothing.
  const auto k = static_cast<BYTE>(static_cast<int>(opacity * 255) & 0xFF);
  PixBufRowCursor& rows = cache.coverageCursor;
  rows.Start(cache.coverage, cache.width, 0, cache.height);
  for (int y = 0; y < h && rows.Valid(); ++y) {
    const BYTE* s = reinterpret_cast<const BYTE*>(surface.GetPixelPtr(0, y));
    if (!s) break;
    BYTE* m = rows.ptr;
    for (int x = 0; x < w; ++x, s += 4) {
      // Black ink (0) gives 256 * m >> 8, the mask unchanged; white (255) gives m >> 8, which is
      // 0.
      const auto t = static_cast<BYTE>((((255 - s[0]) + 1) * m[x]) >> 8);
      m[x] = static_cast<BYTE>((t * (k + 1)) >> 8);
    }
    if (!rows.Next()) break;
  }
}
