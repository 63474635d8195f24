// The outline-font services of a device context over FreeType faces.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/files/TextEncoding.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/text/TrueTypeFace.h"

namespace {

// A matched face together with the factor that turns its font units into device units. A null face
// means nothing matched and the scale has no use.
struct FontAtScale {
  std::shared_ptr<TrueTypeFace> face;
  // Device units per font unit.
  double scale = 0;
};

// The face of the context's font and its scale; no face when none matched.
FontAtScale FaceOf(HDC hdc) {
  // The match result is kept in the font object, and faceMatched is set even when Match returns
  // null, so a font that matches nothing is not looked up again on later calls.
  FontAtScale out;
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc) return out;
  FontObject* font = dc->Font();
  if (!font) return out;
  if (!font->faceMatched) {
    font->face = TrueTypeFace::Match(font->logFont);
    font->faceMatched = true;
  }
  out.face = font->face;
  if (!out.face) return out;
  const TrueTypeFace::Metrics& m = out.face->GetMetrics();
  const LONG height = font->logFont.lfHeight;
  const double device = std::fabs(dc->ScaleY());
  // A negative height sets the em: with a device scale of 1, a height of -16 and 2048 units per
  // em, the scale is 16 / 2048 = 0.0078125.
  if (height < 0) {
    out.scale = -height * device / m.unitsPerEm;
  } else {
    // A positive height sets the whole cell: 32 over a winAscent of 1500 and a winDescent of 500
    // gives 32 / 2000 = 0.016. The default of 16 is taken as device units already, so the
    // context's scale does not touch it. The max keeps the divisor above zero.
    const double cell = height == 0 ? 16.0 : height * device;
    out.scale = cell / std::max(1, m.winAscent + m.winDescent);
  }
  return out;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The fraction is added to the whole part for negative numbers too: -0.5 is value -1 with fract
// 32768, which gives -1 + 0.5.
double FixedValue(const FIXED& f) { return f.value + f.fract / 65536.0; }

// Converts to 16.16 fixed point, so 1.5 becomes 98304. The clamp comes before the multiplication,
// because 32767 * 65536 still fits 32 signed bits and anything from 32768 up would not.
std::int32_t ToFixed(double v) {
  return static_cast<std::int32_t>(std::llround(std::clamp(v, -32767.0, 32767.0) * 65536.0));
}

// A 2x2 linear map with no translation, so the glyph origin stays at (0, 0). m21 is the share of y
// that goes into x: with m21 = 0.25 a point 8 units up moves 2 units to the right.
struct Transform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
  void Apply(double x, double y, double& ox, double& oy) const {
    ox = m11 * x + m21 * y;
    oy = m12 * x + m22 * y;
  }
};

// Folds the font scale into the caller's matrix, so that one Apply takes font units straight to
// transformed device units. Comparing the four members is then enough to notice a change of either
// the matrix or the font height.
Transform TransformOf(const MAT2* matrix, double scale) {
  Transform t;
  if (matrix) {
    t.m11 = FixedValue(matrix->eM11);
    t.m12 = FixedValue(matrix->eM12);
    t.m21 = FixedValue(matrix->eM21);
    t.m22 = FixedValue(matrix->eM22);
  }
  t.m11 *= scale;
  t.m12 *= scale;
  t.m21 *= scale;
  t.m22 *= scale;
  return t;
}

