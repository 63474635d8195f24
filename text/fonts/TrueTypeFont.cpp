/*
 * Opens a system TrueType font in a memory device context and turns its glyphs into letter
 * outlines, pair spacings and preview bitmaps. Each open measures the top of "X", and that cap
 * height is the divisor that brings device units to letter units, so outlines and spacings depend
 * on the open that came before them. An outline asked for by a letter record is looked up in the
 * glyph cache first and built from the device context on a miss. The cache outlives a close or
 * reopen, while the context, the GDI font and the kerning pairs do not. Snapshots reopen the font
 * at their own height and go back to the usual one before they return.
 */
#include "text/fonts/TrueTypeFont.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "geometry/forms/GlyphOutline.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/TextEncoding.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "text/NewLetter.h"
#include "text/fonts/PTTCache.h"

namespace {

MAT2 Identity() {
  MAT2 m{};
  m.eM11.value = 1;
  m.eM22.value = 1;
  return m;
}

// The character code of a letter's name: one byte, or high then low byte.
int CodeOfName(const char* name) {
  // The casts to unsigned keep bytes from 128 up from turning negative: the bytes 0x81 0x40 give
  // 0x8140, and "A" with its closing zero gives 65.
  const int first = static_cast<unsigned char>(name[0]);
  const int second = static_cast<unsigned char>(name[1]);
  return second ? (first << 8) | second : first;
}

// The inverse of CodeOfName. The name needs room for three bytes, as a two-byte code is followed
// by a closing zero.
void WriteCode(char* name, int code) {
  if (code < 256) {
    name[0] = static_cast<char>(code);
    name[1] = 0;
  } else {
    name[0] = static_cast<char>((code >> 8) & 0xFF);
    name[1] = static_cast<char>(code & 0xFF);
    name[2] = 0;
  }
}

bool GlyphToList(VECLIST& list, HDC dc, int code, GLYPHMETRICS* metrics) {
  return ReadGlyphOutline(dc, code, list, metrics, 0);
}

// Creates the list on first use, so callers can clear or append without testing the pointer.
VECLIST& VectorsOf(CGraphic& graphic) {
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  return *graphic.Vecs;
}

// The program-wide graphic that letter records are built in.
CGraphic& ScratchGraphic() {
  // One graphic serves all fonts and is not deleted. Its contents last until the next outline is
  // built, so a caller clears it first and copies out what it wants to keep.
  static CGraphic* scratch = new CGraphic;
  return *scratch;
}

bool UseBaseRatios() { return CTrueTypeFont::BaseRatios; }

}  // namespace

bool GlyphToVectors(CGraphic& graphic, HDC dc, int code, GLYPHMETRICS* metrics) {
  VECLIST& list = VectorsOf(graphic);
  if (!GlyphToList(list, dc, code, metrics)) return false;
  // A glyph without ink, such as a blank, is a success with an empty list; it gets a zero
  // rectangle instead of the bounds of nothing.
  graphic.Actual = list.GetCount() ? list.GetBounds() : FRECT();
  return true;
}

int BuildGlyphGraphic(CGraphic& letter, int code, HDC dc, float xOffset, int capHeight) {
  if (!letter.LoadGlyphOutline(code, dc, xOffset, capHeight, 0)) return 0;
  // The right bound becomes the advance width rather than the edge of the ink, so the side bearing
  // counts as part of the letter.
  letter.Actual.right = letter.Size.cx;
  return 1;
}

