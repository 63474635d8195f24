// The paragraph text attached to a graphic: the text laid out in lines
// inside a frame graphic, with its flag word and its link to a following
// frame. A plain value: a copy is independent of its source.
#pragma once

#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "graphics/base/LINKID.h"
#include "graphics/records/ParaFrame.h"
#include "graphics/records/StrokeRecord.h"
#include "platform/windows/WinTypes.h"
#include "text/NewLetter.h"
#include "text/TextArc.h"
#include "text/TextMap.h"

class CArchive;
class CBinFile;
class CGraphic;

// The paragraph's layout is behind its text and settings.
constexpr DWORD PT_DIRTY = 0x1;
// Flag bits set on a duplicated paragraph text, so that its next
// regeneration lays it out anew.
constexpr DWORD PT_DUPLICATED_A = 0x40000000;
constexpr DWORD PT_DUPLICATED_B = 0x80000000;
// Letters are drawn one by one.
constexpr DWORD PT_SEP_LETTER_DRAW = 0x40;
// The frame follows the text: a scale stretches it to the text's bounds.
constexpr DWORD PT_FIT_FRAME_TO_PARA = 0x200;
// Some letters carry a fill colour or a stroke of their own.
constexpr DWORD PT_HAS_CUSTOM_FILL_COLORS = 0x8000;
constexpr DWORD PT_HAS_CUSTOM_STROKE = 0x200000;
// The next regeneration copies the letter vectors into the graphic even
// when the layout is unchanged.
constexpr DWORD PT_FORCE_VECTOR_COPY = 0x800000;

class CParaText {
 public:
  // Drops every letter's own fill colour, so that all letters take the
  // graphic's.
  void ClearLetterColors() {
    for (CColor6& c : LetterColors) c = CColor6();
    Flags &= ~PT_HAS_CUSTOM_FILL_COLORS;
  }

  // The letters, in text order (null for an index out of range), and a
  // new letter appended at the end.
  int GetLetterCount() const { return static_cast<int>(Letters.size()); }
  CNewLetter* GetLetter(int i) {
    return i >= 0 && i < GetLetterCount() ? &Letters[static_cast<std::size_t>(i)] : nullptr;
  }
  CNewLetter* AddLetter() { return &Letters.emplace_back(); }
  void SetDirty(bool dirty) { Flags = dirty ? Flags | PT_DIRTY : Flags & ~PT_DIRTY; }

  // Takes the text off the circle it is mapped onto (ParaText_circle.cpp):
  // the link cleared, the text laid out anew by the paragraph engine and
  // the graphic regenerated and updated.
  void UnmapFromCircle(CGraphic& graphic);
  void SetCircleLink(const LINKID& circle) { TextMapID = circle; }

  // The frame settings as one record, and back.
  PARAFRAME GetFrame() const;
  void SetFrame(const PARAFRAME& frame);

  // The binary record of layout files (versions 6 and 7), little-endian,
  // each field written by itself: 16-bit version (8), 16-bit text length
  // and the text's bytes, the letter count and the letters' records, the
  // text height, line spacing, flag word, reserved word, before and after
  // spacing, wrap width and height, the link of the mapped-onto graphic,
  // the frame record and the text map. Write answers true when a write fell
  // short or the text is longer than the 16-bit length can say. Read takes
  // versions 1 to 8, each field from the version that brought it; it
  // answers false for another version, a letter that cannot be read or a
  // letter count the rest of the file cannot hold, and throws
  // CFileFormatError when the record runs past the end of the file. A read
  // paragraph is not dirty, is not drawn letter by letter and has no
  // selection.
  bool Write(CBinFile& out) const;
  bool Read(CBinFile& in);
  // The archive form of copies of graphics and the active store, by the
  // archive's direction: a version byte (3), the text (archive string), the
  // letter count (u32) and each letter's archive form, the text height,
  // line spacing, before and after spacing, wrap width and height, the
  // margins, the flag word, the reserved word (read from version 3), the
  // frame in its archive form, the text map (read from version 2): options,
  // count and that many elements. Loading replaces the letters, zeroes the
  // text map first, and throws CArchiveException for a letter or element
  // count the archive cannot hold; the paragraph then has no selection.
  void Serialize(CArchive& archive);

  std::string Text;
  DWORD Flags = 0;
  // Sizes of the paragraph: the text height, the line spacing, the space
  // after and before a paragraph, and the wrap width and height.
  float TextHeight = 0;
  float LineSpacing = 1;
  float AfterSpacing = 0;
  float BeforeSpacing = 1;
  float WrapWidth = 0;
  float WrapHeight = 0;
  // The frame settings: margins inside the frame, the first line's and the
  // other lines' indents, the number of columns and the gutter between
  // them.
  FRECT FrameMargins;
  float FrameFirstLineIndent = 0;
  float FrameIndent = 0;
  LONG FrameColumns = 0;
  float FrameGutter = 0;
  // The paragraph's letters with their own transforms, metrics and
  // outlines, in text order.
  std::vector<CNewLetter> Letters;
  // The arc the text is set along; not in use for straight text.
  TextArc Arc;
  // A word stored with the record and given back as it was read.
  DWORD Reserved = 0;
  // The graphic the text is mapped onto (not set for none), and how.
  LINKID TextMapID;
  TEXTMAP TextMap;
  CGraphic* Link = nullptr;  // the frame the text continues in; not owned
  LINKID LinkID;             // the graphic the text flows in; not set for none
  BYTE LinkFlag = 0;
  LONG LineCount = 0;
  // The frame margins around the text, in layout units: left, top, right,
  // bottom as the rectangle's fields.
  FRECT Margins;
  // The fill colour each letter overrides the graphic's with, in letter
  // order; a colour without a model overrides nothing.
  std::vector<CColor6> LetterColors;
  // The laid-out letter outlines, in the graphic's own units; the raster
  // engine draws these in place of the vector list when there are any.
  std::vector<VEC> LetterVectors;
  // The selected letters, first to end (exclusive); empty when equal.
  LONG SelFirst = 0;
  LONG SelEnd = 0;
  // The stroke record the letters had before the graphic's stroke last
  // changed, and the stroke each letter keeps while it is selected.
  STROKE SavedStroke;
  std::vector<STROKE> LetterStrokes;
  // The layout word (bit 2: a linked text keeps its letters as they are).
  DWORD LayoutWord = 0;
  // Edits and formatting passes: formatting is behind while they differ.
  LONG EditCount = 0;
  LONG FormatCount = 0;
  // The two link handles drawn beside the frame, grown by 3 pixels, in
  // window pixels of the editor.
  RECT LinkHandleRects[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
};

// The paragraph-text engine's operations that the graphic calls. Each is
// empty until the engine is installed, and then does nothing.
struct PARATEXTHOOKS {
  // Lays the text out anew inside its frame.
  void (*Layout)(CGraphic& graphic) = nullptr;
  // Rebuilds the text from the graphic's letters, recording an undo action
  // for the letter vectors when asked.
  void (*RegenFromLetters)(CGraphic& graphic, bool recordUndo) = nullptr;
  // Gives the letter its stroke record.
  void (*SetLetterStroke)(CGraphic& graphic, LONG letter, const STROKE& stroke) = nullptr;
  // Clears every selection mark, then marks the letters of the line that
  // holds the index and draws a small inverting square on each.
  void (*SelectLine)(CGraphic& graphic, LONG letter) = nullptr;
};
PARATEXTHOOKS& GetParaTextHooks();
