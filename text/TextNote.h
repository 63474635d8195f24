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

class CArchive;
class CBinFile;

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
  // The font's name (at most 127 characters; empty: the font's face name)
  // and a value kept with the note that nothing reads.
  std::string FontName;
  float Extra = 0;
  // The note's size factor as the definitions file gives it.
  float SizeFactor = 0;

  // The record of binary layouts (TextNote_file.cpp), little-endian:
  //   version (u32): 20000 for files below 6.5, 20002 from 6.5, 20004
  //     from 7.0
  //   text length with its NUL (u32) and the text with the NUL
  //   font record (60 bytes: five i32, eight bytes, 32-byte face name)
  //   font name (128 bytes; from 20003)
  //   size (f32), size percent (f32; from 20004), margin (f32, the
  //     border width), flags (u32)
  //   background, text and field-name colours (57 bytes each; below
  //     20002 the field-name colour without its first 28 bytes)
  //   extra value (f32)
  // The size is the caller's (the graphic's first note value). Write
  // answers 1 when a write was short, else 0.
  int Write(CBinFile& file, float fileVersion, float size) const;
  // A first word below 20000 starts a record without version: the font
  // record, size, margin and flags alone (the text empty). Below 20004
  // the size percent is "Globals.PTNSizePctDefault" / 100 when that is
  // not 0. An empty font name takes the face name; a size of 0 or less
  // becomes 1. A text length beyond the bytes left of the file, or a short
  // read, throws CFileFormatError.
  void Read(CBinFile& file, float& size);

  // The archive record of copies of graphics and the active store, in
  // archive order: version (u32, 20004), the text (archive string), the
  // font record (60 bytes as above), the font name (128 bytes; from
  // 20003), the size (the caller's, as above), the size percent (from
  // 20004), the margin, the flags, the background, text and field-name
  // colours in their archive form (the field-name colour from 20002), the
  // extra value. Loading reads versions 20000 to 20004 as the binary record
  // does; a short archive throws CArchiveException.
  void Serialize(CArchive& archive, float& size);
};

constexpr DWORD TN_REGEN = 0x200;

// The 60-byte font record of text notes (five 32-bit words, eight bytes, the
// 32-byte face name) after its first word, the height, which the caller read:
// the binary record reads that word to tell an old record without version.
void ReadTextNoteFontAfterHeight(CBinFile& in, LOGFONT& font, LONG height);
