// The text engine of paragraph texts: graphics that carry a CParaText,
// whose letter records are laid out in lines by CParaText::FormatParaText
// and copied into the graphic's vector list. It derives from the plain
// engine and keeps its table of operations; the plain operations that
// edit letter sections in place do nothing here, since a paragraph is laid
// out anew after every change. One instance serves the whole run; Install
// makes CBaseGraphic::GetTextEngine give it to every paragraph text and
// wires the paragraph hooks the graphic calls.
#pragma once

#include <string>

#include "bitmaps/Color6.h"
#include "graphics/records/StrokeRecord.h"

#include "text/TextEngine.h"

class CEditorLink;
class CNewLetter;
class CParaText;
struct LINKID;

// Links the paragraph to the graphic it is laid out on, its before and after
// spacing zeroed; along a path with the switch (`PT_ALONG_PATH`).
void SetTextMap(CParaText& paragraph, const LINKID& link, bool alongPath);

class CTextEngine2 : public CTextEngine {
 public:
  static CTextEngine2& Instance();
  // Serves paragraph texts from now on and fills the paragraph hooks
  // (Layout, RegenFromLetters).
  static void Install();

  // The font of a name, falling back to "HELVM.FNT" (the name replaced),
  // each missing name reported once in this engine's own list; null, the
  // name emptied, when neither can be had.
  CFontBase* FindFontNamed(char* name, std::size_t size);
  CFontBase* FindFont(CGraphic* graphic) override;

  int CreateText(CGraphic* graphic, TEXTDEF& definition, CGraphicHost* owner, int fontFlag) override;
  // The plain record's settings, the text cut to 199 characters and no
  // `EO_` bits added (TextEngine2_edit.cpp, as the rest below).
  void SetTextRecord(CGraphic* graphic, const TEXTDEF& definition) override;
  // The name alone, the font not looked up.
  float SetFontNameQuiet(CGraphic* graphic, const char* name) override;
  // The plain defaults for a paragraph: a part (`EO_PART` alone), raster
  // effects locked by "Globals.LockRasterEffectsDefault", anchor 2, empty.
  void InitDefaults(CGraphic* graphic) override;
  void ApplyDefaults(CGraphic* graphic) override { InitDefaults(graphic); }
  // Capitals at the start and after white space (of the selection), the
  // rest lower case; the first capital alone.
  void CapitalizeWords(CGraphic* graphic) override;
  void CapitalizeFirst(CGraphic* graphic) override;
  // The first letter record (every one with all, else the misspelled ones)
  // whose box, grown by 0.15 of its layout height, holds the layout point.
  int HitTestLetter(CGraphic* graphic, const FPOINT& point, int all, int* index) override;
  // The plain engine's font change of the whole text, and this engine's:
  // the name stored when asked; with a selection (or selectionOnly) the
  // selected letters take it, else every letter, a right-aligned or
  // centred text keeping its right edge or centre.
  using CTextEngine::SetFontName;
  virtual float SetFontName(CGraphic* graphic, const char* name, int unused, int storeName,
                            int selectionOnly);
  // The plain height, and this engine's: with a selection (or
  // selectionOnly) the selected letters (every letter when none is
  // selected) take the height through their height factors, the
  // graphic's `scale` unchanged, in one undo step "Change Text Height"
  // with withGraphic; otherwise nothing for letters of different heights,
  // else `scale` = height / 10 with the line spacing kept in proportion.
  using CTextEngine::SetTextHeight;
  virtual void SetTextHeight(CGraphic* graphic, float height, int withGraphic, int selectionOnly);
  // `scale` so that the text is the length long (as SetTextHeight, nothing
  // for letters of different heights).
  virtual void SetTextLength(CGraphic* graphic, float length);
  // The frame of the text: the cached one while its source id is the
  // text's link id, else looked up among the editor's shapes; null when
  // there is none.
  CGraphic* GetFrame(CGraphic* graphic, bool verify);
  // The text flowing in the frame, placed inside it, reformatted and
  // updated when asked.
  void FitTextToFrame(CGraphic* frame, bool reformat, bool update);
  // The paragraph's `WrapWidth` from a width on the layout.
  void SetWrapWidth(CGraphic* graphic, float width);
  // Every letter of line i of the last layout takes the slant, or the
  // colour and stroke; nothing for a line outside the layout.
  void SetLineSlant(CGraphic* graphic, int line, float slant);
  void SetLineColors(CGraphic* graphic, int line, const CColor6& fill, const STROKE& stroke);
  // Rebuilds the letters from the paragraph's text (kept with keepLetters),
  // lays them out and copies them into the vectors; 0 (no font also 0).
  int RecreateText(CGraphic* graphic, int flags, int keepLetters) override;
  void CloseLetterGap(CGraphic*, const LETTERREC*, const LETTERREC*) override {}
  void DeleteLetterData(CGraphic*, int, CFontBase*) override {}
  int InsertString(CGraphic*, CFontBase*, int, const char*) override { return 0; }
  void ApplyCharSpacing(CGraphic*) override {}
  float CalcCharSpacingDelta(CGraphic*) override { return 0; }
  // The one character and its letter, without a full regeneration; 1.
  int DeleteChar(CGraphic* graphic, int index, CFontBase* font) override;
  int GetCharAt(CGraphic* graphic, int index) override;
  // Copy the paragraph's text (299 characters at most, the plain engine's
  // buffer); empty without a paragraph.
  void GetText(CGraphic* graphic, char* buffer) override;
  void GetSelectedText(CGraphic* graphic, char* buffer) override;
  // The right edge of the last letter that is not a space times `scale`
  // and `xscale`.
  double GetTextLength(CGraphic* graphic, char* buffer) override;
  void SetText(CGraphic* graphic, const char* text, int regenerate) override;
  void SetLineSpacingValue(CGraphic* graphic, float value) override;
  int Regenerate(CGraphic* graphic) override { return RecreateText(graphic, 1, 0); }
  // The case of the selected characters (all without a selection) in text
  // and letters; small caps toggled on the paragraph too.
  void MakeLowerCase(CGraphic* graphic) override;
  void MakeUpperCase(CGraphic* graphic) override;
  void ToggleSmallCaps(CGraphic* graphic) override;
  void RemoveCharAt(CGraphic* graphic, int position) override;
  bool InsertCharAt(CGraphic* graphic, int position, int character) override;
  int GetTextLen(CGraphic* graphic) override;
  int GetLetterCount(CGraphic* graphic) override;
  // The whole-text live spell pass of the paragraph.
  void SpellCheck(CGraphic* graphic) override;
  // The red bands under the misspelled letters, on the current render
  // surface (CParaText::DrawSpellingMarks).
  void DrawMisspelledMarks(CGraphic* graphic) override;

