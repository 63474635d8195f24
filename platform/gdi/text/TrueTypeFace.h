// One scalable face of an installed font file, opened through FreeType and
// found through fontconfig, with what the outline-font services need of it:
// its names as the system's font list gives them (the legacy family, style
// and full names of the name table), its style, its character map, raw
// outlines in font units, vertical metrics and its kerning table.
//
// Faces are shared: every file and face index is opened once and kept for
// the run (or until the font configuration changes). All FreeType work
// goes through one lock, so faces may be used from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class TrueTypeFace {
 public:
  // A face as the enumeration reports it.
  struct Info {
    std::string file;
    int index = 0;
    std::string family;    // the legacy family name (name 1)
    std::string style;     // the legacy style name (name 2)
    std::string fullName;  // name 4
    LONG weight = 400;
    bool italic = false;
    // Only a symbol character map: the symbol character set.
    bool symbol = false;
    // Quadratic TrueType outlines (a glyph table), not cubic ones.
    bool trueTypeOutlines = false;
    bool fixedPitch = false;
  };

  // Raw outline of a glyph in font units (y up): the points, whether each
  // lies on the curve (else a quadratic control point, or a cubic one when
  // cubic is set), and the index of each contour's last point.
  struct Outline {
    std::vector<std::int64_t> x, y;
    std::vector<std::uint8_t> onCurve;
    std::vector<bool> cubic;
    std::vector<int> contourEnds;
    std::int64_t advance = 0;
  };

  // A kerning pair of glyph indices with its amount in font units.
  struct GlyphKern {
    unsigned left;
    unsigned right;
    int amount;
  };

  // Vertical metrics in font units.
  struct Metrics {
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int typoAscent = 0;
    int typoDescent = 0;  // negative below the baseline
    int typoLineGap = 0;
    int xHeight = 0;    // 0 when the font gives none
    int capHeight = 0;  // 0 when the font gives none
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;
    int averageWidth = 0;
    int maxAdvance = 0;
    // The PANOSE classification of the OS/2 table (family kind, serif
    // style, weight, proportion, contrast, ...); all 0 without the table.
    unsigned char panose[10] = {};
  };

  ~TrueTypeFace();
  TrueTypeFace(const TrueTypeFace&) = delete;
  TrueTypeFace& operator=(const TrueTypeFace&) = delete;

  // The scalable faces of the font configuration, sorted by family, then
  // style, then file; faces whose file FreeType cannot open are left out.
  static std::vector<Info> Installed();
  // The face of a logical font: a face whose legacy family name equals the
  // face name (letter case aside) with the nearest weight and the same
  // slant, else fontconfig's best match for the family and style; null
  // when nothing scalable matches.
  static std::shared_ptr<TrueTypeFace> Match(const LOGFONT& font);
  // The face of a file and face index; null when FreeType cannot open it.
  static std::shared_ptr<TrueTypeFace> Open(const std::string& file, int index);
  // From now on faces come from the configuration file (empty: the
  // system's configuration); faces opened before are dropped by the
  // lookups. False when the file cannot be loaded (the old configuration
  // stays).
  // Only the tests, the fuzz targets and the default fonts' converter call
  // it; defined in tests/support/harness.
  static bool UseConfiguration(const std::string& configFile);

  const Info& GetInfo() const { return info_; }
  const Metrics& GetMetrics() const { return metrics_; }
  // The glyph of a character code: codes below 256 are Windows-1252 bytes
  // (for a symbol face the code itself, or 0xF000 + code, in its symbol
  // map); larger codes are Unicode. 0 when the face has none.
  unsigned GlyphIndex(unsigned code) const;
  // The glyph's outline unhinted in font units; false for a glyph that
  // cannot be loaded.
  bool LoadOutline(unsigned glyph, Outline& out) const;
  // The horizontal kerning pairs of the font's kerning table (none when it
  // has no such table).
  const std::vector<GlyphKern>& KerningTable() const { return kerning_; }

 private:
  explicit TrueTypeFace(Info info);
  bool Load();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  Info info_;
  Metrics metrics_;
  std::vector<GlyphKern> kerning_;
};
