/*
 * Runs the text operations on graphics whose text is held by a paragraph object, `ParaText`,
 * instead of the graphic's own string. A build finds the font, makes letter records from the
 * string, formats them into lines, computes the bounds and copies the letters into the graphic's
 * vector list; a frame, when present, is applied last. The string and the letter records are
 * separate, so an edit of the string has to be followed by a sync or rebuild before the letters
 * show it. Some settings, such as small caps and line spacing, are kept on both the graphic and
 * the paragraph and are written together here. Install connects the shared engine and its layout
 * hooks to the paragraph code.
 */
#include "text/TextEngine2.h"

#include <algorithm>
#include <cstring>

#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextDef.h"
#include "text/TextEngineInternals.h"
#include "text/fonts/FontBase.h"

namespace {

// A paragraph set from a text definition keeps this many characters.
constexpr std::size_t kMaxDefinitionChars = 199;
// Space letters: this share of the font's average width on each side.
constexpr float kSpaceShare = 0.66f;
// Tab stops lie every eight space widths.
constexpr int kTabStopSpaces = 8;
// `flags` bit 0x40 of RecreateText: no change notification.
constexpr int kRecreateQuiet = 0x40;

// Lays a paragraph out anew and copies it into the graphic's vectors,
// inside its frame when it has one.
void LayoutHook(CGraphic& graphic) {
  if (!graphic.ParaText) return;
  CParaText& text = *graphic.ParaText;
  // A failed formatting leaves the vectors and the frame placement as they were, since the copy
  // below needs formatted letters.
  if (!text.FormatParaText(graphic)) return;
  if (CParaText::DrawsSeparateLetters(&graphic)) text.CalcGraphicBounds(graphic);
  text.CopyFormattedLetterVecsInto(graphic, true, true);
  if (graphic.ParaTextFrame) text.PlaceInFrame(graphic, *graphic.ParaTextFrame);
}

void RegenFromLettersHook(CGraphic& graphic, bool recordUndo) {
  if (graphic.ParaText) graphic.ParaText->ReloadLetterVecs(graphic, recordUndo);
}

// Null for a null graphic as well as for one without a paragraph, so callers need a single test
// for both.
CParaText* TextOf(CGraphic* graphic) { return graphic ? graphic->ParaText : nullptr; }

}  // namespace

CTextEngine2& CTextEngine2::Instance() {
  static CTextEngine2 engine;
  return engine;
}

void CTextEngine2::Install() {
  CBaseGraphic::SetParaTextEngine(&Instance());
  PARATEXTHOOKS& hooks = GetParaTextHooks();
  hooks.Layout = &LayoutHook;
  hooks.RegenFromLetters = &RegenFromLettersHook;
  hooks.FitTextToFrame = [](CGraphic& frame, bool reformat, bool update) {
    Instance().FitTextToFrame(&frame, reformat, update);
  };
}

void CTextEngine2::RegenAfterLoad(CGraphic& graphic) {
  CParaText* text = graphic.ParaText;
  if (!text) return;
  // The frame link is checked through the identifiers first.
  GetFrame(&graphic, true);
  // A paragraph that passes the check keeps its loaded letters and vectors; the rest is the repair
  // path.
  if (text->CheckConsistency(graphic)) return;
  // The letters are set up again from their fonts, keeping their own
  // settings; outlines the user edited stay as they are.
  CFontBase* font = FindFont(&graphic);
  // Setup receives the code before each letter, 0 for the first. It is updated for user-edited
  // letters too, so that the letter after one still gets its true neighbour.
  int previous = 0;
  for (CNewLetter& letter : text->Letters) {
    const int code = letter.GetCode();
    // The flag is masked out of the argument alone, so this setup loads outlines while the
    // paragraph keeps its own flag.
    if (!letter.HasFlags(NL_VECEDIT)) letter.Setup(font, code, previous, text->Flags & ~PT_DONT_LOAD_VECS);
    previous = code;
  }
  text->RegenParaText(graphic, true, false, false, true);
  if (graphic.ParaTextFrame) text->PlaceInFrame(graphic, *graphic.ParaTextFrame);
}