// Appends the low bytes of the value, least significant first, whatever the byte order of the
// machine. The fixed-point value 0x00018000 goes out as 00 80 01 00.
void PutLE(std::vector<BYTE>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

void PutPoint(std::vector<BYTE>& out, double x, double y) {
  PutLE(out, static_cast<std::uint32_t>(ToFixed(x)), 4);
  PutLE(out, static_cast<std::uint32_t>(ToFixed(y)), 4);
}

// An outline point after the transform. The cubic flag has a meaning only when the point is off
// the curve; it tells the two kinds of control point apart.
struct DevicePoint {
  double x, y;
  bool on;
  bool cubic;
};

// One contour as polygon header and curve records. The contour starts at
// an on-curve point (the implied midpoint of the last and first points when
// neither is on the curve); straight runs become line records, quadratic
// runs spline records ending at their on-curve point with the on-curve
// points between two control points left implied, cubic runs cubic records.
// The closing line back to the start is left implied, as the system does.
void AppendContour(std::vector<BYTE>& out, const std::vector<DevicePoint>& points) {
  // A contour without points adds nothing to the stream, not even a header.
  const std::size_t n = points.size();
  if (n == 0) return;
  DevicePoint start = points[0];
  std::vector<DevicePoint> rest;
  if (points[0].on) {
    rest.assign(points.begin() + 1, points.end());
  } else if (points[n - 1].on) {
    start = points[n - 1];
    rest.assign(points.begin(), points.end() - 1);
  } else {
    // Between two neighbouring quadratic control points the curve passes through their midpoint,
    // so that point can serve as the start. Control points at (0, 0) and (4, 2) give a start at
    // (2, 1), and both of them stay in the run.
    start = {(points[0].x + points[n - 1].x) / 2, (points[0].y + points[n - 1].y) / 2, true, false};
    rest = points;
  }
  // The contour runs back to its start.
  rest.push_back(start);

  // The records are collected apart from the output because the header in front of them holds
  // their total size, which is known only at the end.
  std::vector<BYTE> body;
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i].on) {
      std::size_t j = i;
      while (j < rest.size() && rest[j].on) ++j;
      // A closing line to the start point stays implied.
      std::size_t end = j;
      // Only a run that reaches the end of the list contains the added start point, and that point
      // is dropped. A triangle A, B, C has the list B, C, A and yields one line record with B and
      // C. When nothing else is left, no empty record is written.
      if (end == rest.size()) --end;
      if (end > i) {
        PutLE(body, TT_PRIM_LINE, 2);
        PutLE(body, static_cast<std::uint32_t>(end - i), 2);
        for (std::size_t k = i; k < end; ++k) PutPoint(body, rest[k].x, rest[k].y);
      }
      i = j;
      continue;
    }
    // A run of control points up to the next on-curve point.
    const bool cubic = rest[i].cubic;
    // The appended start point is on the curve, so this search ends inside the list at the latest
    // there. Unlike a closing line, a closing curve does write the start point, as the last point
    // of its record.
    std::size_t j = i;
    while (j < rest.size() && !rest[j].on) ++j;
    if (j == rest.size()) break;  // cannot happen: the run ends at the start
    PutLE(body, cubic ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE, 2);
    // The count takes in the on-curve point that ends the run: two control points and their end
    // point are written as 3.
    PutLE(body, static_cast<std::uint32_t>(j - i + 1), 2);
    for (std::size_t k = i; k <= j; ++k) PutPoint(body, rest[k].x, rest[k].y);
    i = j + 1;
  }
  // The size covers the header as well as the records, which lets a reader step from one polygon
  // to the next.
  PutLE(out, static_cast<std::uint32_t>(kPolygonHeaderBytes + body.size()), 4);
  PutLE(out, TT_POLYGON_TYPE, 4);
  PutPoint(out, start.x, start.y);
  out.insert(out.end(), body.begin(), body.end());
}

// The glyph for a code as the services take it.
unsigned GlyphOf(const TrueTypeFace& face, UINT code, UINT format) {
  return (format & GGO_GLYPH_INDEX) ? code : face.GlyphIndex(code);
}

// Running bounds of the transformed points. The empty flag marks that no point has been seen,
// since zero is a valid coordinate.
struct GlyphBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;
};

