// The font interface of the text engine: the operations every font answers,
// whether it is one of the program's own vector fonts (CKestrovaFont) or a
// TrueType font. A font is a record file (DBFILE) so that the native font
// can read and write its file through the record-file chain; the virtual
// operations of the record file come first, then these, in this order.
//
// Codes are character codes: 0 to 255 for single-byte characters, lead
// byte x 256 + trail byte for double-byte ones. Lengths are design units,
// the grid on which a letter's capital height is 10.
#pragma once

#include <string>

#include "document/dbfile.h"
#include "platform/gdi/GdiTypes.h"

class CGraphic;
class CNewLetter;
struct TEXTDEF;

class CFontBase : public DBFILE {
 public:
  CFontBase() = default;

  // True when the font can set the character.
  virtual bool HasChar(int code) { return false; }
  // Fill a letter record or a letter graphic with the character's metrics
  // and table: from the font's memory when fromMemory is set and the font
  // is preloaded, else from its file. Answer the outline's element count, 0
  // when the font lacks the character or its part is damaged.
  virtual int LoadCharRecord(int code, CNewLetter& letter, int fromMemory) { return 0; }
  virtual int LoadCharGraphic(int code, CGraphic& letter, int fromMemory) { return 0; }
  // The character's column in the spacing tables, -1 for none; the code is
  // given back as the font looked it up.
  virtual int GetCharMapIndex(int& code) { return -1; }
  // Build the character's outline into a letter record, or append it to a
  // text graphic's vectors for a letter graphic; answer the element count.
  virtual int BuildCharOutline(CNewLetter& letter, int code) { return 0; }
  virtual int BuildCharGraphic(CGraphic* text, int code, int record, CGraphic& letter) { return 0; }
  // Byte j of the spacing table a letter graphic holds; 0 outside it.
  virtual int GetCharTableValue(const CGraphic& letter, int column) { return 0; }
  // The character's metrics and table into a letter graphic.
  virtual void ApplyCharMetrics(CGraphic& letter, int code) {}
  // The pair adjustment between the previous character and the letter, in
  // the letter's units.
  virtual float GetAdvanceOfRecord(const CNewLetter& letter, int previous) { return 0; }
  virtual float GetAdvanceOfGraphic(const CGraphic& letter, int previous) { return 0; }
  // The pair adjustment between two characters in design units.
  virtual float MeasureCharWidth(int previous, int code) { return 0; }
  // Sets byte j of a letter graphic's spacing table; nothing outside it.
  virtual void SetCharTableValue(CGraphic& letter, int column, int value) {}
  // True when the font holds the character's outline in memory.
  virtual bool HasCharOutline(int code) { return false; }
  // The missing-character box into the letter record (BuildPlaceholderBox);
  // answers its point count.
  virtual int GetCharPoints(CNewLetter& letter, int code);
  virtual bool IsTrueType() { return false; }
  // Fractions of the letter height that the text engine reads from every
  // font.
  virtual float GetStyleMetric1() { return 0.2f; }
  virtual float GetStyleMetric2() { return 0.3f; }
  virtual float GetStyleMetric3() { return 0.3f; }
  virtual bool IsSymbolFont() { return false; }
  // A preview bitmap of a text in the font; none from the base.
  virtual HBITMAP CreateSnapshot(TEXTDEF* definition) { return nullptr; }

  // The letter record becomes a hollow 12 x 12 box of two square loops of
  // ten points, with NL_PLACEHOLDER: the glyph of a character the font
  // lacks. Answers the point count (10).
  static int BuildPlaceholderBox(CNewLetter& letter, int code);

  const std::string& GetFontPath() const { return FontPath; }
  float GetAvgCapWidth() const { return AvgCapWidth; }

 protected:
  // The path the font was opened from.
  std::string FontPath;
  // The average bounds width of the font's capitals, 7.0 until measured.
  float AvgCapWidth = 7.0f;
};
