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
class CEditorLink;
class CGraphic;

// The note flags.
constexpr DWORD TN_COLLAPSED = 0x2;
constexpr DWORD TN_REDPEN = 0x4;
constexpr DWORD TN_PIN_TOPLEFT = 0x10;
constexpr DWORD TN_PIN_BOTTOMLEFT = 0x20;
constexpr DWORD TN_PIN_BOTTOMRIGHT = 0x40;
constexpr DWORD TN_PIN_TOPRIGHT = 0x80;
constexpr DWORD TN_REGEN = 0x200;
constexpr DWORD TN_NEW = 0x400;
constexpr DWORD TN_MOVE_TO_RELATIVE = 0x2000;

// The parts of a note text: an optional title ended by "|TITLE|", optional
// field names ended by "|FIELDS|", and the body (or, with field names, the
// column of values). With a title, the name column and the body each end
// with "\r\n".
struct TextNoteParts {
  std::string title;    // empty: none (shown as "Text Note")
  std::string names;    // the field-name column, one name a line
  std::string body;     // the value column, or the plain text
  bool fields = false;  // "|FIELDS|" was met
};

// The LED data of a note's graphic for its "%lm%" block.
struct TextNoteLEDInfo {
  char letter = ' ';
  int modules = 0;
  float watts = 0;
};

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
  // The LED data of the "%lm%" block, as its graphic's LED record gave it
  // at the last layout (TakeLEDInfo).
  TextNoteLEDInfo LEDInfo;
  // Where the note lies as fractions of the page width and height (kept
  // while drawing; 0: not known yet).
  float RelX = 0;
  float RelY = 0;
  // The font height last used on the screen, in pixels.
  float DeviceFontHeight = 0;
  // As the last layout left them, in window pixels of the view drawn: the
  // box, the title band and the collapse toggle; and the view's visible
  // rectangle in layout units.
  RECT DeviceBox{};
  RECT TitleRect{};
  RECT ToggleRect{};
  FRECT ViewRect;
  // Set while Regenerate runs: what it changes on the graphic may ask for
  // the note's regeneration again, which then waits.
  bool Regenerating = false;

  // The text with "%lm%" expanded and split into its parts.
  TextNoteParts GetParts() const;
  // The title as shown: "Text Note" when the text has none.
  // Only the tests call it; defined in tests/support/probes.
  std::string GetShownTitle() const;
  // The text of the note's paragraph text: the title, then (unless
  // collapsed) an empty line and one row a line, "name\\ value", and a
  // closing blank.
  std::string GetParagraphText() const;
  // The note is what its graphic shows (TN_NEW, set on every note the
  // program makes): only such a note is laid out on its graphic and drawn.
  // A note read without it stays with the graphic it rides on, which keeps
  // its own outline and drawing.
  bool ShowsOnItsGraphic() const { return (Flags & TN_NEW) != 0; }
  // Collapsed (TN_COLLAPSED) and with a title.
  bool IsCollapsed() const;
  // Collapses or expands; a note without a title stays as it is and the
  // answer is false.
  bool SetCollapsed(bool collapsed);
  // Lays the note out again on its graphic (nothing while the layout is
  // rendered for output): moved to its relative place first when
  // TN_MOVE_TO_RELATIVE asks; as paragraph text ("Globals.ParaTextNotes")
  // the graphic's paragraph text becomes the note's rows in Arial (the
  // current font where the font list has no Arial) at the size (the size
  // percent of the page height when set), filled with the text colour, the
  // title's letters white; else the classic
  // box is measured for the current view and becomes the graphic's bounds;
  // the graphic keeps its top left, then a pin flag puts it in its page
  // corner, 0.53 text heights in. Answers the box in layout units. The size
  // is the graphic's first note value.
  FRECT Regenerate(CGraphic& graphic, bool reposition);
  // The LED figures of the block from the graphic's LED record
  // ("led-info"), which the layout files keep and the LED summary fills in
  // for a letter; a record that holds none yet (a new note's own graphic)
  // takes the figures the note was made with. Regenerate does this first.
  void TakeLEDInfo(CGraphic& graphic);
  // The size (0 or less becomes 1); as paragraph text the paragraph's
  // height too, a classic note laid out again when asked.
  void SetSize(CGraphic& graphic, float size, bool regenerate);
  // After the graphic was scaled: as paragraph text the size becomes its
  // text height; a classic note searches, 3 % a step and at most 75 steps,
  // the largest size whose box grown by 8 pixels fits the graphic's bounds.
  void FitSize(CGraphic& graphic);
  // The size percent; with apply and a non-zero fraction the size becomes
  // the fraction of the page height (a page of no height leaves it).
  void SetSizePercent(float fraction, bool apply, float pageHeight, float& size);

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

// The "%lm%" block of the LED data: the names Letter, Modules and Power,
// "|FIELDS|", then the values.
std::string TextNoteLEDBlock(const TextNoteLEDInfo& info);
// The "%led_table%" table of the LED data: the rows Letter, Modules and
// Power, each name padded to one width so that the values line up in a
// fixed-pitch face.
std::string TextNoteLEDTable(const TextNoteLEDInfo& info);
// Every "%lm%" replaced by the block and every "%led_table%" by the table,
// then the text split into its parts.
TextNoteParts ParseTextNote(const std::string& text, const TextNoteLEDInfo& info);
// The reverse of the split: title + "|TITLE|" when there is a title, names
// + "|FIELDS|" when there are names, then the body.
// Only the tests call it; defined in tests/support/probes.
std::string ComposeTextNote(const TextNoteParts& parts);
// The name column as drawn: ":" before every "\r" that does not follow a
// "\n" (at most 4999 characters taken).
std::string TextNoteNameColumn(const std::string& names);
// Puts the graphic into the page corner of its pin flag (bottom left, top
// left, top right, bottom right, the first set of these), m in from both
// edges.
void ApplyTextNotePin(CGraphic& graphic, DWORD flags, float m, float pageWidth, float pageHeight);
// A click at the window point on the collapse toggle of a note with a
// title collapses or expands it as one undo step and redraws the layout;
// false when the point is on no toggle.
bool ToggleTextNoteAt(CEditorLink& editor, int x, int y);
// A size factor as notes keep it: 0 or less reads as 1.
inline float TextNoteSize(float size) { return size > 0 ? size : 1; }

// The 60-byte font record of text notes (five 32-bit words, eight bytes, the
// 32-byte face name) after its first word, the height, which the caller read:
// the binary record reads that word to tell an old record without version.
void ReadTextNoteFontAfterHeight(CBinFile& in, LOGFONT& font, LONG height);