// The name is input and output: a missing font turns it into the fallback's name, or empties it
// when the fallback is missing too. The buffer must therefore be writable and `size` its full
// capacity.
CFontBase* CTextEngine2::FindFontNamed(char* name, std::size_t size) {
  if (!name || !name[0]) return nullptr;
  return OpenFontWithFallback(name, size, 1, false);
}

// Works on the graphic's own name buffer, so looking up a missing font changes the font the
// graphic names from then on. The average width is refreshed only when a font was found.
CFontBase* CTextEngine2::FindFont(CGraphic* graphic) {
  if (!graphic || !graphic->FontFileName[0]) return nullptr;
  CFontBase* font = FindFontNamed(graphic->FontFileName, sizeof graphic->FontFileName);
  if (font) graphic->FontAvgCharWidth = font->GetAvgCapWidth();
  return font;
}

// Only a newly made paragraph resets the character spacing and the anchor; an existing one is
// returned untouched. A spacing that must survive has to be set after the first call.
CParaText& CTextEngine2::GetOrCreateParaText(CGraphic& graphic) {
  if (!graphic.ParaText) {
    graphic.ParaText = new CParaText(Globals.SimpleWrapMode ? PT_SIMPLE_WRAP : 0);
    graphic.CharSpacing = 0;
    graphic.SetAnchor(2);
  }
  return *graphic.ParaText;
}

// Unlike GetOrCreateParaText this empties an existing paragraph, so it suits callers about to fill
// in new text and loses the content for others.
CParaText& CTextEngine2::EnsureParaText(CGraphic& graphic) {
  if (!graphic.ParaText) return GetOrCreateParaText(graphic);
  graphic.ParaText->Clear();
  graphic.ParaText->Text.clear();
  return *graphic.ParaText;
}

void CTextEngine2::RegenParaText(CGraphic& graphic, bool full) {
  if (graphic.ParaText)
    graphic.ParaText->RegenParaText(graphic, full, true, CParaText::DrawsSeparateLetters(&graphic),
                                    false);
}

int CTextEngine2::CreateText(CGraphic* graphic, TEXTDEF& definition, CGraphicHost* owner,
                             int fontFlag) {
  if (!graphic) return 0;
  CBusyScope busy;
  graphic->Create(nullptr, owner, false);
  // The qualified call runs the base version even if a derived class overrides it.
  CTextEngine::SetTextRecord(graphic, definition);
  CFontBase* font =
      OpenFontWithFallback(definition.FontName, sizeof definition.FontName, fontFlag, false);
  // Copied before the null test, so the graphic carries the name actually settled on: the
  // requested one, the fallback, or an empty one on failure.
  textengine::CopyText(graphic->FontFileName, sizeof graphic->FontFileName, definition.FontName);
  if (!font) return 0;
  graphic->FontAvgCharWidth = font->GetAvgCapWidth();
  graphic->Org = definition.Origin;
  graphic->Size.cy = 10;
  CParaText& text = GetOrCreateParaText(*graphic);
  std::string source(definition.Text);
  textengine::StripLeadingSpace(source.data());
  // The stripping works in place on the bytes and cannot change the string's size, so the length
  // is measured again up to the terminator. A text of 250 characters after stripping keeps its
  // first 199.
  source.resize(std::min(std::strlen(source.c_str()), kMaxDefinitionChars));
  graphic->Align = static_cast<SHORT>(definition.Align);
  text.BuildLetters(*graphic, source, font, text.Flags);
  text.FormatParaText(*graphic);
  text.CalcGraphicBounds(*graphic);
  text.CopyFormattedLetterVecsInto(*graphic, true, true);
  // Letters are laid out at a design height of 10 and the wanted height becomes a scale: a height
  // of 25 gives 2.5. The width and right edge below stay in design units.
  graphic->scale = definition.Height / graphic->Size.cy;
  graphic->Size.cx = graphic->Actual.right - graphic->Actual.left;
  graphic->TextRight = graphic->Actual.right;
  graphic->MarkLetterStarts();
  return 1;
}

