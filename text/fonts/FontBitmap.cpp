// Font identification from a sample.
#include "text/fonts/FontBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/TextRing.h"
#include "geometry/list.h"
#include "geometry/plnode.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

namespace {

// The widest mask drawn, so that a sliver of an outline asks for no more.
constexpr int kMaxWidth = 4096;
constexpr double kAspectLimit = 0.5;
// The text height a character is set at before it is scaled to the mask.
constexpr float kSetHeight = 10;

// std::lround (halves away from zero) for an outline's device points,
// without a library call for each: below 2^31 in magnitude a double's
// fraction is exactly the value less its truncation.
long RoundPoint(double v) {
  if (!(std::fabs(v) < 2147483647.0)) return std::lround(v);
  long whole = static_cast<long>(v);
  const double fraction = v - static_cast<double>(whole);
  if (fraction >= 0.5)
    ++whole;
  else if (fraction <= -0.5)
    --whole;
  return whole;
}

}  // namespace

bool CFontBitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return cover_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] != 0;
}

bool CFontBitmap::FromOutline(VECLIST& outline, int height) {
  width_ = height_ = 0;
  cover_.clear();
  const FRECT bounds = outline.GetBounds();
  const double w = bounds.Width(), h = bounds.Height();
  if (height <= 0 || !(w > 0) || !(h > 0)) return false;
  const double scale = height / h;
  const int width = std::clamp(static_cast<int>(std::lround(w * scale)), 1, kMaxWidth);

  // The loops flattened into device points, y down; markers and loops of
  // fewer than three points (which would spoil the whole fill) are left out.
  LIST* polyline = outline.ToPolyline(0.0);
  if (!polyline) return false;
  std::vector<std::vector<POINT>> loops;
  for (void* node = polyline->GetFirst(); node; node = polyline->GetNext(node)) {
    const PLNODE& p = *static_cast<const PLNODE*>(node);
    if (p.flags & VT_START)
      loops.emplace_back();
    else if (loops.empty() || !(p.flags & (VT_LINE | VT_ARC | VT_BEZIER)))
      continue;
    loops.back().push_back(POINT{static_cast<LONG>(RoundPoint((p.pt.x - bounds.left) * scale)),
                                 static_cast<LONG>(RoundPoint((bounds.top - p.pt.y) * scale))});
  }
  LIST::Destroy(polyline);
  std::vector<POINT> points;
  std::vector<int> counts;
  for (const std::vector<POINT>& loop : loops) {
    if (loop.size() < 3) continue;
    points.insert(points.end(), loop.begin(), loop.end());
    counts.push_back(static_cast<int>(loop.size()));
  }
  if (counts.empty()) return false;

  // The drawn pixels, kept for the thread's next outline: made white in
  // one pass (every byte 255) instead of a fresh section cleared and then
  // filled.
  thread_local std::vector<std::uint32_t> drawn;
  drawn.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
  void* bits = drawn.data();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HBITMAP bitmap = CreateDIBSectionOverBits(nullptr, &info, bits);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!bitmap || !dc) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return false;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  SetPolyFillMode(dc, ALTERNATE);
  PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);

  width_ = width;
  height_ = height;
  cover_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  // A pixel the brush left dark: blue, green and red summing below 384.
  std::size_t i = 0;
#ifdef __SSE2__
  // Sixteen pixels at a time: each pixel's sum in a 32-bit lane, the
  // comparisons packed down to one byte each.
  const __m128i low = _mm_set1_epi32(0xFF), limit = _mm_set1_epi32(3 * 128);
  for (; i + 16 <= cover_.size(); i += 16) {
    __m128i dark[4];
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + (i + 4 * k) * 4));
      const __m128i sum = _mm_add_epi32(
          _mm_add_epi32(_mm_and_si128(v, low), _mm_and_si128(_mm_srli_epi32(v, 8), low)),
          _mm_and_si128(_mm_srli_epi32(v, 16), low));
      dark[k] = _mm_cmplt_epi32(sum, limit);
    }
    const __m128i bytes =
        _mm_packs_epi16(_mm_packs_epi32(dark[0], dark[1]), _mm_packs_epi32(dark[2], dark[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cover_.data() + i),
                     _mm_and_si128(bytes, _mm_set1_epi8(1)));
  }
