#include "text/fonts/TrueTypeFont.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "geometry/forms/GlyphOutline.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicFlags.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiText.h"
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
  const int first = static_cast<unsigned char>(name[0]);
  const int second = static_cast<unsigned char>(name[1]);
  return second ? (first << 8) | second : first;
}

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

VECLIST& VectorsOf(CGraphic& graphic) {
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  return *graphic.Vecs;
}

// The program-wide graphic that letter records are built in.
CGraphic& ScratchGraphic() {
  static CGraphic* scratch = new CGraphic;
  return *scratch;
}

bool UseBaseRatios() { return CTrueTypeFont::BaseRatios; }

}  // namespace

bool GlyphToVectors(CGraphic& graphic, HDC dc, int code, GLYPHMETRICS* metrics) {
  VECLIST& list = VectorsOf(graphic);
  if (!GlyphToList(list, dc, code, metrics)) return false;
  graphic.Actual = list.GetCount() ? list.GetBounds() : FRECT();
  return true;
}

int BuildGlyphGraphic(CGraphic& letter, int code, HDC dc, float xOffset, int capHeight) {
  if (!letter.LoadGlyphOutline(code, dc, xOffset, capHeight, 0)) return 0;
  letter.Actual.right = letter.Size.cx;
  return 1;
}

bool GlyphExists(HDC dc, int code) {
  if (code < 0 || code > 255) return false;
  const char text[1] = {static_cast<char>(code)};
  WORD glyph = 0xFFFF;
  if (GetGlyphIndices(dc, text, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) return false;
  return glyph != 0xFFFF;
}

bool FontHasLetterA(const LOGFONT& font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT handle = CreateFontIndirect(&font);
  HGDIOBJ previous = SelectObject(dc, handle);
  const bool has = GlyphExists(dc, 'A');
  SelectObject(dc, previous);
  DeleteObject(handle);
  DeleteDC(dc);
  return has;
}

// ---- CTrueTypeFont

CTrueTypeFont::CTrueTypeFont(const CPTT& proxy) : LogFont(proxy.LogFont) {
  FontPath.assign(proxy.FileName, strnlen(proxy.FileName, 39));
  FaceName.assign(proxy.DisplayName, strnlen(proxy.DisplayName, sizeof proxy.DisplayName));
  Open();
}

CTrueTypeFont::~CTrueTypeFont() {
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
  LogFont.lfHeight = height;
  LogFont.lfWidth = 0;
  Dc = CreateCompatibleDC(nullptr);
  Font = CreateFontIndirect(&LogFont);
  PreviousFont = SelectObject(Dc, Font);
  const DWORD pairs = ::GetKerningPairs(Dc, 0, nullptr);
  // One spare entry, as the pairs have always been read.
  KerningPairs.assign(pairs + 1, KERNINGPAIR{});
  KerningPairs.resize(::GetKerningPairs(Dc, pairs, KerningPairs.data()));
  // The text metrics of the outline face itself, as the outline metrics
  // carry them.
  OutlineMetrics = OUTLINETEXTMETRIC{};
  GetOutlineTextMetrics(Dc, sizeof OutlineMetrics, &OutlineMetrics);
  TextMetrics = OutlineMetrics.otmTextMetrics;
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
      TraceMsg("[%-30s] devcapheight %2d  tmHeight %2d  tmAscent %2d  tmDescent %2d  "
               "tmInternalLeading %2d",
               FaceName.c_str(), CapHeight, static_cast<int>(TextMetrics.tmHeight),
               static_cast<int>(TextMetrics.tmAscent), static_cast<int>(TextMetrics.tmDescent),
               static_cast<int>(TextMetrics.tmInternalLeading));
    }
    if (CapHeight > 0 && CapHeight < 30) {
      FirstCapHeight = CapHeight;
      const int resized = static_cast<int>(30.0 / (CapHeight + 4) * kRetryHeight);
      TraceMsg("Resize to %d (nDevCapHeight %d)", resized, CapHeight);
      // What the first try opened goes; the count has not grown yet.
      SelectObject(Dc, PreviousFont);
      DeleteObject(Font);
      DeleteDC(Dc);
      Dc = nullptr;
      Font = nullptr;
      KerningPairs.clear();
      OpenOnce(resized);
    }
  }
  if (FirstCapHeight == 0) FirstCapHeight = CapHeight;
  ++OpenCount;
}

