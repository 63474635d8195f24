// The text engine of single-line texts (`EO_TEXTLINE`) and single-character
// graphics (`EO_CHAR`): it turns a graphic's text record (string, font
// name, height, extend/condense, slants, rotation, spacings, alignment,
// flags) into its vector list, one section per letter, and keeps the
// sections editable: letters are inserted, spaced, measured and rebuilt
// without losing the text's settings.
//
// A letter section is a marker element whose flag word is exactly
// `VT_NEWPART` (origin x and y in `end`, bottom and top of the letter's
// bounds in `aux`, the width of its bounds as the double of the last
// field; design units, relative to the text's origin), then the letter's
// outline already moved to that origin. A space, and a character without
// outline, give a marker alone. The graphic's `PointList` holds the letter
// origins (marker x + `ibl`, marker y) in text order; its length is the
// letter count. The graphic's device-space nodes are flattened without
// markers and are regenerated from the vectors after every change.
//
// The engine holds no state of its own except the names of the missing
// fonts already reported. Every operation takes the graphic first. The
// virtual operations stand in the order of the engine's table; those
// that edit a built text in place keep its letter sections, positions and
// text in step without rebuilding it.
//
// Graphic members used (their layout-file names): `copy` = Name, `font` =
// FontFileName, `h` = Size.cy, `w` = Size.cx, `ibl`..`ibb` = Actual,
// `scale`, `xscale` = xScale, `hslant` = Italic, `vslant` = Shear,
// `char-spacing` = CharSpacing, `word-spacing` = WordSpacing,
// `line-spacing` = LineSpacing, `align` = Align, the built right edge =
// TextRight; the two recomputed members CharSpacingDelta and
// FontAvgCharWidth.
#pragma once

#include <set>
#include <string>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CFontBase;
class CFontManager;
class CGraphic;
class CGraphicHost;
struct TEXTDEF;
struct VEC;

// The font every missing font falls back to.
inline constexpr const char* kDefaultTextFont = "HELVM.FNT";
// The longest text a text graphic holds (its 300-byte buffer, terminated).
inline constexpr int kMaxTextChars = 299;
// One spell mark per byte of the text buffer.
inline constexpr int kSpellMarkCount = 300;

// The height chosen on the text tool's bar (0 until the bar showed one):
// new texts take it instead of "Globals.DefTextHeight".
float GetChosenTextHeight();
void SetChosenTextHeight(float height);

// One letter of a built text (BuildLetterTable).
struct LETTERREC {
  WORD Char = 0;
  VEC* Marker = nullptr;
  int DeviceMarker = -1;  // node index of its device marker, -1 for none
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Gap = 0;  // X minus the previous letter's right edge; 0 for the first
  float Right() const { return X + Width; }
};

class CTextEngine {
 public:
  CTextEngine() = default;
  virtual ~CTextEngine() = default;
  CTextEngine(const CTextEngine&) = delete;
  CTextEngine& operator=(const CTextEngine&) = delete;

  // The program's plain engine (constructed at first use).
  static CTextEngine& Instance();