bool GlyphExists(HDC dc, int code) {
  if (code < 0 || code > 255) return false;
  const char text[1] = {static_cast<char>(code)};
  WORD glyph = 0xFFFF;
  // The flag makes GDI answer 0xFFFF for a character the font lacks; without it the index of the
  // default glyph would come back and look like a real one. The text needs no closing zero because
  // its length is passed.
  if (GetGlyphIndices(dc, text, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) return false;
  return glyph != 0xFFFF;
}

bool FontHasLetterA(const LOGFONT& font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirect(&font);
  HGDIOBJ previous = SelectObject(dc, handle);
  const bool has = GlyphExists(dc, 'A');
  // GDI does not delete a font properly while it is selected into a context, hence the order:
  // select back, delete the font, delete the context.
  SelectObject(dc, previous);
  DeleteObject(handle);
  DeleteDC(dc);
  return has;
}

// ---- CTrueTypeFont

CTrueTypeFont::CTrueTypeFont(const CPTT& proxy) : LogFont(proxy.LogFont) {
  // The record's text fields may fill their arrays without a closing zero, so strnlen bounds the
  // reads.
  FontPath.assign(proxy.FileName, strnlen(proxy.FileName, 39));
  FaceName.assign(proxy.DisplayName, strnlen(proxy.DisplayName, sizeof proxy.DisplayName));
  // The face name is the font's title: snapshots show it and their records
  // are named by it.
  std::snprintf(Title, sizeof Title, "%s", FaceName.c_str());
  Open();
}

CTrueTypeFont::~CTrueTypeFont() {
  // Letters that took a shared outline hold their own reference to it, so those outlines stay
  // valid after the font is gone.
  GlyphCache.clear();
  ReleaseFont();
}

int CTrueTypeFont::Open() {
  OpenAtHeight(kOpenHeight);
  return 1;
}

int CTrueTypeFont::Close() {
  ReleaseFont();
  return 1;
}

void CTrueTypeFont::Reopen(int height) {
  ReleaseFont();
  OpenAtHeight(height);
}

void CTrueTypeFont::OpenOnce(int height) {
  // The height is written into the stored logical font, so GetOpenHeight answers the height of the
  // last try, which after the small-cap retry is the resized one. Width 0 lets GDI pick the face's
  // natural proportions.
  LogFont.lfHeight = height;
  LogFont.lfWidth = 0;
  Dc = CreateCompatibleDC(nullptr);
  Font = CreateFontIndirect(&LogFont);
  PreviousFont = SelectObject(Dc, Font);
  const DWORD pairs = ::GetKerningPairs(Dc, 0, nullptr);
  // One spare entry, as the pairs have always been read.
  KerningPairs.assign(pairs + 1, KERNINGPAIR{});
  // The first call only counted the pairs; the second fills the array and its answer trims the
  // array to the pairs really read, which also removes the spare entry.
  KerningPairs.resize(::GetKerningPairs(Dc, pairs, KerningPairs.data()));
  // The text metrics of the outline face itself, as the outline metrics
  // carry them.
  OutlineMetrics = OUTLINETEXTMETRIC{};
  GetOutlineTextMetrics(Dc, sizeof OutlineMetrics, &OutlineMetrics);
  TextMetrics = OutlineMetrics.otmTextMetrics;
  // This call also renews the descent and line-gap ratios. The fallback below keeps the cap height
  // from being 0 at an ordinary open, as it is divided by later.
  CapHeight = MeasureCapHeight('X');
  if (CapHeight == 0) CapHeight = height;
}

// Opening: the cap height is that of "X" at the height (the height itself
// when "X" has no outline). At the preview height 53 a small-capped face
// (an "X" below 30) is opened once more at 30 / (cap height + 4) x 53, so
// that its previews show capitals of a common size.
void CTrueTypeFont::OpenAtHeight(int height) {
  FirstCapHeight = 0;
  ReleaseFont();
  OpenOnce(height);
  if (height == kRetryHeight) {
    if (FirstCapHeight == 0) {
      TraceMsg(
          "[%-30s] devcapheight %2d  tmHeight %2d  tmAscent %2d  tmDescent %2d  "
          "tmInternalLeading %2d",
          FaceName.c_str(), CapHeight, static_cast<int>(TextMetrics.tmHeight),
          static_cast<int>(TextMetrics.tmAscent), static_cast<int>(TextMetrics.tmDescent),
          static_cast<int>(TextMetrics.tmInternalLeading));
    }
    if (CapHeight > 0 && CapHeight < 30) {
      FirstCapHeight = CapHeight;
      // A cap height of 20 gives 30 / 24 x 53 = 66.25, so the font is opened again at 66. The
      // retry goes through OpenOnce and is not itself checked again, so there is at most one.
      const int resized = static_cast<int>(30.0 / (CapHeight + 4) * kRetryHeight);
      TraceMsg("Resize to %d (nDevCapHeight %d)", resized, CapHeight);
      // What the first try opened goes; the count has not grown yet.
      SelectObject(Dc, PreviousFont);
      DeleteObject(Font);
      DeleteDC(Dc);
      Dc = nullptr;
      Font = nullptr;
      KerningPairs.clear();
      // The context was taken down by hand above because ReleaseFont would also lower the open
      // count, which is raised once per OpenAtHeight whether or not there was a retry.
      OpenOnce(resized);
    }
  }
  if (FirstCapHeight == 0) FirstCapHeight = CapHeight;
  ++OpenCount;
}

void CTrueTypeFont::ReleaseFont() {
  // The context stands for the open state: with none there is nothing to free and the count stays
  // as it is, so a close followed by the destructor releases once.
  if (!Dc) return;
  SelectObject(Dc, PreviousFont);
  DeleteObject(Font);
  DeleteDC(Dc);
  Dc = nullptr;
  Font = nullptr;
  PreviousFont = nullptr;
  KerningPairs.clear();
  --OpenCount;
}

int CTrueTypeFont::MeasureCapHeight(int code) {
  OUTLINETEXTMETRIC otm{};
  GetOutlineTextMetrics(Dc, sizeof otm, &otm);
  if (otm.otmsXHeight != 0) {
    // Both ratios are relative to the x-height. With an x-height of 2000, a descent of -800 and no
    // line gap, the descent ratio is -0.4 and the line gap takes its absolute value, 0.4.
    DescentRatio = static_cast<float>(otm.otmDescent) / static_cast<float>(otm.otmsXHeight);
    LineGapRatio = static_cast<float>(otm.otmLineGap) / static_cast<float>(otm.otmsXHeight);
    if (LineGapRatio == 0) LineGapRatio = std::fabs(DescentRatio);
  } else {
    DescentRatio = 0;
    LineGapRatio = 0;
  }
  // A fresh graphic is used so that the bounds cover this glyph alone. The outline is not scaled
  // here: the scale is derived from the very value being measured.
  CGraphic temporary;
  if (!GlyphToVectors(temporary, Dc, code, nullptr)) return 0;
  if (!temporary.Vecs || temporary.Vecs->GetCount() == 0) return 0;
  return static_cast<int>(temporary.Vecs->GetBounds().top);
}

// The pointer goes into the cache vector and is valid only until the next entry is added. Codes
// are compared as 16-bit values, as they are stored.
const CTrueTypeFont::GlyphCacheEntry* CTrueTypeFont::FindCached(int code) const {
  for (const GlyphCacheEntry& entry : GlyphCache)
    if (entry.Char == static_cast<WORD>(code)) return &entry;
  return nullptr;
}

bool CTrueTypeFont::HasChar(int code) {
  // Cached characters are answered without a device context. Blank and line feed count as present
  // even if the font has no glyph for them. Any other code may open a closed font here.
  if (FindCached(code) || code == ' ' || code == '\n') return true;
  if (!Dc) OpenAtHeight(kOpenHeight);
  return GlyphExists(Dc, code);
}

// Only the name is filled in; the outline comes later from BuildCharOutline.
int CTrueTypeFont::LoadCharRecord(int code, CNewLetter& letter, int fromMemory) {
  if (!HasChar(code)) return 0;
  WriteCode(letter.Name, code);
  return 1;
}

int CTrueTypeFont::LoadCharGraphic(int code, CGraphic& letter, int fromMemory) {
  if (!HasChar(code)) return 0;
  WriteCode(letter.Name, code);
  // Scale, rotation and slant go back to neutral so that a reused graphic does not carry over the
  // transform of its last character.
  letter.scale = letter.xScale = 1;
  letter.Rotation = letter.Italic = letter.Shear = 0;
  letter.Type |= EO_CHAR;
  return 1;
}

int CTrueTypeFont::BuildCharOutline(CNewLetter& letter, int code) {
  CGraphic& scratch = ScratchGraphic();
  VectorsOf(scratch).RemoveAll();
  if (const GlyphCacheEntry* entry = FindCached(code)) {
    ++CacheHits;
    letter.ClearPoints();
    // On a hit the letter either refers to the cached outline or gets a copy of its own, by the
    // setting at the time of the call. On a miss it gets its own copy in both cases.
    if (Globals.SharedPTGlyphs)
      letter.SharedPoints = entry->Outline;
    else
      letter.Points = *entry->Outline;
    letter.SizeW = entry->Width;
    letter.SizeH = entry->Height;
  } else {
    // A miss needs an open font, as the font is not opened here, and a list of one vector or none
    // counts as no outline. Nothing is cached on failure, so the next request tries again.
    if (!Dc || !BuildGlyphGraphic(scratch, code, Dc, 0, CapHeight) || scratch.Vecs->GetCount() <= 1)
      return 0;
    const FRECT bounds = scratch.Vecs->GetBounds();
    // The ink is moved to start at 0 and the width is that of the ink, not the advance. Ink from
    // 0.5 to 6.5 becomes 0 to 6 with width 6. The bounds were taken before the move, so they still
    // hold the old left edge.
    scratch.Vecs->Offset(-bounds.left, 0);
    const float width = bounds.right - bounds.left;
    letter.ClearPoints();
    letter.Points = VECARRAY(*scratch.Vecs);
    GlyphCacheEntry added;
    // The cache holds a separate constant copy, so later changes to the letter's own points do not
    // reach it.
    added.Outline = std::make_shared<const VECARRAY>(letter.Points);
    added.Width = width;
    added.Height = 0;
    added.Char = static_cast<WORD>(code);
    GlyphCache.push_back(std::move(added));
    letter.SizeW = width;
    letter.SizeH = 0;
  }
  ++OutlineRequests;
  letter.Actual = letter.GetPointCount() ? letter.GetPoints().GetBounds() : FRECT();
  return 1;
}

int CTrueTypeFont::BuildCharGraphic(CGraphic* text, int code, int record, CGraphic& letter) {
  // The character is taken from the letter's name, not from the code argument, so the name must be
  // set first, as LoadCharGraphic does.
  const int character = CodeOfName(letter.Name);
  if (!Dc || !BuildGlyphGraphic(letter, character, Dc, 0, CapHeight) || !letter.Vecs ||
      letter.Vecs->GetCount() <= 1)
    return 0;
  CGraphic::RecalcBoundsKeepPlace(&letter);
  letter.Size.cx = letter.Actual.right;
  // Without a text, or when text and letter use the same list, there is nothing to copy. Otherwise
  // the text gets copies and the letter keeps its vectors; in a text line the first copy marks
  // where the new letter begins.
  if (text && text->Vecs != letter.Vecs) {
    VECLIST& target = VectorsOf(*text);
    bool first = true;
    for (VEC* v = letter.Vecs->GetFirst(); v; v = letter.Vecs->GetNext(v)) {
      VEC* added = target.AddVec(*v);
      if (first && (text->Type & EO_TEXTLINE)) added->flags |= VT_NEWPART;
      first = false;
    }
  }
  return 1;
}

void CTrueTypeFont::ApplyCharMetrics(CGraphic& letter, int code) {
  ABC abc{};
  if (Dc) GetCharABCWidths(Dc, static_cast<UINT>(code), static_cast<UINT>(code), &abc);
  // A provisional width from the ink width over the ascent: 1800 over 3600 gives 5 units. Loading
  // the outline below replaces it when the glyph can be had.
  const float width = OutlineMetrics.otmAscent != 0
                          ? abc.abcB * 10.0f / static_cast<float>(OutlineMetrics.otmAscent)
                          : 0;
  letter.Size.cx = width;
  letter.Size.cy = 10;
  letter.Actual.left = 0;
  letter.Actual.right = width;
  // The list is emptied because loading a glyph appends to it; a second call would otherwise
  // double the outline.
  VectorsOf(letter).RemoveAll();
  if (Dc) BuildGlyphGraphic(letter, code, Dc, 0, CapHeight);
  CGraphic::RecalcBoundsKeepPlace(&letter);
}

int CTrueTypeFont::GetPairSpacing(int first, int second) {
  const int a = first & 0xFF;
  const int b = second & 0xFF;
  if (a == 0 || b == 0 || !Dc) return 0;
  const MAT2 identity = Identity();
  GLYPHMETRICS g1{}, g2{};
  GetGlyphOutline(Dc, static_cast<UINT>(a), GGO_METRICS, &g1, 0, nullptr, &identity);
  GetGlyphOutline(Dc, static_cast<UINT>(b), GGO_METRICS, &g2, 0, nullptr, &identity);
  // Advance less origin less ink width is the space to the right of the first glyph. With 2700 -
  // 100 - 2400 = 200, a left bearing of 150 for the second and a kerning of -120, the spacing is
  // 230.
  int spacing = g1.gmCellIncX - g1.gmptGlyphOrigin.x - static_cast<int>(g1.gmBlackBoxX) +
                g2.gmptGlyphOrigin.x;
  for (const KERNINGPAIR& pair : KerningPairs) {
    if (pair.wFirst == a && pair.wSecond == b) {
      spacing += pair.iKernAmount;
      break;
    }
  }
  return spacing;
}

float CTrueTypeFont::GetAdvanceOfRecord(const CNewLetter& letter, int previous) {
  if (previous == 0 || previous == ' ' || CapHeight == 0) return 0;
  // Device units become letter units through the cap height: a spacing of 230 at a cap height of
  // 2800 is about 0.82 units at scale 1. A letter at the start of a line or after a blank gets no
  // pair spacing.
  return static_cast<float>(GetPairSpacing(previous, static_cast<unsigned char>(letter.Name[0])) *
                            10.0 / CapHeight * letter.Scale);
}

float CTrueTypeFont::GetAdvanceOfGraphic(const CGraphic& letter, int previous) {
  if (previous == 0 || previous == ' ' || CapHeight == 0) return 0;
  return static_cast<float>(GetPairSpacing(previous, CodeOfName(letter.Name)) * 10.0 / CapHeight *
                            letter.scale);
}

// Answers the gap between the two characters, not the width of the ink. The temporary letter needs
// just a name and a scale, as no outline is read.
float CTrueTypeFont::MeasureCharWidth(int previous, int code) {
  if (previous == ' ' || code == ' ') return 0;
  CGraphic letter;
  WriteCode(letter.Name, code);
  letter.scale = 1;
  return GetAdvanceOfGraphic(letter, previous);
}

float CTrueTypeFont::GetStyleMetric1() { return UseBaseRatios() ? 0.2f : AscentRatio; }
float CTrueTypeFont::GetStyleMetric2() { return UseBaseRatios() ? 0.3f : DescentRatio; }
// The measured ratios belong to the last open, since MeasureCapHeight rewrites them each time.
float CTrueTypeFont::GetStyleMetric3() { return UseBaseRatios() ? 0.3f : LineGapRatio; }

namespace {

// The plain font symbol fonts are previewed in, made once.
HFONT SnapshotLabelFont() {
  // Kept for the whole run and shared by all snapshots, so it must not be deleted by a caller.
  static HFONT font = [] {
    LOGFONT lf{};
    lf.lfHeight = 45;
    lf.lfWeight = 400;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = 0x20 | 2;  // Swiss, variable pitch
    std::strcpy(lf.lfFaceName, "Arial");
    return CreateFontIndirect(&lf);
  }();
  return font;
}

// Rows of a monochrome bitmap are padded to 16 bits: 16 pixels take 2 bytes, 17 take 4, and 100
// take 14.
int BytesPerRow(int width) { return (width + 15) / 16 * 2; }

}  // namespace

HBITMAP CTrueTypeFont::DrawSnapshot(const std::string& text, HDC dc, int height, DWORD* byteCount,
                                    HBITMAP* previous) {
  const auto start = std::chrono::steady_clock::now();
  if (height <= 0) height = 60;
  Reopen(height);
  // The caller's context gets the font just opened; the old one is kept to be put back at the end.
  HGDIOBJ oldFont = SelectObject(dc, Font);
  std::string shown = text;
  if (Globals.StripNumbersFromTrueTypeFontNames) {
    std::size_t digits = 0;
    while (digits < shown.size() && std::isdigit(static_cast<unsigned char>(shown[digits])))
      ++digits;
    // "12 Arial" becomes "Arial", while "3D Font" and a bare "12" stay as they are because no
    // blank follows the digits. The "@" is tested afterwards, so it is also dropped when it came
    // behind a number.
    if (digits > 0 && digits < shown.size() && shown[digits] == ' ') shown.erase(0, digits + 1);
    if (!shown.empty() && shown[0] == '@') shown.erase(0, 1);
  }
  const std::string utf8 = Cp1252ToUtf8(shown);
  SIZE extent{};
  GetTextExtentPoint32(dc, utf8.c_str(), -1, &extent);
  HBITMAP bitmap = nullptr;
  int x = 0;
  if (IsSymbolFont()) {
    TraceMsg("[@Snapshots] Creating symbol font snapshot: %s", shown.c_str());
    SelectObject(dc, SnapshotLabelFont());
    SIZE label{};
    GetTextExtentPoint32(dc, utf8.c_str(), -1, &label);
    // The size comes from the label font, with 10 pixels to spare; the rows are at least the asked
    // height, so a tall label is not cut off.
    const int width = std::max<int>(1, label.cx + 10);
    const int rows = std::max<int>(label.cy, height);
    bitmap = CreateBitmap(width, rows, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    if (previous) *previous = static_cast<HBITMAP>(old);
    if (byteCount) *byteCount = static_cast<DWORD>(BytesPerRow(width) * rows);
    PatBlt(dc, 0, 0, width, rows + 1, WHITENESS);
    TextOut(dc, 0, 0, utf8.c_str(), -1);
    SelectObject(dc, Font);
    // The symbols follow the label, past the bitmap's edge.
    x = width;
  } else {
    // At least one pixel, so that an empty text does not ask for a bitmap of width 0.
    const int width = std::max<int>(1, extent.cx);
    bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    if (previous) *previous = static_cast<HBITMAP>(old);
    if (byteCount) *byteCount = static_cast<DWORD>(BytesPerRow(width) * height);
    TraceMsg("bitmap size - pCount = %u  ext.cx %d  ext.cy %d",
             byteCount ? static_cast<unsigned>(*byteCount) : 0u, static_cast<int>(extent.cx),
             static_cast<int>(extent.cy));
    PatBlt(dc, 0, 0, width + 1, height + 1, WHITENESS);
  }
  constexpr int kTopGap = 4;
  TraceMsg("[@TT] [%s] top_gap %d  devheight %d  tmHeight %d  tmAscent %d", FaceName.c_str(),
           kTopGap, height, static_cast<int>(TextMetrics.tmHeight),
           static_cast<int>(TextMetrics.tmAscent));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, x, -kTopGap, utf8.c_str(), -1);
  // The font must leave the caller's context before the reopen below, which deletes it. The bitmap
  // stays selected there.
  SelectObject(dc, oldFont);
  Reopen(kOpenHeight);
  TraceMsg("CTrueTypeFont::CreateSnapshot: %d ms",
           static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count()));
  return bitmap;
}
