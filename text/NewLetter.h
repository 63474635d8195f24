// The letter record of paragraph text: one character of a paragraph with
// its code bytes, scale, metrics and outline points. The fonts fill it; the
// paragraph-text engine lays it out and draws it.
//
// Ownership. `Points` is the letter's own point array. A letter of a native
// font may instead share the font's point cache and path cache of its
// character (`SharedPoints`, `SharedPath`): both are immutable and shared
// by every letter of that character, and stay alive as long as any letter
// or the font holds them, so closing a font never leaves a letter dangling.
// A copy of a letter shares the same caches and copies its own points.
#pragma once

#include <memory>

#include "bitmaps/Color6.h"
#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "graphics/records/StrokeRecord.h"
#include "platform/windows/WinTypes.h"
#include "text/paragraph/LetterNodes.h"

class CArchive;
class CBaseGraphic;
class CBinFile;
class CDIBRenderSurface;
class CFontBase;
class CGraphic;
class CGroup;
class CUpdateLetterVecsAction;
struct EngineClipState;
struct FPOINT;
struct GLYPHPATH;
struct PLACEMENT;

// The letter is the missing-character box of its font.
constexpr DWORD NL_PLACEHOLDER = 0x400;

class CNewLetter {
 public:
  // Size of a letter's spacing table: one byte per column of its font.
  static constexpr int kSpacingTableSize = 224;

  // The code of the letter: the first code byte, or first x 256 + second
  // when the second is not 0 and the first is a lead byte of a double-byte
  // code page (there is none on this system, so always the first byte).
  int GetCode() const { return static_cast<BYTE>(Name[0]); }

  // The points the letter draws: the shared cache when it has one, else
  // its own array.
  const VECARRAY& GetPoints() const { return SharedPoints ? *SharedPoints : Points; }
  int GetPointCount() const { return GetPoints().GetCount(); }
  // Empties the own points and drops the shared caches.
  void ClearPoints();
  // The scale and the transform back to a fresh letter's: scale 1.
  void ResetScale() { Scale = 1.0; }
  // Appends a copy of the element to the letter's own points.
  void AddVector(const VEC& v) {
    Points.Add(v);
    Nodes.Free();
  }
  // The font file name from the text, at most 126 characters; null
  // empties it.
  void SetFontFileName(const char* name);

  // ---- Set-up and outline (NewLetter_setup.cpp).
  // The font named by `FontFileName` through the paragraph engine; a
  // missing one is reported once and the name becomes "HELVM.FNT"; null
  // when even that cannot be had.
  CFontBase* GetFont();
  // Sets the letter up for the character: the font's name when the letter
  // names none, the font's metrics, small caps (`PT_SMALL_CAPS` in the
  // paragraph flags: upper case, 0.75 after a letter of a word), the blank
  // letters, else the font's record and outline (the missing-character box
  // when the font lacks it; no outline with `PT_DONT_LOAD_VECS`). 1.
  int Setup(CFontBase* font, int character, int previous, DWORD paragraphFlags);
  // The blank letters: space and tab 13.2 x 10, a return 1 x 10, a line
  // feed only its name.
  void SetupSpace(char character = ' ');
  void SetupReturn();
  void SetupLineFeed();
  // A bullet: a clockwise circle of the radius whose centre is (x, y).
  void SetupBullet(float x, float y, float radius);
  void SetScale(double factor) { ScaleX = ScaleY = factor; }
  bool IsSpace() const { return Name[0] == ' '; }
  bool IsTab() const { return Name[0] == '\t'; }
  bool IsLineFeed() const { return Name[0] == '\n'; }
  bool IsReturn() const { return Name[0] == '\r'; }
  bool IsBlank() const { return IsSpace() || IsTab() || IsLineFeed() || IsReturn(); }
  bool IsSoftBreak() const { return (Flags & 0x4) != 0; }
  // The outline drawn: the own points when there are any, else the shared
  // ones.
  const VECARRAY& GetEffectivePoints() const {
    return Points.GetCount() > 0 || !SharedPoints ? Points : *SharedPoints;
  }
  // The letter marker of the letter at (x, y): flag word exactly
  // `VT_NEWPART`, the bottom and top of the box and its width.
  void MakeSectionMarker(VEC& marker, float x, float y) const;
  // Appends the letter's marker and its placed outline (its own transform,
  // moved to its placement) to the graphic's vectors; with a target the
  // outline goes there instead. A slanted or unevenly scaled letter has its
  // arcs cut into lines of at most 3 degrees.
  void CopyVecsInto(CGraphic& graphic, VECARRAY* target) const;
  // Takes the letter's outline back from its section of the graphic's
  // vectors (the elements after the marker up to the next marker), carried
  // back through its own transform; marks it `NL_VECEDIT`. With an action
  // the outline and flags before and after are recorded in it.
  void ReloadVecsFromGraphic(CGraphic& graphic, const VEC* marker,
                             CUpdateLetterVecsAction* action);
  // The box of the own points (all 0 without any), stored in `Actual`.
  FRECT CalcActualRect();