  // Builds the graphic from the definition for the owner editor: 1, or 0
  // when neither the font nor "HELVM.FNT" can be found (the definition's
  // font name is then emptied). The font flag is passed to the font cache.
  virtual int CreateText(CGraphic* graphic, TEXTDEF& definition, CGraphicHost* owner, int fontFlag);
  // Rebuilds the vector list from the text: the sum of BuildChar's
  // results, 0 when no character has an outline or no font is found.
  // Flag 0x40 leaves out the change notification and effect regeneration.
  virtual int RecreateText(CGraphic* graphic, int flags, int keepLetters);
  // Applies the record's font, text, spacings, slants, scale, rotation,
  // colours and flag bits; `h` becomes 10.
  virtual void SetTextRecord(CGraphic* graphic, const TEXTDEF& definition);
  // The n-th letter marker (1-based) or null; rightEdge, when given,
  // receives the right edge of letter n - 1.
  virtual VEC* GetLetter(CGraphic* graphic, int n, float* rightEdge);
  // The graphic's font, its average width stored; null for an empty or
  // missing name ("Font not found: %s" once per name with a beep).
  virtual CFontBase* FindFont(CGraphic* graphic);
  // Inserts the character before letter index (at the end for the letter
  // count). A full text (299 characters) refuses it with a beep.
  virtual void InsertChar(CGraphic* graphic, CFontBase* font, int index, int character);
  // Copies the letter's nodes into the text's before the node index (at
  // the end for -1).
  virtual void AppendDeviceNodes(CGraphic* text, CGraphic* letter, int beforeNode);
  // Copies every element of the letter, marker included, into the text
  // before the element (at the end for null).
  virtual void AppendVectors(CGraphic* text, CGraphic* letter, VEC* before);
  // Moves the letters from next on left by the gap after previous.
  virtual void CloseLetterGap(CGraphic* text, const LETTERREC* previous, const LETTERREC* next);
  // Moves the letters from next on right by the distance.
  virtual void MoveLetterBy(CGraphic* text, const LETTERREC* previous, float distance,
                            const LETTERREC* next);
  // Makes room for the letter and copies it in before letter index.
  virtual void InsertCharData(CGraphic* text, int index, CGraphic* letter, CFontBase* font,
                              const LETTERREC* previous, const LETTERREC* next);
  // Removes letter index from the built text and closes the gap: the
  // letters after it move up to the letter before it, with the pair
  // spacing of the two and the letter spacing between them.
  virtual void DeleteLetterData(CGraphic* graphic, int index, CFontBase* font);
  // One record per letter, as many as the letter-position list has; the
  // caller frees it with delete[]; null for no letters.
  virtual LETTERREC* BuildLetterTable(CGraphic* graphic);
  // Moves every element from first (the first for null) to the end.
  virtual void OffsetVectorsFrom(CGraphic* graphic, float dx, float dy, VEC* first);
  // Moves the device nodes from the index on.
  virtual void OffsetDeviceNodesFrom(CGraphic* graphic, float dx, float dy, int firstNode);
  // Builds one character into the text (see the implementation); the
  // outline record number, 0 for a space or a character without outline.
  virtual int BuildChar(CGraphic* letter, CFontBase* font, CGraphic* text, int character,
                        int previous, FPOINT& pen);
  // The letter becomes a space at the pen, fraction f of the normal width.
  virtual void MakeSpaceLetter(CGraphic* letter, float penX, float penY, float fraction,
                               CFontBase* font);
  // Removes the letters first .. end - 1 without rebuilding the text; a
  // centred or right-aligned text keeps its place. 0.
  virtual int DeleteChars(CGraphic* graphic, CFontBase* font, int first, int end);
  // Inserts each character at index, index + 1 and so on; 0.
  virtual int InsertString(CGraphic* graphic, CFontBase* font, int index, const char* text);
  // Removes the letter at the index: 1, or 0 for an index outside the
  // letters.
  virtual int DeleteChar(CGraphic* graphic, int index, CFontBase* font);
  // The character at the character index (lead x 256 + trail for a
  // double-byte one); 0 for a negative index or past the end.
  virtual int GetCharAt(CGraphic* graphic, int index);
  virtual void GetText(CGraphic* graphic, char* buffer);
  virtual void GetSelectedText(CGraphic* graphic, char* buffer);
  // Old spacing to new, once; nothing for a text that already has it.
  virtual void ConvertToNewSpacing(CGraphic* graphic);
  virtual bool UsesNewSpacing(CGraphic* graphic);
  // The first letter position in layout units; false without letters.
  virtual bool GetFirstLetterPosition(CGraphic* graphic, FPOINT& out);
  // The length of the text in layout units, measured without building or
  // changing it. The buffer, when given, gets one byte per character:
  // ' ' for a measured one, 'd' for one the font lacks (skipped).
  virtual double GetTextLength(CGraphic* graphic, char* buffer);
  virtual void ApplyCharSpacing(CGraphic* graphic);
  // Copies the text (299 characters); with regenerate rebuilds it.
  virtual void SetText(CGraphic* graphic, const char* text, int regenerate);
  // With noRebuild only the name; else rebuilds (with undo step "Font"
  // when asked). Answers the font's average width, 0 when it is missing.
  virtual float SetFontName(CGraphic* graphic, const char* name, int undo, int noRebuild);
  virtual float SetFontNameQuiet(CGraphic* graphic, const char* name);
  virtual void RebuildLetterPositions(CGraphic* graphic);
  virtual void RefreshLetterPositions(CGraphic* graphic) { RebuildLetterPositions(graphic); }
  virtual float CalcCharSpacingDelta(CGraphic* graphic);
  virtual void UpdateCharSpacingFactor(CGraphic* graphic);
  virtual float GetTextHeight(CGraphic* graphic);
  virtual float GetTextHeight2(CGraphic* graphic) { return GetTextHeight(graphic); }
  virtual void SetTextHeight(CGraphic* graphic, float height);
  virtual void SetLineSpacingValue(CGraphic* graphic, float value);
  virtual void SetCharSpacingValue(CGraphic* graphic, float value);
  virtual void SetWordSpacingValue(CGraphic* graphic, float value);
  virtual int Regenerate(CGraphic* graphic);
  virtual void InitDefaults(CGraphic* graphic);
  virtual void ApplyDefaults(CGraphic* graphic) { InitDefaults(graphic); }
  // (TextEngine_edit.cpp) The graphic stops being text: its paragraph
  // text and `EO_TEXTLINE` go and the letter positions are emptied; with
  // undo the step "Clear Text Flag" is recorded.
  virtual void ClearTextFlag(CGraphic* graphic, int undo);
  // As ClearTextFlag, the letter markers removed too, with the undo step
  // "Make Non-text": the letters stay as plain loops. The marker count.
  virtual int MakeNonText(CGraphic* graphic);
  // Removes every element whose flag word is exactly `VT_NEWPART`; their
  // number.
  virtual int RemoveLetterMarkers(CGraphic* graphic);
  // The case operations (TextEngine_case.cpp) edit the text only and clear
  // `PF2_SMALLCAPS`; the caller rebuilds the letters. Capitalised words:
  // lower case, then a capital at the start and after each space; the
  // first capital: the same for the first character alone. Small caps
  // toggles the flag after an update.
  virtual void MakeLowerCase(CGraphic* graphic);
  virtual void MakeUpperCase(CGraphic* graphic);
  virtual void CapitalizeWords(CGraphic* graphic);
  virtual void CapitalizeFirst(CGraphic* graphic);
  virtual void ToggleSmallCaps(CGraphic* graphic);
  // Stands the letters on one line by their alignment, then moves the
  // graphic so that the centre of its rotated bounds is the point (null:
  // where the centre was).
  virtual void RecenterLetters(CGraphic* graphic, const FPOINT* centre);
  // Moves each letter's elements (not its marker) vertically: alignment 0
  // stands it on y = 0, 1 centres it on y = 5, 2 hangs its top at y = 10.
  virtual void CenterLettersVertically(CGraphic* graphic);
  // Moves the k-th letter (from 0) right by k x delta.
  virtual void SpaceLetters(CGraphic* graphic, float delta);
  // The letter spacing the spacing handles drag (TextEngine_spacing.cpp).
  // The spacing factor taken from the spacing amount, once (the text then
  // follows the new spacing model).
  void InitLetterSpacing(CGraphic* graphic) { ConvertToNewSpacing(graphic); }
  // Called after each spacing change; nothing is cached that would need it.
  int RefreshSpacing(CGraphic*) { return 0; }
  // The spacing factor, and the spacing amount it gives.
  void SetLetterSpacing(CGraphic* graphic, float factor);
  // The n-th letter (from 0) moved by n x the change; the width and right
  // edge grow by the change times the last index; the alignment is kept.
  void OffsetLetters(CGraphic* graphic, float change) { SpaceLetters(graphic, change); }
  // The width less (characters - 1) x (spacing + extra) x the size value.
  float GetUnspacedWidth(CGraphic* graphic, float spacing, float extra) {
    return CalcUnspacedWidth(graphic, spacing, extra);
  }
  // The letter handle list rebuilt from the letter markers.
  void RebuildLetterHandles(CGraphic* graphic) { RebuildLetterPositions(graphic); }
  // The nominal height becomes the height; the letters keep their size on
  // the layout (every element scaled by the inverse, `scale` by the ratio).
  virtual void ScaleTextTo(CGraphic* graphic, float height);
  // Turns the letter whose marker is given (every element for null) a
  // quarter turn counter-clockwise about the marker's origin and moves it
  // right by the distance; the bounds turn with it and become the marker's
  // bottom, top and width. Vertical text turns each letter so.
  virtual void RotateChar(CGraphic* graphic, VEC* marker, float distance, FRECT& bounds);
  // Byte edits of `copy`; an insertion into a full text is refused (false).
  virtual void RemoveCharAt(CGraphic* graphic, int position);
  virtual bool InsertCharAt(CGraphic* graphic, int position, int character);
  // `w` less (characters - 1) x the average width x (a + b).
  virtual float CalcUnspacedWidth(CGraphic* graphic, float a, float b);
  virtual void LoadCharMetrics(CGraphic* letter, CFontBase* font, const char* bytes);
  virtual int GetLetterCount(CGraphic* graphic);
  virtual int GetTextLen(CGraphic* graphic);
  // Live spelling (TextEngine_spell.cpp). With "Globals.LiveSpellCheck"
  // on, the marks are cleared and every word of a non-empty text (letters,
  // digits and apostrophes, not starting with a digit) is checked; the
  // characters of a misspelled word are marked. Nothing is checked when
  // the program's checker cannot be had.
  virtual void SpellCheck(CGraphic* graphic);
  // Marks count characters from first, no further than the text's end.
  virtual void MarkMisspelled(CGraphic* graphic, int first, int count);
  virtual void ClearSpellMarks(CGraphic* graphic);
  // Whether the character at the index is marked misspelled.
  static bool IsMisspelled(const CGraphic* graphic, int index);
  // The first letter (every one with all, else the marked ones) whose box,
  // grown by 0.15 of its layout height, holds the layout point: 1 with its
  // index written, else 0.
  virtual int HitTestLetter(CGraphic* graphic, const FPOINT& point, int all, int* index);
  // (TextEngine_spellmarks.cpp) The dotted red underline of every run of
  // marked characters, on the graphic's editor window, reversible; nothing
  // while the program renders for output. The drawing engines call it for
  // texts while live spelling is on.
  virtual void DrawMisspelledMarks(CGraphic* graphic);
  // The underline of the characters first .. end - 1.
  virtual void DrawMisspelledRun(CGraphic* graphic, int first, int end);
  // The thickness unit of spelling marks in the graphic's units: 0.75
  // units in pixels of the graphic's view (whole pixels when asked),
  // clamped to half a pixel and three; 0.75 without a view.
  static float SpellMarkUnit(const CGraphic& graphic, bool wholePixels);