  // The engine's own operations.
  // Inserts the character before letter index, taking the font, transform,
  // fill colour and stroke of the letter before it (of the letter at the
  // index when that one is blank or the index is 0); the new letter.
  virtual CNewLetter* InsertCharBefore(CGraphic* graphic, CFontBase* font, int index,
                                       int character, const CNewLetter* use);
  // A space letter of the fraction of the font's spacing: 0.66 x the
  // average width x fraction on each side, 10 high.
  virtual void MakeSpaceLetterRecord(CNewLetter& letter, float fraction, CFontBase* font);
  // A tab letter that reaches from the pen to the next stop; stops every
  // eight space widths (at least 1 unit apart).
  virtual void MakeTabLetterRecord(CNewLetter& letter, float fraction, CFontBase* font, float penX);
  // Deletes the characters and letters first .. last and regenerates
  // (fully with the flag); 1.
  virtual int DeleteRange(CGraphic* graphic, CFontBase* font, int first, int last, int regenerate);

  // ---- Structural operations (paragraph/TextEngine2_convert.cpp), each
  // one undo step; nothing without a paragraph.
  // Puts the paragraph into a new frame: the rectangle, else its rotated
  // bounds grown by the frame margins (reset to 0.5, one column, gutter
  // 0.5, indent 25); the frame is a thin grey rectangle named "ParaText
  // Frame" linked to the text. Between two paragraph regenerations in the
  // group "Add Frame"; the frame, null when none could be made.
  CGraphic* AddFrame(CGraphic* graphic, const FRECT* rect, bool keepOrigin);
  // A frame, then tab-separated text as columns: one column per field of
  // the widest line that ends with a line feed.
  void ConvertTabsToColumns(CGraphic* graphic);
  // Every line feed becomes a space (CRemoveAllHardReturnsAction).
  void RemoveHardReturns(CGraphic* graphic);
  // Links the paragraph to the shape (around the circle, along the path)
  // and lays it out there, with a CMapTextAction "Map to Circle" or "Map to
  // Path" when asked; the shape gets PF5_HAS_DEPENDANT.
  void MapToCircle(CGraphic* text, CGraphic* circle, bool undo);
  void MapToPath(CGraphic* text, CGraphic* path, bool undo);
  // One text line per line of the paragraph that is not blank once trimmed,
  // in its font, height, spacing and fill, each a paragraph line step below
  // the last (a blank line too), grouped when there are more than one; the
  // paragraph goes. One step "Convert to Basic Text"; the line or the
  // group, null without a paragraph or nothing left.
  CBaseGraphic* ConvertToBasicText(CGraphic* graphic);
  // A group of text lines becomes one paragraph text: the lines top to
  // bottom, each keeping its slant, fill and stroke, in the first line's
  // font, height and alignment, wrapped at 1.1 times the group's width and
  // put at the group's top left; the group goes ("Convert to Paragraph").
  // One text line becomes a paragraph in place (deep copy "Convert to
  // Paragraph Text"). Vertical text cannot be a paragraph: it is converted
  // upright with one message. The paragraph; null for anything else.
  CGraphic* ConvertToParagraph(CBaseGraphic* graphic);
  // Every letter that shows (not blank, hidden or extracted) becomes a
  // graphic of its own where it stood (CNewLetter::ToGraphic); the
  // paragraph goes. One step "Break
  // Into Letters"; the number of letters made (0 without a paragraph).
  int BreakParaIntoLetters(CGraphic* graphic);

  // The paragraph, made on first use: `PT_SIMPLE_WRAP` when the program's
  // option is on, `char-spacing` 0.
  static CParaText& GetOrCreateParaText(CGraphic& graphic);
  // Empties the paragraph (letters and text), or makes one.
  static CParaText& EnsureParaText(CGraphic& graphic);
  // After a layout was loaded: the consistency check, then every letter
  // (but those whose outline the user edited) set up again from its font
  // and the paragraph laid out and copied anew.
  void RegenAfterLoad(CGraphic& graphic);
  // CParaText::RegenParaText, updating the graphic.
  static void RegenParaText(CGraphic& graphic, bool full);
};
