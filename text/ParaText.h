// The paragraph text attached to a graphic: the text laid out in lines
// inside a frame graphic, with its flag word and its link to a following
// frame. A plain value: a copy is independent of its source.
#pragma once

#include <functional>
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
class CDIBRenderSurface;
class CFontBase;
class CGraphic;
class CUpdateLetterVecsAction;
struct EngineClipState;

// One laid-out line: its letters (indices into the paragraph's letters, in
// text order, a closing space or return included), the right edge of its
// last letter (of its last visible letter once aligned), the width its
// index had in the previous layout, its first letter, its column, and its
// top and bottom with the top of the next line (its own bottom for the
// last).
struct PARALINE {
  std::vector<int> Letters;
  float FirstHeight = 0;
  float Width = 0;
  float PreviousWidth = 0;
  int First = 0;
  int Column = 0;
  float Below = 0;
  float Top = 0;
  float Bottom = 0;
};

// One column of a frame that received letters: its letters, the gap
// between columns in local units, where its lines begin, its usable width
// and right edge, the frame's inner rectangle in local units with the
// margins as given, the indent taken off its width and its index.
struct PARACOLUMN {
  std::vector<int> Letters;
  float Gap = 0;
  float Left = 0;
  float Width = 0;
  float Right = 0;
  FRECT Inner;
  FRECT Margins;
  float Indent = 0;
  int Index = 0;
};

// The marker x of the end position after a line break: the next typed
// letter starts the new line at its left.
inline constexpr float kEndAfterBreak = -18483.23f;

// The `PT_` bits of the paragraph's flag word.
// The text or the letters changed since the last regeneration.
constexpr DWORD PT_DIRTY = 0x1;
// Kept and saved; nothing here reads them.
constexpr DWORD PT_TEXT_WRAP = 0x2;
constexpr DWORD PT_TEXT_FIXED_SIZE = 0x4;
constexpr DWORD PT_SAVE_VECTORS = 0x8;
// Set at creation, cleared by every formatting run.
constexpr DWORD PT_FLOWED = 0x10;
// Letters are drawn one by one; cleared when read from a binary layout.
constexpr DWORD PT_SEP_LETTER_DRAW = 0x40;
constexpr DWORD PT_DONT_DRAW_UNMOVED = 0x80;
constexpr DWORD PT_SMALL_CAPS = 0x100;
// The frame follows the text: a scale stretches it to the text's bounds.
constexpr DWORD PT_FIT_FRAME_TO_PARA = 0x200;
constexpr DWORD PT_LIVE_SPELL_CHECK = 0x400;
// Lines after a hard return start with a bullet, or a list number.
constexpr DWORD PT_BULLETS = 0x800;
constexpr DWORD PT_NUMBERS = 0x1000;
// Some letters may be moved by hand and show move handles.
constexpr DWORD PT_HAS_CHAR_HANDLES = 0x2000;
constexpr DWORD PT_VERTICAL = 0x4000;
// Some letters carry a fill colour or a stroke of their own.
constexpr DWORD PT_HAS_CUSTOM_FILL_COLORS = 0x8000;
constexpr DWORD PT_HAS_CUSTOM_STROKE = 0x200000;
// A letter read with stored vectors is not rebuilt from its font.
constexpr DWORD PT_DONT_LOAD_VECS = 0x10000;
// Wrap at the wrap width without a frame.
constexpr DWORD PT_SIMPLE_WRAP = 0x20000;
// Letter move handles also in a paragraph of more than one line.
constexpr DWORD PT_SHOW_LETTER_KERNING_HANDLES = 0x40000;
// Some letter's width factor differs from its height factor.
constexpr DWORD PT_MIXED_XSCALE = 0x80000;
constexpr DWORD PT_MENU_BOARD = 0x100000;
// The next regeneration copies the letter vectors into the graphic even
// when the layout is unchanged; set on a paragraph added with its frame.
constexpr DWORD PT_FORCE_VECTOR_COPY = 0x800000;
constexpr DWORD PT_JUSTIFY = 0x1000000;
constexpr DWORD PT_JUSTIFY_LETTERS = 0x2000000;
// A linked paragraph runs along the linked graphic's outline.
constexpr DWORD PT_ALONG_PATH = 0x4000000;
constexpr DWORD PT_WELD = 0x8000000;
// The paragraph is mapped onto its own text map record.
constexpr DWORD PT_MAPPED = 0x10000000;
constexpr DWORD PT_FORMATTED = 0x20000000;
// The next formatting run sets every letter's rotation, and slant, to 0;
// both are set on a duplicated paragraph text, so that its next
// regeneration lays it out anew.
constexpr DWORD PT_RESET_ROTATION = 0x40000000;
constexpr DWORD PT_RESET_SLANT = 0x80000000;
constexpr DWORD PT_DUPLICATED_A = PT_RESET_ROTATION;
constexpr DWORD PT_DUPLICATED_B = PT_RESET_SLANT;