void CTrueTypeFont::ReleaseFont() {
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
    DescentRatio = static_cast<float>(otm.otmDescent) / static_cast<float>(otm.otmsXHeight);
    LineGapRatio = static_cast<float>(otm.otmLineGap) / static_cast<float>(otm.otmsXHeight);
    if (LineGapRatio == 0) LineGapRatio = std::fabs(DescentRatio);
  } else {
    DescentRatio = 0;
    LineGapRatio = 0;
  }
  CGraphic temporary;
  if (!GlyphToVectors(temporary, Dc, code, nullptr)) return 0;
  if (!temporary.Vecs || temporary.Vecs->GetCount() == 0) return 0;
  return static_cast<int>(temporary.Vecs->GetBounds().top);
}

const CTrueTypeFont::GlyphCacheEntry* CTrueTypeFont::FindCached(int code) const {
  for (const GlyphCacheEntry& entry : GlyphCache)
    if (entry.Char == static_cast<WORD>(code)) return &entry;
  return nullptr;
}

bool CTrueTypeFont::HasChar(int code) {
  if (FindCached(code) || code == ' ' || code == '\n') return true;
  if (!Dc) OpenAtHeight(kOpenHeight);
  return GlyphExists(Dc, code);
}

int CTrueTypeFont::LoadCharRecord(int code, CNewLetter& letter, int fromMemory) {
  if (!HasChar(code)) return 0;
  WriteCode(letter.Name, code);
  return 1;
}

int CTrueTypeFont::LoadCharGraphic(int code, CGraphic& letter, int fromMemory) {
  if (!HasChar(code)) return 0;
  WriteCode(letter.Name, code);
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
    if (Globals.SharedPTGlyphs)
      letter.SharedPoints = entry->Outline;
    else
      letter.Points = *entry->Outline;
    letter.SizeW = entry->Width;
    letter.SizeH = entry->Height;
  } else {
    if (!Dc || !BuildGlyphGraphic(scratch, code, Dc, 0, CapHeight) || scratch.Vecs->GetCount() <= 1)
      return 0;
    const FRECT bounds = scratch.Vecs->GetBounds();
    scratch.Vecs->Offset(-bounds.left, 0);
    const float width = bounds.right - bounds.left;
    letter.ClearPoints();
    letter.Points = VECARRAY(*scratch.Vecs);
    GlyphCacheEntry added;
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
  const int character = CodeOfName(letter.Name);
  if (!Dc || !BuildGlyphGraphic(letter, character, Dc, 0, CapHeight) || !letter.Vecs ||
      letter.Vecs->GetCount() <= 1)
    return 0;
  CGraphic::RecalcBoundsKeepPlace(&letter);
  letter.Size.cx = letter.Actual.right;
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
  const float width =
      OutlineMetrics.otmAscent != 0 ? abc.abcB * 10.0f / static_cast<float>(OutlineMetrics.otmAscent) : 0;
  letter.Size.cx = width;
  letter.Size.cy = 10;
  letter.Actual.left = 0;
  letter.Actual.right = width;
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
  return static_cast<float>(GetPairSpacing(previous, static_cast<unsigned char>(letter.Name[0])) *
                            10.0 / CapHeight * letter.Scale);
}

float CTrueTypeFont::GetAdvanceOfGraphic(const CGraphic& letter, int previous) {
  if (previous == 0 || previous == ' ' || CapHeight == 0) return 0;
  return static_cast<float>(GetPairSpacing(previous, CodeOfName(letter.Name)) * 10.0 / CapHeight *
                            letter.scale);
}

float CTrueTypeFont::MeasureCharWidth(int previous, int code) {
  if (previous == ' ' || code == ' ') return 0;
  CGraphic letter;
  WriteCode(letter.Name, code);
  letter.scale = 1;
  return GetAdvanceOfGraphic(letter, previous);
}

float CTrueTypeFont::GetStyleMetric1() { return UseBaseRatios() ? 0.2f : AscentRatio; }
float CTrueTypeFont::GetStyleMetric2() { return UseBaseRatios() ? 0.3f : DescentRatio; }
float CTrueTypeFont::GetStyleMetric3() { return UseBaseRatios() ? 0.3f : LineGapRatio; }