// Derives the black box, origin and advance from the transformed outline. Control points count
// towards the box too; a curve stays within the hull of its control points, so the box encloses
// the glyph but can be larger than its ink.
GLYPHMETRICS MetricsOf(const TrueTypeFace::Outline& outline, const Transform& t) {
  GlyphBox box;
  for (std::size_t i = 0; i < outline.x.size(); ++i) {
    double x, y;
    t.Apply(static_cast<double>(outline.x[i]), static_cast<double>(outline.y[i]), x, y);
    if (box.empty) {
      box = {x, y, x, y, false};
    } else {
      box.xMin = std::min(box.xMin, x);
      box.yMin = std::min(box.yMin, y);
      box.xMax = std::max(box.xMax, x);
      box.yMax = std::max(box.yMax, y);
    }
  }
  GLYPHMETRICS gm{};
  double ax, ay;
  // The advance is transformed as a horizontal vector, so a rotating matrix also yields a vertical
  // increment.
  t.Apply(static_cast<double>(outline.advance), 0, ax, ay);
  gm.gmCellIncX = static_cast<short>(Round(ax));
  gm.gmCellIncY = static_cast<short>(Round(ay));
  // A glyph without points, such as a space, keeps its advance and reports a 1 by 1 box at the
  // origin.
  if (box.empty) {
    gm.gmBlackBoxX = 1;
    gm.gmBlackBoxY = 1;
    gm.gmptGlyphOrigin = {0, 0};
    return gm;
  }
  // The box grows outwards to whole units: an extent from 0.3 to 7.2 becomes 0 to 8, a width of 8.
  // The y axis points up, so the origin's y is the top edge. A flat outline still gets a size of
  // at least 1.
  const int left = static_cast<int>(std::floor(box.xMin));
  const int right = static_cast<int>(std::ceil(box.xMax));
  const int bottom = static_cast<int>(std::floor(box.yMin));
  const int top = static_cast<int>(std::ceil(box.yMax));
  gm.gmBlackBoxX = static_cast<UINT>(std::max(1, right - left));
  gm.gmBlackBoxY = static_cast<UINT>(std::max(1, top - bottom));
  gm.gmptGlyphOrigin = {left, top};
  return gm;
}

TEXTMETRIC TextMetricsOf(const TrueTypeFace& face, double scale, const LOGFONT& lf) {
  const TrueTypeFace::Metrics& m = face.GetMetrics();
  const TrueTypeFace::Info& info = face.GetInfo();
  TEXTMETRIC tm{};
  tm.tmAscent = Round(m.winAscent * scale);
  tm.tmDescent = Round(m.winDescent * scale);
  // The height is the sum of the rounded parts, which keeps ascent plus descent equal to it. Parts
  // of 12.6 and 3.6 give 13 + 4 = 17, while rounding their sum would give 16.
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - Round(m.unitsPerEm * scale));
  // The typographic line spacing beyond the Windows cell, in font units; typoDescent is negative
  // below the baseline. With 1500, -500 and a gap of 200 the spacing is 2200, and a cell of 2100
  // leaves 100.
  const int lineGap =
      std::max(0, m.typoAscent - m.typoDescent + m.typoLineGap - (m.winAscent + m.winDescent));
  tm.tmExternalLeading = Round(lineGap * scale);
  tm.tmAveCharWidth = Round(m.averageWidth * scale);
  tm.tmMaxCharWidth = Round(m.maxAdvance * scale);
  tm.tmWeight = info.weight;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 32;
  tm.tmLastChar = static_cast<char>(255);
  tm.tmDefaultChar = '?';
  tm.tmBreakChar = ' ';
  tm.tmItalic = info.italic ? 255 : 0;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  // Bit 0: variable pitch; 0x2 vector; 0x4 TrueType.
  tm.tmPitchAndFamily =
      static_cast<BYTE>((info.fixedPitch ? 0 : 1) | 0x2 | (info.trueTypeOutlines ? 0x4 : 0));
  tm.tmCharSet = info.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  return tm;
}

// The size is that of the whole destination and must be at least 1, as one byte is kept for the
// terminating zero. Longer text is cut.
void CopyText(char* out, std::size_t size, const std::string& text) {
  const std::string cut = Utf8Prefix(text, size - 1);
  std::memcpy(out, cut.data(), cut.size());
  out[cut.size()] = 0;
}

}  // namespace

// The outline last built on this thread: callers ask for the size first
// and then for the same stream.
struct LastOutline {
  const TrueTypeFace* face = nullptr;
  unsigned glyph = 0;
  Transform t;
  GLYPHMETRICS metrics{};
  std::vector<BYTE> stream;
  bool valid = false;
};