// The `NL_` bits of a paragraph letter's flag word.
constexpr DWORD NL_HIDDEN = 0x1;
constexpr DWORD NL_NOTINDICT = 0x2;
// The letter starts or ends a wrapped line.
constexpr DWORD NL_SOFT_BREAK = 0x4;
constexpr DWORD NL_MISSPELLED = 0x8;
constexpr DWORD NL_BULLET = 0x10;
// The letter may be moved by hand.
constexpr DWORD NL_CHARMOVE_ENABLED = 0x20;
constexpr DWORD NL_VECEDIT = 0x40;
// The letter lies below the frame's last column.
constexpr DWORD NL_OVERFLOW = 0x80;
// The letter is left out of drawing and of the copy into the vectors.
constexpr DWORD NL_LEFT_OUT = 0x100;

// A paragraph value that is not set.
inline constexpr float kParaNotSet = 10000000.0f;

class CParaText {
 public:
  // A new paragraph: `PT_FLOWED` plus the extra bits (0 or
  // `PT_SIMPLE_WRAP`), line and before spacing 1, margins and frame margins
  // 0.5, indent 25, one column with a gutter of 0.5, text map options 2, no
  // selection and no end position.
  explicit CParaText(DWORD extraFlags = 0);
  // A whole copy, link included (the graphic's copies and undo states).
  CParaText(const CParaText&) = default;
  CParaText& operator=(const CParaText&) = default;
  // Drops the letters and the laid-out vectors; the text, the settings and
  // the frame stay.
  void Clear();

  // The text, every CR LF pair kept as one LF, marked dirty; the letters
  // are the caller's to rebuild.
  void SetText(const std::string& text);
  // The selection, 0 for none.
  LONG GetSelStart() const { return SelFirst < 0 ? 0 : SelFirst; }
  LONG GetSelEnd() const { return SelEnd < 0 ? 0 : SelEnd; }

  // Whether any bit of the mask is set; setting or clearing the mask's
  // bits. The null-safe forms answer false and do nothing without a record.
  bool HasFlags(DWORD mask) const { return (Flags & mask) != 0; }
  void SetFlags(DWORD mask, bool on) { Flags = on ? Flags | mask : Flags & ~mask; }
  static bool HasFlags(const CParaText* text, DWORD mask) { return text && text->HasFlags(mask); }
  static void ClearFlags(CParaText* text, DWORD mask) {
    if (text) text->Flags &= ~mask;
  }
  // Whether the paragraph draws its letters one by one: the graphic's
  // effects are not drawn for it and a letter has its own colour, stroke
  // or width, or the paragraph asks for it. False without a paragraph.
  static bool DrawsSeparateLetters(const CGraphic* graphic);
  // Draws the paragraph letter by letter into the surface through the
  // view (paragraph/ParaText_separate.cpp): every letter that is neither
  // hidden nor left out, its nodes placed again when the paragraph is
  // dirty or it has none, in its own fill colour (else the default colour,
  // a colour reference) and, with showStrokes, its own stroke (else the
  // graphic's when the graphic is stroked). Letters outside the view's clip
  // rectangle are skipped unless the program renders for output; bullets
  // and number letters follow in the default colour, always clipped. Form
  // 0 is the engine's drawing, 1 the alternative one of text notes. Keeps
  // each letter's placement as its saved placement, sets the custom fill,
  // custom stroke and mixed scale flags from the letters and clears
  // `PT_DIRTY`. The number of letters drawn.
  int DrawAsSeparateLetters(CGraphic& graphic, COLORREF defaultColour, int form,
                            CDIBRenderSurface& surface, const EngineClipState& view,
                            bool showStrokes);

  // The graphic the paragraph is mapped around or along.
  const LINKID& GetTextMapID() const { return TextMapID; }
  void SetTextMapID(DWORD low, DWORD high) { TextMapID = LINKID{low, high}; }
  // Linked to a graphic, or mapped onto its own text map record.
  bool IsMapped() const { return TextMapID.IsSet() || HasFlags(PT_MAPPED); }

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

