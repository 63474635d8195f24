// An installed TrueType font used like one of the program's own: a
// CFontBase whose characters come from the system's glyph outlines. Each
// outline (quadratic splines in 16.16 fixed point at the open height of
// 4000 device units) becomes closed loops of lines and cubic Beziers scaled
// so that the font's cap height (the top of "X") is 10 letter units. Pair
// spacing comes from the glyph metrics and the font's kerning pairs; built
// letter outlines are kept in a glyph cache that paragraph letters share.
//
// The font is made from its proxy record (CPTT, text/fonts/PTTCache.h) and
// opened at once; it keeps a memory device context with its GDI font
// selected until it is closed, reopened or destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/vecarray.h"
#include "platform/gdi/text/GdiGlyphTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "text/fonts/FontBase.h"

class CGraphic;
class VECLIST;
struct CPTT;

class CTrueTypeFont : public CFontBase {
 public:
  // The height every open uses except snapshots.
  static constexpr int kOpenHeight = 4000;
  // The open height at which small-capped faces are measured again.
  static constexpr int kRetryHeight = 53;

  // Set while the layout editor's option bit 0x1000 is on: the three font
  // ratios then answer their base values.
  static inline bool BaseRatios = false;

  // One built letter outline of the glyph cache.
  struct GlyphCacheEntry {
    std::shared_ptr<const VECARRAY> Outline;
    float Width = 0;
    float Height = 0;
    WORD Char = 0;
  };

  // From the proxy: the file name (cut to 39 characters) becomes the font
  // path, the face name the font name; opened at 4000.
  explicit CTrueTypeFont(const CPTT& proxy);
  ~CTrueTypeFont() override;

  // ---- Opening.
  // OpenAtHeight(4000); 1.
  int Open();
  // ReleaseFont; 1.
  int Close() override;
  int CloseNoWrite() override { return Close(); }
  bool IsOpen() const override { return Dc != nullptr; }
  // Opens the font at the height in device units (see the header comment
  // of the implementation for the small-cap retry at 53).
  void OpenAtHeight(int height);
  // Release, then open at the height.
  void Reopen(int height);
  // Selects the previous object back and deletes the font and the context;
  // the kerning pairs go with them. Nothing when not open.
  void ReleaseFont();
  // Reads the outline metrics (descent and line-gap ratios) and answers the
  // top of the character's outline in device units, truncated; 0 when it
  // has no outline.
  int MeasureCapHeight(int code);

  // ---- The font interface.
  bool HasChar(int code) override;
  int LoadCharRecord(int code, CNewLetter& letter, int fromMemory) override;
  int LoadCharGraphic(int code, CGraphic& letter, int fromMemory) override;
  int GetCharMapIndex(int& code) override { return 250; }
  int BuildCharOutline(CNewLetter& letter, int code) override;
  int BuildCharGraphic(CGraphic* text, int code, int record, CGraphic& letter) override;
  int GetCharTableValue(const CGraphic& letter, int column) override { return 170; }
  void ApplyCharMetrics(CGraphic& letter, int code) override;
  float GetAdvanceOfRecord(const CNewLetter& letter, int previous) override;
  float GetAdvanceOfGraphic(const CGraphic& letter, int previous) override;
  float MeasureCharWidth(int previous, int code) override;
  void SetCharTableValue(CGraphic& letter, int column, int value) override {}
  bool HasCharOutline(int code) override { return HasChar(code); }
  bool IsTrueType() override { return true; }
  // The three ratios: ascent (0), descent and line gap; with the layout
  // editor's option bit 0x1000 the base values.
  float GetStyleMetric1() override;
  float GetStyleMetric2() override;
  float GetStyleMetric3() override;
  bool IsSymbolFont() override { return LogFont.lfCharSet == SYMBOL_CHARSET; }

  // The preview of a text in the font: the font reopened at the height (0:
  // 60) and selected into the context, a new monochrome bitmap of the
  // text's width and the height selected into the context (the bitmap it
  // replaced goes out through previous), filled white, and the text drawn
  // black 4 units above its top; then the context's font is put back and
  // the font reopened at 4000. With "Globals.StripNumbersFromTrueTypeFontNames"
  // a leading number and blank, and a leading "@", are dropped. A symbol
  // font shows the text in a plain font of height 45 instead. The byte
  // count is the bitmap's bytes per row times its rows. The caller
  // deselects and deletes the bitmap. CreateSnapshot of the text
  // definition answers this.
  HBITMAP DrawSnapshot(const std::string& text, HDC dc, int height, DWORD* byteCount,
                       HBITMAP* previous);
  // DrawSnapshot of the definition's text, device context, size (50 for 0),
  // byte count and previous bitmap.
  HBITMAP CreateSnapshot(TEXTDEF* definition) override;

  // The pair spacing of two characters in device units: the first glyph's
  // right side bearing, the second's left side bearing and their kerning
  // pair; 0 when either low byte is 0 or the font is not open.
  int GetPairSpacing(int first, int second);

  // ---- State, for the font lists and tests.
  const LOGFONT& GetLogFont() const { return LogFont; }
  const std::string& GetFaceName() const { return FaceName; }
  HDC GetDC() const { return Dc; }
  int GetCapHeight() const { return CapHeight; }
  int GetOpenHeight() const { return LogFont.lfHeight; }
  int GetOpenCount() const { return OpenCount; }
  int GetCacheHits() const { return CacheHits; }
  int GetOutlineRequests() const { return OutlineRequests; }
  const std::vector<KERNINGPAIR>& GetKerningPairs() const { return KerningPairs; }
  const OUTLINETEXTMETRIC& GetOutlineMetrics() const { return OutlineMetrics; }

 private:
  // One try of the open at the height: context, font, kerning pairs,
  // metrics and the cap height.
  void OpenOnce(int height);
  const GlyphCacheEntry* FindCached(int code) const;

  std::vector<KERNINGPAIR> KerningPairs;
  LOGFONT LogFont{};
  HDC Dc = nullptr;
  HFONT Font = nullptr;
  HGDIOBJ PreviousFont = nullptr;
  TEXTMETRIC TextMetrics{};
  OUTLINETEXTMETRIC OutlineMetrics{};
  int CapHeight = 0;
  int FirstCapHeight = 0;
  float AscentRatio = 0;
  float DescentRatio = 0;
  float LineGapRatio = 0;
  int OpenCount = 0;
  int CacheHits = 0;
  int OutlineRequests = 0;
  std::vector<GlyphCacheEntry> GlyphCache;
  std::string FaceName;
};

// ---- Glyph outlines of the font selected into a device context.

// The character's unhinted native outline appended to the graphic's vector
// list (ParseGlyphOutline), its bounds and glyph metrics stored; false when
// the size query fails. A stream that reads back at another size leaves
// the list as it was and is still a success.
bool GlyphToVectors(CGraphic& graphic, HDC dc, int code, GLYPHMETRICS* metrics);
// The letter outline of a TrueType character: the glyph appended, moved by
// the x offset and scaled by 10 / |cap height| (the outline descent when
// the cap height is 0); the design height 10, the width and right inner
// bound the cell advance in letter units; loops reordered with
// "Globals.ForceTrueTypeLoopDirection". 1, or 0 when the glyph cannot be
// had.
int BuildGlyphGraphic(CGraphic& letter, int code, HDC dc, float xOffset, int capHeight);
// True when the font selected in the context has a glyph of its own for the
// character.
bool GlyphExists(HDC dc, int code);
// True when a font made from the logical font has an outline for "A".
bool FontHasLetterA(const LOGFONT& font);