DWORD GetGlyphOutline(HDC hdc, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD size,
                      void* buffer, const MAT2* matrix) {
  const FontAtScale font = FaceOf(hdc);
  if (!font.face) return GDI_ERROR;
  // The two modifier bits are taken off before the format is compared; the index bit still reaches
  // GlyphOf through the full format.
  const UINT kind = format & ~(GGO_GLYPH_INDEX | GGO_UNHINTED);
  if (kind != GGO_METRICS && kind != GGO_NATIVE) return GDI_ERROR;
  const unsigned glyph = GlyphOf(*font.face, code, format);
  const Transform t = TransformOf(matrix, font.scale);
  // One cache per thread needs no lock. The format is not part of the key, since a metrics request
  // builds the stream as well and a later size or data request for the same glyph can use it.
  thread_local LastOutline last;
  if (!last.valid || last.face != font.face.get() || last.glyph != glyph || last.t.m11 != t.m11 ||
      last.t.m12 != t.m12 || last.t.m21 != t.m21 || last.t.m22 != t.m22) {
    TrueTypeFace::Outline outline;
    // The entry is marked invalid before it is rebuilt, so a failed load cannot leave old contents
    // to be taken for a later hit.
    last.valid = false;
    if (!font.face->LoadOutline(glyph, outline)) return GDI_ERROR;
    last.metrics = MetricsOf(outline, t);
    last.stream.clear();
    std::size_t begin = 0;
    std::vector<DevicePoint> points;
    for (int end : outline.contourEnds) {
      points.clear();
      // A contour end is the index of its last point, not one past it: ends of 3 and 7 give the
      // points 0 to 3 and 4 to 7. The second test keeps the index within the point list.
      for (std::size_t i = begin; i <= static_cast<std::size_t>(end) && i < outline.x.size(); ++i) {
        DevicePoint p{};
        t.Apply(static_cast<double>(outline.x[i]), static_cast<double>(outline.y[i]), p.x, p.y);
        p.on = outline.onCurve[i] != 0;
        p.cubic = outline.cubic[i];
        points.push_back(p);
      }
      AppendContour(last.stream, points);
      begin = static_cast<std::size_t>(end) + 1;
    }
    // The face stays alive through the font that holds it; the key is only
    // compared, never followed.
    last.face = font.face.get();
    last.glyph = glyph;
    last.t = t;
    last.valid = true;
  }
  // The metrics are copied before the format and buffer are looked at, so a size query and a call
  // with too small a buffer fill them too.
  if (metrics) *metrics = last.metrics;
  if (kind == GGO_METRICS) return 0;
  const std::vector<BYTE>& stream = last.stream;
  if (!buffer || size == 0) return static_cast<DWORD>(stream.size());
  if (size < stream.size()) return GDI_ERROR;
  if (!stream.empty()) std::memcpy(buffer, stream.data(), stream.size());
  return static_cast<DWORD>(stream.size());
}

DWORD GetGlyphIndices(HDC hdc, const char* text, int count, WORD* indices, DWORD flags) {
  const FontAtScale font = FaceOf(hdc);
  if (!font.face || !text) return GDI_ERROR;
  const int n = count < 0 ? static_cast<int>(std::strlen(text)) : count;
  for (int i = 0; i < n; ++i) {
    // The cast keeps bytes from 0x80 up positive: 0xE9 is looked up as 233. Glyph 0 is the
    // missing-character glyph.
    const unsigned glyph = font.face->GlyphIndex(static_cast<unsigned char>(text[i]));
    WORD value = static_cast<WORD>(glyph);
    if (glyph == 0 && (flags & GGI_MARK_NONEXISTING_GLYPHS)) value = 0xFFFF;
    if (indices) indices[i] = value;
  }
  return static_cast<DWORD>(n);
}

DWORD GetKerningPairs(HDC hdc, DWORD count, KERNINGPAIR* pairs) {
  const FontAtScale font = FaceOf(hdc);
  if (!font.face) return 0;
  const auto& table = font.face->KerningTable();
  if (table.empty()) return 0;
  // The single-byte codes of every glyph.
  std::vector<std::vector<WORD>> codesOf;
  for (unsigned code = 1; code < 256; ++code) {
    const unsigned glyph = font.face->GlyphIndex(code);
    if (glyph == 0) continue;
    if (glyph >= codesOf.size()) codesOf.resize(glyph + 1);
    codesOf[glyph].push_back(static_cast<WORD>(code));
  }
  DWORD written = 0;
  DWORD total = 0;
  for (const TrueTypeFace::GlyphKern& k : table) {
    // A glyph beyond the list has no single-byte code, so its pair cannot be expressed in codes.
    if (k.left >= codesOf.size() || k.right >= codesOf.size()) continue;
    for (WORD first : codesOf[k.left]) {
      for (WORD second : codesOf[k.right]) {
        // Each table entry expands to every combination of codes: two codes on the left and one on
        // the right count as two pairs. The total is counted by the same loops that fill the
        // buffer, so a size query agrees with a later fill.
        ++total;
        if (pairs && written < count)
          pairs[written++] = {first, second, Round(k.amount * font.scale)};
      }
    }
  }
  return pairs ? written : total;
}