  // ---- Geometry in the paragraph (NewLetter_geometry.cpp). Box fields
  // are design units (10 tall), the placement is in the paragraph's own
  // units, layout points go through the graphic's mapping.
  // How far the pen moves from pen x: 0 for code 0; a tab to the next stop
  // (every 8 x `SizeW` x `ScaleX`); otherwise the larger of `SizeW` and the
  // right of the box, times `ScaleX`.
  float GetAdvance(float penX) const;
  // The placement x plus the advance from 0.
  float GetRightEdge() const { return PlacementX + GetAdvance(0); }
  void SetPlacement(float x, float y);
  // The letter's own transform as a placement: scale, move, slant, shear
  // and rotation; a design point placed by it is relative to the letter's
  // origin.
  PLACEMENT GetSettings() const;
  // The box corners (left, bottom), (left, top), (right, top), (right,
  // bottom), placed and moved to the placement; false, nothing written,
  // when the box is all 0. grow raises the top to the ascent and lowers the
  // bottom to the descent; lineFeed gives a line feed the box 0, 10, 3, 0.
  bool GetCorners(FPOINT corners[4], bool grow, bool lineFeed) const;
  // The layout point of the middle of the letter's foot.
  FPOINT GetLowerMid(const CBaseGraphic& graphic) const;
  // Moves the letter so that its lower (upper) middle lands on the layout
  // point.
  void SetRWPlacementLowerMid(const CBaseGraphic& graphic, float x, float y);
  void SetRWPlacementUpperMid(const CBaseGraphic& graphic, float x, float y);
  // A letter, digit, apostrophe, parenthesis or underscore.
  bool IsWordChar() const;
  void SetSlantAngle(float angle) { Slant = angle; }
  void SetRotationAngle(float angle) { Rotation = angle; }
  float GetRotationAngle() const { return static_cast<float>(Rotation); }
  DWORD HasFlags(DWORD mask) const { return Flags & mask; }

  // ---- A graphic of its own (paragraph/NewLetter_graphic.cpp).
  // The letter as a graphic of its own where it stands in the paragraph
  // graphic: built as a one-letter text in its font, its height (the
  // paragraph's times `ScaleY`) and width factor, the paragraph's slant and
  // rotation plus its own, its own fill and stroke where it has them, else
  // the paragraph's; then normalised (origin 0, named by its character).
  // Built into the target (reset first), or else into a new part added to
  // the current editor with undo; put into the group when one is given.
  // The graphic; null without an editor to add it to.
  CGraphic* ToGraphic(CGraphic& paragraph, CGroup* group, CGraphic* target) const;

  // ---- Drawing on its own (paragraph/NewLetter_draw.cpp), for paragraphs
  // drawn letter by letter.
  // False for a space; else true while the placed nodes are missing or
  // empty (the outline needs placing again).
  bool HasNoNodes() const;
  // Places the outline on the layout: flattened once in design units
  // (kept for the next time), carried through the letter's own transform
  // at its placement, then through the graphic's placement. The layout
  // bounds, also kept in `LayoutBounds`; all 0 for a blank letter or one
  // without an outline.
  FRECT BuildNodes(CGraphic& graphic);
  // The placed nodes filled with the colour (a colour reference, opaque),
  // through the view into the surface; the alternative form is the one the
  // engine's second drawing path and text notes use.
  void DrawFilled(CGraphic& graphic, CDIBRenderSurface& surface, const EngineClipState& view,
                  COLORREF colour);
  void DrawFilledAlt(CGraphic& graphic, CDIBRenderSurface& surface, const EngineClipState& view,
                     COLORREF colour, bool stroked);
  // The placed nodes stroked, width device pixels wide.
  void DrawStroke(CDIBRenderSurface& surface, const EngineClipState& view, COLORREF colour,
                  float width);