// Answers 0 on success as well as for a missing font, so the result says nothing about the
// outcome. A missing font leaves the graphic without vectors, its paragraph untouched.
int CTextEngine2::RecreateText(CGraphic* graphic, int flags, int keepLetters) {
  if (!graphic) return 0;
  TraceMsg(">> CTextEngine2::RecreateText");
  CBusyScope busy;
  CFontBase* font = FindFont(graphic);
  if (!font) {
    graphic->ClearVectorsAndCaches();
    return 0;
  }
  graphic->Size.cy = 10;
  graphic->ClearVectorsAndCaches();
  CParaText& text = GetOrCreateParaText(*graphic);
  if (!text.Text.empty()) {
    // With `keepLetters` the existing records, with their own fonts and colours, are only laid out
    // again; otherwise they are built afresh from the string.
    if (!keepLetters) text.BuildLetters(*graphic, text.Text, font, text.Flags);
    text.FormatParaText(*graphic);
    text.CalcGraphicBounds(*graphic);
    text.CopyFormattedLetterVecsInto(*graphic, true, true);
    graphic->Size.cx = graphic->Actual.right - graphic->Actual.left;
    graphic->TextRight = graphic->Actual.right;
  } else {
    // An empty text has no width but keeps the design height of 10 in its bounds.
    graphic->Actual.InitLBRT(0, 0, 0, graphic->Size.cy);
    graphic->Size.cx = 0;
  }
  // As a text line's rebuild: the change told and the effects rebuilt.
  if (!(flags & kRecreateQuiet)) {
    graphic->OnVectorPathChanged(1);
    RebuildEffects(graphic, flags);
  }
  if (graphic->ParaTextFrame) text.PlaceInFrame(*graphic, *graphic->ParaTextFrame);
  graphic->Flags &= static_cast<WORD>(~TE_RECREATE);
  graphic->FlagRegen(0, 0, 0, 0);
  TraceMsg("<< CTextEngine2::RecreateText");
  return 0;
}

// DeleteRange takes inclusive ends, so the same index twice means one character. The answer is 1
// whatever the index.
int CTextEngine2::DeleteChar(CGraphic* graphic, int index, CFontBase* font) {
  DeleteRange(graphic, font, index, index, 0);
  return 1;
}

int CTextEngine2::GetCharAt(CGraphic* graphic, int index) {
  const CParaText* text = TextOf(graphic);
  if (!text || index < 0 || index >= static_cast<int>(text->Text.size())) return 0;
  // The cast keeps codes above 127 positive: byte 0xE9 gives 233, not a negative number. One byte
  // is one character here.
  return static_cast<unsigned char>(text->Text[static_cast<std::size_t>(index)]);
}

void CTextEngine2::GetText(CGraphic* graphic, char* buffer) {
  if (!buffer) return;
  const CParaText* text = TextOf(graphic);
  // The buffer needs room for 300 bytes, terminator included; a graphic without a paragraph gives
  // an empty string.
  textengine::CopyText(buffer, kMaxTextChars + 1, text ? text->Text.c_str() : "");
}

void CTextEngine2::GetSelectedText(CGraphic* graphic, char* buffer) {
  if (!buffer) return;
  const CParaText* text = TextOf(graphic);
  textengine::CopyText(buffer, kMaxTextChars + 1, text ? text->GetSelectedText().c_str() : "");
}