  // ---- Lines and letters (ParaText_geometry.cpp). A line runs from a
  // letter to the next line feed, carriage return or soft break, which
  // belongs to it.
  // One past the last letter of the line that starts at first.
  int GetLineEnd(int first) const;
  int CountLines() const;
  // 10 x the largest height factor of the letters first .. end - 1; 10
  // for none.
  float GetLineHeight(int first, int end) const;
  // The right edge of the last letter of first .. end - 1 that is not a
  // line feed (nor a space, with skipSpaces); 0 for none.
  float UpdateLineWidth(int first, int end, bool skipSpaces) const;
  // Where the next typed letter goes: after a closing line feed, at x one
  // line step below the last letter (nothing for a mapped text; (0, 0)
  // when every letter is a line feed); else the last letter's right
  // bottom corner, (0, 0) for an empty box. Nothing without letters.
  void UpdateEndPosition(CGraphic& graphic, float x);
  // Moves the paragraph graphic inside its frame's true bounds less the
  // frame margins: by its text alignment, centred (1), right (2), left (0,
  // 4) or left where it is (3), its top at the inner top.
  void PlaceInFrame(CGraphic& graphic, CGraphic& frame);
  // Gives letter i the character i of the text (0 past its end) and loads
  // it again from its font (its own, else the graphic's), then regenerates
  // the graphic.
  void SyncLetters(CGraphic& graphic);

  // 10 x the largest height factor of the letters after the index up to
  // the next line feed; 10 past the last letter or when all are 0.
  float GetHeightAfter(int index) const;

  // ---- Edits and settings of letters (ParaText_letters.cpp).
  // Removes the characters first .. last (inclusive) and as many letters at
  // first; the count, nothing for a count of 0 or less.
  int DeleteRange(int first, int last);
  // Inserts the character at the position (clamped to the text); the new
  // length. The caller adds the letter.
  int InsertTextChar(int position, char character);
  // The case of the selected characters (all with the switch), marked
  // dirty; the letters follow at SyncLetters.
  void MakeUpper(bool all);
  void MakeLower(bool all);
  // The common height factor of the selected letters (tabs, line ends and
  // spaces left out; every letter with all); kParaNotSet when they differ
  // or none is selected.
  float GetSelScaleY(bool all) const;

  // ---- Building the letters (ParaText_build.cpp).
  // Stores the text, clears the paragraph and sets one letter up per
  // character with the font and the flags; in a text note a backslash
  // letter looks like a colon and keeps the backslash as its character.
  void BuildLetters(CGraphic& graphic, const std::string& text, CFontBase* font, DWORD flags);
  // BuildLetters with the graphic's font and `Flags`.
  void SetTextAndLetters(CGraphic& graphic, const std::string& text);
  // Every letter (the selected ones) drops its font name (takes the name)
  // and is set up again with the given font (its own).
  void SetLettersFont(CFontBase* font);
  void SetSelectionFontName(const char* name);
  // The selected characters when both ends are set, else the whole text.
  std::string GetSelectedText() const;
  // Appends the text line by line: a line ends at a return or carriage
  // return (not copied) and before a soft-break letter; a last empty line
  // is left out. The list's length.
  int GetTextLines(std::vector<std::string>& lines) const;
  // The live spelling marks of the misspelled letters: runs of marked
  // letters as quadrilaterals in layout units, filled opaque red on the
  // current render surface; their union becomes `SpellBounds`.
  void DrawSpellingMarks(CGraphic& graphic);
  // The quadrilaterals DrawSpellingMarks fills, without drawing them.
  struct SPELLRUN {
    FPOINT Corners[4];
    int First = 0;
    int Last = 0;
  };
  std::vector<SPELLRUN> CollectSpellingRuns(CGraphic& graphic, float thickness) const;

  // ---- Live spelling (ParaText_spell.cpp), while "Globals.LiveSpellCheck"
  // is on: the word at a position (0 or more), else the whole text.
  void LiveSpellCheck(CGraphic& graphic, int position);
  // The word that holds the character before the position.
  void SpellCheckWordAt(CGraphic& graphic, int position);
  void MarkMisspelled(int first, int count, bool clear);
  void ClearMisspelled();
  // A paragraph whose letter count differs from its text length is rebuilt
  // from its text after a warning; true when it was.
  bool CheckConsistency(CGraphic& graphic);

  // ---- Formatting (ParaText_format.cpp, ParaText_align.cpp).
  // Lays the letters out in lines and columns (wrap, bullets, numbers,
  // alignment, justification, menu board, mapping); false, nothing
  // changed, when the graphic has no font.
  bool FormatParaText(CGraphic& graphic);
  void FormatMenuBoard(CGraphic& graphic);
  // Spreads every line of every column to its column's width: words and
  // letters, or letters only.
  void AlignJustified(CGraphic& graphic, std::vector<PARALINE>& lines, bool lettersOnly);
  CNewLetter* AddBullet(float x, float y, float radius);
  void AddNumberLetters(CGraphic& graphic, CFontBase* font, int number, float x, float y);
  void AddNumber(CGraphic& graphic, int number, float x, float y);
  void MeasureLines();
  // The letters' union in local units becomes the graphic's bounds.
  void CalcGraphicBounds(CGraphic& graphic);