  // ---- Helpers of the engine and its callers.
  // The font list the engine opens fonts through: the program's manager
  // unless another was set (null sets the program's again).
  CFontManager& GetFontManager() const;
  void SetFontManager(CFontManager* manager) { fonts_ = manager; }
  // Whether the name was reported missing during this run.
  bool WasFontReported(const std::string& name) const { return reported_.count(name) != 0; }
  // How many "Font not found" reports were made (a test counter).
  int GetFontReportCount() const { return reportCount_; }

 protected:
  // The font of a name by its file-name part through the font manager,
  // with the fallback to "HELVM.FNT" (the name is replaced; the missing
  // name is reported as FindFont reports it). Null, with
  // the name emptied, when neither can be had. With copyFromData a
  // missing native font is first copied in from the data folder's font set.
  CFontBase* OpenFontWithFallback(char* name, std::size_t size, int flag, bool copyFromData);
  // Builds every character of the text with the font into the graphic,
  // growing the inner bounds; answers the sum of BuildChar's results.
  int BuildAllChars(CGraphic* graphic, CFontBase* font, const char* text, bool newSpacing);
  // A rebuilt text's effects: its effect list updated with the rebuild's
  // flags, then its dynamic effects through the layout editor.
  void RebuildEffects(CGraphic* graphic, int flags);
  // "Font not found: %s" in the info bar with a beep, the first time the
  // name is reported in this run; nothing for a name reported before.
  void ReportMissingFont(const std::string& name);