// The length is the right edge of the last letter in the list that is not a space, so trailing
// spaces do not count. An edge at 40 with `scale` 2.5 and `xScale` 1 gives 100. For a paragraph
// the buffer is not written.
double CTextEngine2::GetTextLength(CGraphic* graphic, char* buffer) {
  const CParaText* text = TextOf(graphic);
  if (!text) return CTextEngine::GetTextLength(graphic, buffer);
  for (auto it = text->Letters.rbegin(); it != text->Letters.rend(); ++it)
    if (!it->IsSpace())
      return static_cast<double>(it->GetRightEdge()) * graphic->scale * graphic->xScale;
  return 0;
}

// A null text counts as empty, and a graphic without a paragraph gets one. Without `regenerate`
// the vector list is not rebuilt here.
void CTextEngine2::SetText(CGraphic* graphic, const char* text, int regenerate) {
  if (!graphic) return;
  GetOrCreateParaText(*graphic).SetText(text ? text : "");
  if (!regenerate) return;
  graphic->Update(0, 0);
  Regenerate(graphic);
  graphic->RegenAndUpdate(0);
}

void CTextEngine2::SetLineSpacingValue(CGraphic* graphic, float value) {
  if (!graphic) return;
  graphic->LineSpacing = value;
  if (graphic->ParaText) graphic->ParaText->LineSpacing = value;
}

void CTextEngine2::MakeLowerCase(CGraphic* graphic) {
  CParaText* text = TextOf(graphic);
  if (!text) return;
  // The argument is true when nothing is selected: a selection from 3 to 3 passes true, one from 3
  // to 7 passes false.
  text->MakeLower(text->SelEnd <= text->SelFirst);
  graphic->Flags2 &= ~PF2_SMALLCAPS;
  text->Flags &= ~PT_SMALL_CAPS;
  text->SyncLetters(*graphic);
}

void CTextEngine2::MakeUpperCase(CGraphic* graphic) {
  CParaText* text = TextOf(graphic);
  if (!text) return;
  text->MakeUpper(text->SelEnd <= text->SelFirst);
  graphic->Flags2 &= ~PF2_SMALLCAPS;
  text->Flags &= ~PT_SMALL_CAPS;
  text->SyncLetters(*graphic);
}

void CTextEngine2::ToggleSmallCaps(CGraphic* graphic) {
  if (!graphic) return;
  graphic->Update(0, 0);
  // The graphic's flag decides the new state and the paragraph is set to match, so the two agree
  // afterwards even if they differed before.
  const bool on = !(graphic->Flags2 & PF2_SMALLCAPS);
  graphic->Flags2 = on ? graphic->Flags2 | PF2_SMALLCAPS : graphic->Flags2 & ~PF2_SMALLCAPS;
  if (graphic->ParaText) graphic->ParaText->SetFlags(PT_SMALL_CAPS, on);
}

void CTextEngine2::RemoveCharAt(CGraphic* graphic, int position) {
  CParaText* text = TextOf(graphic);
  if (!text || position < 0 || position >= static_cast<int>(text->Text.size())) return;
  text->DeleteRange(position, position);
}

// The character is cut to one byte. Only a missing paragraph is refused here; the single-line
// limit of 299 characters is not applied.
bool CTextEngine2::InsertCharAt(CGraphic* graphic, int position, int character) {
  CParaText* text = TextOf(graphic);
  if (!text) return false;
  text->InsertTextChar(position, static_cast<char>(character));
  return true;
}

int CTextEngine2::GetTextLen(CGraphic* graphic) {
  const CParaText* text = TextOf(graphic);
  return text ? static_cast<int>(text->Text.size()) : 0;
}

int CTextEngine2::GetLetterCount(CGraphic* graphic) {
  const CParaText* text = TextOf(graphic);
  return text ? text->GetLetterCount() : 0;
}

void CTextEngine2::SpellCheck(CGraphic* graphic) {
  if (CParaText* text = TextOf(graphic)) text->LiveSpellCheck(*graphic, -1);
}