#endif
  for (; i < cover_.size(); ++i) {
    const std::uint8_t* px = pixels + i * 4;
    cover_[i] = (px[0] + px[1] + px[2]) < 3 * 128 ? 1 : 0;
  }
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return true;
}

bool CFontBitmap::RenderChar(const char* fontName, char character, int height) {
  width_ = height_ = 0;
  cover_.clear();
  if (!fontName || !*fontName || character == ' ') return false;
  CTextEngine& engine = CTextEngine::Instance();
  CFontManager& fonts = engine.GetFontManager();
  // A display name stands for its file.
  const char* file = fonts.GetFileName(fontName);
  if (!file) file = fontName;
  CFontBase* font = fonts.GetFont(file, true);
  if (!font || !font->HasChar(static_cast<unsigned char>(character))) return false;
  TEXTDEF definition;
  const char text[2] = {character, 0};
  CopyText(definition.Text, sizeof definition.Text, text);
  CopyText(definition.FontName, sizeof definition.FontName, file);
  definition.Origin = FPOINT(0, 0);
  definition.Height = kSetHeight;
  definition.XScale = 1;
  definition.WordSpacing = 100;
  definition.TypeBits = EO_PART | EO_TEXTLINE;
  CGraphic line;
  bool made = engine.CreateText(&line, definition, nullptr, 1) != 0 && line.Vecs &&
              line.Vecs->GetCount() > 0;
  if (made) made = FromOutline(*line.Vecs, height);
  line.Delete();
  return made;
}

FONTMATCH CFontBitmap::Compare(const CFontBitmap& sample, const CFontBitmap& candidate) {
  FONTMATCH match;
  match.width1 = sample.width_;
  match.width2 = candidate.width_;
  if (sample.IsEmpty() || candidate.IsEmpty()) return match;
  const double r1 = static_cast<double>(sample.width_) / sample.height_;
  const double r2 = static_cast<double>(candidate.width_) / candidate.height_;
  match.ratio = r2;
  if (std::fabs(r1 - r2) > kAspectLimit) {
    match.reason = 'a';
    return match;
  }
  // The candidate scaled onto the sample's pixels.
  std::size_t both = 0, either = 0;
  for (int y = 0; y < sample.height_; ++y) {
    const int cy = y * candidate.height_ / sample.height_;
    for (int x = 0; x < sample.width_; ++x) {
      const int cx = x * candidate.width_ / sample.width_;
      const bool a = sample.At(x, y), b = candidate.At(cx, cy);
      both += (a && b) ? 1 : 0;
      either += (a || b) ? 1 : 0;
    }
  }
  match.reason = 'o';
  match.score = either ? static_cast<double>(both) / static_cast<double>(either) : 0;
  return match;
}

std::string FindFontOfSample(const CFontBitmap& sample, char letter, const char* category,
                             bool trueTypes, const std::function<void(int, int)>& progress,
                             const std::atomic<bool>* cancel) {
  CFontManager& fonts = CTextEngine::Instance().GetFontManager();
  fonts.EnsureListLoaded();
  std::vector<const FONTDESC*> candidates;
  for (const FONTDESC* entry = fonts.GetNextInCategory(nullptr, category); entry;
       entry = fonts.GetNextInCategory(entry, category)) {
    const bool trueType = fonts.GetTrueTypeCache().FindByFileName(entry->FileName) != nullptr;
    if (trueType && !trueTypes) continue;
    candidates.push_back(entry);
  }
  std::string best;
  double bestScore = 0;
  const int count = static_cast<int>(candidates.size());
  for (int i = 0; i < count; ++i) {
    if (cancel && cancel->load()) break;
    CFontBitmap glyph;
    if (glyph.RenderChar(candidates[static_cast<std::size_t>(i)]->FileName, letter,
                         sample.Height())) {
      const FONTMATCH match = CFontBitmap::Compare(sample, glyph);
      if (match.score > bestScore) {
        bestScore = match.score;
        best = candidates[static_cast<std::size_t>(i)]->DisplayName;
      }
    }
    if (progress) progress(i + 1, count);
  }
  return best;
}