 private:
  CFontManager* fonts_ = nullptr;
  std::set<std::string> reported_;
  int reportCount_ = 0;
};

// The engine the program's plain callers use.
extern CTextEngine* g_TextEngine;

// Whether the byte leads a double-byte character in the program's code page
// (Windows-1252 has none).
bool IsTextLeadByte(BYTE byte);
// The capital of a Windows-1252 lower-case letter; any other code as it is.
int UpperCaseCode(int code);
// The small letter of a Windows-1252 capital; any other code as it is.
int LowerCaseCode(int code);
// A letter or digit of Windows-1252: one that has another case, or an
// ASCII letter or digit.
bool IsTextAlphanumeric(int code);
// A character of a word as live spelling reads words: a letter, a digit or
// the apostrophe.
bool IsSpellWordCode(int code);
// The words of a text as live spelling checks them, in order: each word
// (start, length) of word characters; a word does not begin with a digit,
// so "12ab" gives "ab".
void ForEachSpellWord(const char* text, int length, void (*word)(void* context, int start, int length),
                      void* context);
// Space, tab, line feed or carriage return.
bool IsTextWhiteSpace(int code);
// The number of bytes of the character that starts at text (0 at the end).
int TextCharBytes(const char* text);
// The character code that starts at text.
int TextCharCode(const char* text);
// Copies a missing native font in from the data folder's font set
// ("Fonts" in the manager's data folder) into its font folder: only for a plain file
// name (no folder part, no "..") ending in ".FNT" whose data file exists,
// never over a file already there. True when a file was copied.
bool CopyMissingFontFromData(CFontManager& manager, const char* name);