UINT GetOutlineTextMetrics(HDC hdc, UINT size, OUTLINETEXTMETRIC* metrics) {
  const FontAtScale font = FaceOf(hdc);
  if (!font.face) return 0;
  if (!metrics) return sizeof(OUTLINETEXTMETRIC);
  const TrueTypeFace::Metrics& m = font.face->GetMetrics();
  const double s = font.scale;
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // The record is built whole in a local and copied at the end, so that a caller with a smaller
  // buffer gets its first bytes and nothing past size is written.
  OUTLINETEXTMETRIC otm{};
  otm.otmSize = sizeof(OUTLINETEXTMETRIC);
  otm.otmTextMetrics = TextMetricsOf(*font.face, s, dc->Font()->logFont);
  otm.otmfsSelection = font.face->GetInfo().italic ? 0x1 : 0;
  const unsigned char* panose = m.panose;
  otm.otmPanoseNumber = PANOSE{panose[0], panose[1], panose[2], panose[3], panose[4],
                               panose[5], panose[6], panose[7], panose[8], panose[9]};
  otm.otmEMSquare = static_cast<UINT>(m.unitsPerEm);
  otm.otmAscent = Round(m.typoAscent * s);
  otm.otmDescent = Round(m.typoDescent * s);
  // Clamped at zero before the cast, because a negative value would turn into a huge unsigned one.
  otm.otmLineGap = static_cast<UINT>(std::max(0, Round(m.typoLineGap * s)));
  otm.otmsCapEmHeight = static_cast<UINT>(std::max(0, Round(m.capHeight * s)));
  otm.otmsXHeight = static_cast<UINT>(std::max(0, Round(m.xHeight * s)));
  // The order is left, top, right, bottom with y pointing up, so yMax comes before yMin.
  otm.otmrcFontBox = {Round(m.xMin * s), Round(m.yMax * s), Round(m.xMax * s), Round(m.yMin * s)};
  otm.otmMacAscent = otm.otmAscent;
  otm.otmMacDescent = otm.otmDescent;
  otm.otmMacLineGap = otm.otmLineGap;
  otm.otmsUnderscoreSize = Round(m.underlineThickness * s);
  otm.otmsUnderscorePosition = Round(m.underlinePosition * s);
  // The strikeout borrows the underline's thickness and is placed at half the x-height: 1000 font
  // units at a scale of 0.016 give 8.
  otm.otmsStrikeoutSize = static_cast<UINT>(otm.otmsUnderscoreSize);
  otm.otmsStrikeoutPosition = Round(m.xHeight * s / 2);
  const UINT n = std::min<UINT>(size, sizeof otm);
  std::memcpy(metrics, &otm, n);
  return n;
}

// Works from the same box as GetGlyphOutline with an identity matrix. The widths array needs last
// - first + 1 entries.
BOOL GetCharABCWidths(HDC hdc, UINT first, UINT last, ABC* widths) {
  const FontAtScale font = FaceOf(hdc);
  if (!font.face || !widths || last < first) return FALSE;
  const Transform t = TransformOf(nullptr, font.scale);
  for (UINT code = first; code <= last; ++code) {
    TrueTypeFace::Outline outline;
    font.face->LoadOutline(font.face->GlyphIndex(code), outline);
    const GLYPHMETRICS gm = MetricsOf(outline, t);
    ABC& abc = widths[code - first];
    abc.abcA = gm.gmptGlyphOrigin.x;
    abc.abcB = gm.gmBlackBoxX;
    // The three widths add up to the advance: an origin of 1, a box of 8 and an advance of 10
    // leave 1. Ink that reaches past the advance makes C negative, which is why B is cast to a
    // signed type first.
    abc.abcC = gm.gmCellIncX - abc.abcA - static_cast<int>(abc.abcB);
  }
  return TRUE;
}