  // The binary letter record of layout files, little-endian, each field
  // written by itself: version (4 when the letter has an outline of its
  // own, else 2), the code bytes, the transform, the kerning, the type and
  // metrics, the placement, the extra value, the font file name, the fill
  // colour (from version 2), the own outline's elements with their count
  // and the ascent and descent (from version 3), the line kerning (from
  // version 4). WriteRecord answers true when a write fell short, and goes
  // on writing. ReadRecord reads versions 1 to 4; it answers false for
  // another version or a negative element count, and throws
  // CFileFormatError when the record runs past the end of the file.
  bool WriteRecord(CBinFile& out) const;
  bool ReadRecord(CBinFile& in);
  // The archive form of copies of graphics and the active store, by the
  // archive's direction: a version byte (1; not checked), the code bytes,
  // the placement block (scale x and y, move x and y, rotation with its
  // cosine and sine, slant and its tangent, shear and its tangent, all
  // doubles, then an inverted flag and a trailing word, both 0 here), the
  // drawn position (placement x, y), the font file name, the spacing table
  // index and table, the spacing delta, the line index (0), the kerning,
  // the type, the origin, size and bounds, the layout bounds (the bounds
  // again), the placement, the saved placement (the placement again), the
  // extra value, the fill colour and the stroke in their archive forms,
  // the element count and the drawn outline's elements (the shared one
  // when the letter has one), the ascent, descent and line kerning.
  // Loading takes the elements as the letter's own outline; a count the
  // archive cannot hold throws CArchiveException.
  void Serialize(CArchive& archive);

  // Code bytes 1 and 2 (the second is the trail byte of a double-byte
  // character, else 0) and a third byte, always 0.
  char Name[3] = {};
  double Scale = 1.0;
  float SizeW = 0;
  float SizeH = 0;
  FRECT Actual;
  float OrgX = 0;
  float OrgY = 0;
  // The element count the font part gives.
  LONG ElementCount = 0;
  BYTE SpacingTable[kSpacingTableSize] = {};
  VECARRAY Points;
  std::shared_ptr<const VECARRAY> SharedPoints;
  std::shared_ptr<const GLYPHPATH> SharedPath;
  // NL_ bits.
  DWORD Flags = 0;
  // The letter's own transform inside the paragraph: its move, scale,
  // slant, shear and rotation.
  double MoveX = 0;
  double MoveY = 0;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  double Slant = 0;
  double Shear = 0;
  double Rotation = 0;
  DWORD TypeCode = 0;
  // A value stored with the letter and given back as it was read.
  DWORD ExtraValue = 0;
  // Where the letter is placed, and the kerning the user gave it by hand
  // along its line and between lines.
  float PlacementX = 0;
  float PlacementY = 0;
  float ManualKerning = 0;
  float ManualLineKerning = 0;
  char FontFileName[128] = {};
  BYTE SpacingTableIndex = 0;
  float SpacingDelta = 0;
  float Ascent = 0;
  float Descent = 0;
  CColor6 FillColor;
  STROKE Stroke;
  // Stamped by formatting: the letter's line (-1 before any), its place in
  // the line, its column with the column's edges, the line's width, and a
  // return's step down to the next line. Not stored.
  LONG LineIndex = -1;
  LONG IndexInLine = 0;
  LONG ColumnIndex = 0;
  float ColumnLeft = 0;
  float ColumnRight = 0;
  float LineWidth = 0;
  float LineStepX = 0;
  float LineStepY = 0;
  // Drawn one by one: the placed and design-unit nodes, the layout bounds
  // of the last placing, and the placement the letter had when last drawn
  // (so that the next bounds update can tell which letters moved).
  CLetterNodes Nodes;
  FRECT LayoutBounds;
  // Tells the letter apart from every other letter of the run, so that an
  // undo step can find it again after letters were inserted or deleted. A
  // copy keeps it; a letter inserted as a copy of another takes a new one.
  // Not stored.
  DWORD Serial = NewSerial();
  static DWORD NewSerial();
  float SavedPlacementX = 0;
  float SavedPlacementY = 0;
};
