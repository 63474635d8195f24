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
  CTextNote() = default;
  // A note with the text "Notes go here." and the defaults of the note
  // definitions file of that name in the data folder ("notedefs.dat"), or
  // the built-in ones (Arial at 10, size 1, margin 5, flags 0x400, black
  // on silver) where the file is missing or ends early.
  explicit CTextNote(const char* definitionsFile);
  // Takes the defaults of a note definitions file at the path, field by
  // field as far as the file goes (version 1 to 4; a version of 0 or less
  // ends reading); the rest stays.
  void LoadDefaults(const std::string& path);

  std::string Text;
  std::string DefinitionsFile;  // "notedefs.dat" for notes of layouts
  FRECT LayoutRect;
  CColor6 Color;  // the note's own text colour
  CColor6 BackgroundColor;
  CColor6 FieldColor;
  DWORD Flags = 0;  // TN_REGEN: lay the note out again before it is drawn
  // The note's font, border width in pixels and percentage, as layout
  // databases store them (the text size is the graphic's first note value).
  LOGFONT Font{};
  float BorderPixWidth = 0;
  float Percent = 0;
  // The note's font name (empty: the font's face name), its size factor
  // and a value kept with it, as the definitions file gives them.
  std::string FontName;
  float SizeFactor = 0;
  float ExtraValue = 0;
};

constexpr DWORD TN_REGEN = 0x200;