int EnumFontFamiliesEx(HDC hdc, const LOGFONT* font, FONTENUMPROC procedure, LPARAM data,
                       DWORD flags) {
  if (!font || !procedure) return 0;
  // The name is read up to the size of its field, so a name that fills the field without a
  // terminating zero is still handled.
  const std::string wanted(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
  // This is the caller's own copy of the list. The pointers in chosen stay valid through the
  // callbacks, and no registry lock is held while the procedure runs.
  const std::vector<TrueTypeFace::Info> faces = TrueTypeFace::Installed();
  auto sameText = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) !=
          std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  auto inCharset = [&](const TrueTypeFace::Info& info) {
    if (font->lfCharSet == DEFAULT_CHARSET) return true;
    return font->lfCharSet == (info.symbol ? SYMBOL_CHARSET : ANSI_CHARSET);
  };
  // With no face name, the most regular style stands for its family.
  std::vector<const TrueTypeFace::Info*> chosen;
  for (const TrueTypeFace::Info& info : faces) {
    if (!inCharset(info)) continue;
    if (!wanted.empty()) {
      if (sameText(info.family, wanted)) chosen.push_back(&info);
      continue;
    }
    auto regularity = [](const TrueTypeFace::Info& f) {
      // A lower number is more regular. Upright at weight 700 scores 300 and italic at 400 scores
      // 1000, so an upright bold is preferred to a regular italic.
      return std::labs(f.weight - 400) + (f.italic ? 1000 : 0);
    };
    // Comparing with the last entry alone is enough because the installed list is sorted by
    // family, which puts all styles of a family side by side. On a tie the earlier one stays.
    if (!chosen.empty() && chosen.back()->family == info.family) {
      if (regularity(info) < regularity(*chosen.back())) chosen.back() = &info;
    } else {
      chosen.push_back(&info);
    }
  }
  int answer = 1;
  for (const TrueTypeFace::Info* info : chosen) {
    ENUMLOGFONTEX elf{};
    LOGFONT& lf = elf.elfLogFont;
    lf.lfHeight = 16;
    lf.lfWeight = info->weight;
    lf.lfItalic = info->italic ? 255 : 0;
    lf.lfCharSet = info->symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    lf.lfOutPrecision = 3;   // stroke precision: an outline font
    lf.lfClipPrecision = 2;  // stroke clipping
    lf.lfQuality = 1;        // draft
    // The coding differs from the text metrics below: here 1 is fixed and 2 variable pitch, while
    // there bit 0 is set for variable pitch.
    lf.lfPitchAndFamily = info->fixedPitch ? 1 : 2;
    CopyText(lf.lfFaceName, sizeof lf.lfFaceName, info->family);
    CopyText(elf.elfFullName, sizeof elf.elfFullName, info->fullName);
    CopyText(elf.elfStyle, sizeof elf.elfStyle, info->style);
    CopyText(elf.elfScript, sizeof elf.elfScript, info->symbol ? "Symbol" : "Western");
    NEWTEXTMETRICEX ntm{};
    ntm.ntmTm.tmWeight = info->weight;
    ntm.ntmTm.tmItalic = lf.lfItalic;
    ntm.ntmTm.tmCharSet = lf.lfCharSet;
    ntm.ntmTm.tmPitchAndFamily =
        static_cast<BYTE>((info->fixedPitch ? 0 : 1) | 0x2 | (info->trueTypeOutlines ? 0x4 : 0));
    // The last flag is set only when neither of the others is: a bold italic gets 0x21, an upright
    // face of weight 400 gets 0x40.
    ntm.ntmFlags = (info->italic ? 0x1 : 0) | (info->weight >= 700 ? 0x20 : 0) |
                   (!info->italic && info->weight < 700 ? 0x40 : 0);
    const DWORD type = info->trueTypeOutlines ? TRUETYPE_FONTTYPE : 0;
    answer = procedure(&elf, &ntm, type, data);
    if (answer == 0) break;
  }
  return answer;
}
