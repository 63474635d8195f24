// The text note attached to a graphic (XML element "text-note"): a note
// text laid out by a note definition from the note definitions file. The
// graphic keeps the note's values itself; the note keeps its text and the
// rectangle it was laid out in. A plain value.
#pragma once

#include <string>

#include "bitmaps/Color6.h"
#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CTextNote {
 public:
  std::string Text;
  std::string DefinitionsFile;  // "notedefs.dat" for notes of layouts
  FRECT LayoutRect;
  CColor6 Color;    // the note's own text colour
  CColor6 BackgroundColor;
  CColor6 FieldColor;
  DWORD Flags = 0;  // TN_REGEN: lay the note out again before it is drawn
  // The note's font, border width in pixels and percentage, as layout
  // databases store them (the text size is the graphic's first note value).
  LOGFONT Font{};
  float BorderPixWidth = 0;
  float Percent = 0;
};

constexpr DWORD TN_REGEN = 0x200;