  // ---- Per-letter transforms (paragraph/ParaText_transform.cpp): the
  // selected letters, or every letter with all; with a graphic one undo step
  // (CParaTextSelectionTransformAction) named after the operation, recorded
  // also when nothing is selected. None lays the paragraph out.
  // "Change Text Height": the height factor height / base height, the
  // width factor keeping its ratio to it.
  void SetTextHeight(double height, double baseHeight, bool all, CGraphic* graphic);

  // ---- Regeneration (ParaText_regen.cpp).
  void RegenParaText(CGraphic& graphic, bool full, bool updateGraphic, bool separateBefore,
                     bool keepVectorPath);
  void FormatAndCopy(CGraphic& graphic);
  // Copies the placed letters, bullets and number letters into the
  // graphic's vectors; the number of effects applied.
  int CopyFormattedLetterVecsInto(CGraphic& graphic, bool clear, bool forced);
  // Takes every letter's outline back from the graphic's edited vectors,
  // with an undo step when asked, and regenerates.
  void ReloadLetterVecs(CGraphic& graphic, bool withUndo);
  // Inserts the character with its letter before the index (appended past
  // the end); the new letter.
  CNewLetter* InsertCharBefore(CGraphic& graphic, CFontBase* font, int index, int character,
                               bool regenerate, const CNewLetter* use,
                               const CNewLetter* settings);

  // ---- Mapping (ParaText_circle.cpp), in layout units.
  // The first line over the top of the circle about (cx, cy) at radius
  // r1, the second under its bottom at r2, both centred and turned by c;
  // nothing for r1 0. Letters after the second line stay.
  void MapToCircle(CGraphic& graphic, float cx, float cy, float r1, float r2, double c);
  // Around the graphic named by `TextMapID` (the link cleared when it is
  // gone): its true centre, half its base width plus the spacings.
  void MapAroundLinked(CGraphic& graphic);
  // Along the outline of the graphic named by `TextMapID` (the link
  // cleared when it is gone): the first line's letters stand on it at their
  // distances from the first letter, `AfterSpacing` above it.
  void PlaceOnLinkedPath(CGraphic& graphic);
  // Onto the text map record's circle, or along its path: past the path's
  // end the letters go on along its last direction.
  void MapToOwnPath(CGraphic& graphic);

  // Takes the text off the circle it is mapped onto (ParaText_circle.cpp):
  // the link cleared, the text laid out anew by the paragraph engine and
  // the graphic regenerated and updated.
  void UnmapFromCircle(CGraphic& graphic);
  void SetCircleLink(const LINKID& circle) { TextMapID = circle; }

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

  // The change applied to the covered letters inside the undo step.
  void TransformLetters(const char* name, bool all, CGraphic* graphic,
                        const std::function<void(CNewLetter&)>& change);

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
  PARAFRAME Frame;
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
  // The selected letters, first to end (exclusive); -1 for none.
  LONG SelFirst = -1;
  LONG SelEnd = -1;
  // Where the next typed letter goes and the direction of a linked path
  // there; the point formatting gives the next line (not set: kParaNotSet).
  FPOINT EndPosition{kParaNotSet, kParaNotSet};
  double EndAngle = 0;
  FPOINT NextLinePoint{kParaNotSet, kParaNotSet};
  // The union of the letters' layout bounds, and grown by their boxes; the
  // bounds of the last spelling pass's underlines.
  FRECT TextBounds;
  FRECT FullBounds;
  FRECT SpellBounds;
  float TallestLineHeight = 0;
  // The stroke record the letters had before the graphic's stroke last
  // changed, and the stroke each letter keeps while it is selected.
  STROKE SavedStroke;
  std::vector<STROKE> LetterStrokes;
  // The layout word (bit 2: a linked text keeps its letters as they are).
  DWORD LayoutWord = 0;
  // Edits and formatting passes: formatting is behind while they differ.
  LONG EditCount = 0;
  LONG FormatCount = 0;
  // The last layout: its lines and columns, the bullets and list-number
  // letters it added (drawn and copied after the letters).
  std::vector<PARALINE> Lines;
  std::vector<PARACOLUMN> Columns;
  std::vector<CNewLetter> Bullets;
  std::vector<CNewLetter> NumberLetters;
  // Where live spelling checks the word after the next layout (-1: the
  // whole text).
  LONG SpellPosition = -1;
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
  // Places the paragraph that a frame holds inside the frame, laid out
  // again when asked.
  void (*FitTextToFrame)(CGraphic& frame, bool reformat, bool update) = nullptr;
};
PARATEXTHOOKS& GetParaTextHooks();