void CTextEngine2::DrawMisspelledMarks(CGraphic* graphic) {
  if (CParaText* text = TextOf(graphic)) text->DrawSpellingMarks(*graphic);
}

CNewLetter* CTextEngine2::InsertCharBefore(CGraphic* graphic, CFontBase* font, int index,
                                           int character, const CNewLetter* use) {
  CParaText* text = TextOf(graphic);
  if (!text) return nullptr;
  // The new letter takes its look from the one before it, or from the one at `index` when that is
  // blank or the index is 0. In "ab cd", inserting at 2 follows the b, inserting at 3 follows the
  // c. With no such letter, the insertion goes without settings.
  const CNewLetter* reference = text->GetLetter(index - 1 >= 0 ? index - 1 : index);
  if (reference && reference->IsBlank()) reference = text->GetLetter(index);
  if (!reference) return text->InsertCharBefore(*graphic, font, index, character, true, use, nullptr);
  CFontBase* letterFont = font;
  if (reference->FontFileName[0]) {
    // GetFont is called on a copy, which leaves the reference letter unchanged; if its font cannot
    // be had, the caller's font stays in use.
    CNewLetter probe = *reference;
    if (CFontBase* own = probe.GetFont()) letterFont = own;
  }
  // Copied before the insertion, which may move the letter records in memory; `reference` must not
  // be used after it.
  const CColor6 fill = reference->FillColor;
  const STROKE stroke = reference->Stroke;
  const CNewLetter settings = *reference;
  CNewLetter* added =
      text->InsertCharBefore(*graphic, letterFont, index, character, true, use, &settings);
  if (added) {
    added->FillColor = fill;
    added->Stroke = stroke;
  }
  graphic->OnVectorPathChanged(0);
  return added;
}

void CTextEngine2::MakeSpaceLetterRecord(CNewLetter& letter, float fraction, CFontBase* font) {
  // Half the space's width: an average of 7 and a fraction of 1 give 4.62, so the space is 9.24
  // wide. Without a font the average is taken as 7.
  const float half = (font ? font->GetAvgCapWidth() : 7.0f) * kSpaceShare * fraction;
  letter.SizeW = 2 * half;
  letter.SizeH = 10;
  letter.Actual.InitLBRT(0, 0, 2 * half, 10);
}

void CTextEngine2::MakeTabLetterRecord(CNewLetter& letter, float fraction, CFontBase* font,
                                       float penX) {
  const float average = font ? font->GetAvgCapWidth() : 7.0f;
  // Eight space widths, and at least one unit so that a tiny font still
  // reaches its next stop.
  const int interval = std::max(
      1, static_cast<int>(average * kSpaceShare * fraction * 2 *
                          static_cast<float>(letter.ScaleX) * kTabStopSpaces));
  const float t = static_cast<float>(interval);
  // Reaches from the pen to the next stop. With an average of 7 and factors of 1 the interval is
  // 73.92, cut to 73; a pen at 100 gets 2 x 73 - 100 = 46. A pen exactly on a stop moves a whole
  // interval on, so the tab does not collapse to nothing.
  const float width = t * (static_cast<float>(static_cast<int>(penX / t)) + 1) - penX;
  letter.OrgX = letter.OrgY = 0;
  letter.SizeW = width;
  letter.SizeH = 10;
  letter.Actual.InitLBRT(0, 0, width, 10);
}

int CTextEngine2::DeleteRange(CGraphic* graphic, CFontBase* font, int first, int last,
                              int regenerate) {
  (void)font;
  CParaText* text = TextOf(graphic);
  if (!text) return 1;
  text->DeleteRange(first, last);
  // The paragraph is regenerated in either case; `regenerate` only chooses whether fully.
  text->RegenParaText(*graphic, regenerate != 0, true, CParaText::DrawsSeparateLetters(graphic),
                      false);
  graphic->OnVectorPathChanged(0);
  return 1;
}
