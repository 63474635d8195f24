// The text engine: the instance, fonts, building and rebuilding a text,
// the text record and the setters. Spacing lives in TextEngine_spacing.cpp,
// the letter edits and measurements in TextEngine_letters.cpp.
#include "text/TextEngine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/ProgressSink.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/devicedata/PointList.h"
#include "graphics/dyneffects/RegenEffects.h"
#include "graphics/host/InfoBarLink.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "text/TextDef.h"
#include "text/TextEngineInternals.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

// Going through Instance() constructs the engine here if nothing asked for it sooner. Static
// initialisers of other source files may run before this one and still find the pointer null;
// Instance() itself works at any time.
CTextEngine* g_TextEngine = &CTextEngine::Instance();

CTextEngine& CTextEngine::Instance() {
  static CTextEngine engine;
  return engine;
}

// With false for each byte, TextCharBytes answers 0 or 1 and a text is walked byte by byte.
bool IsTextLeadByte(BYTE) { return false; }

int TextCharBytes(const char* text) {
  if (!text || !text[0]) return 0;
  return IsTextLeadByte(static_cast<BYTE>(text[0])) && text[1] ? 2 : 1;
}

// The cast to BYTE keeps codes above 127 positive: the byte 0xE9 gives 233 even where char is
// signed. Null or empty text gives 0.
int TextCharCode(const char* text) {
  const int bytes = TextCharBytes(text);
  if (bytes == 2) return static_cast<BYTE>(text[0]) * 256 + static_cast<BYTE>(text[1]);
  return bytes ? static_cast<BYTE>(text[0]) : 0;
}

namespace textengine {

// Copies at most size - 1 bytes and always terminates: "HELVM" into 4 bytes becomes "HEL". A null
// source gives an empty string. size must be at least 1, since size - 1 is unsigned. memmove
// allows source and target to lie in the same buffer.
void CopyText(char* target, std::size_t size, const char* source) {
  std::size_t n = source ? std::strlen(source) : 0;
  n = std::min(n, size - 1);
  if (n) std::memmove(target, source, n);
  target[n] = 0;
}

void StripLeadingSpace(char* text) {
  std::size_t n = 0;
  while (text[n] && std::isspace(static_cast<unsigned char>(text[n]))) ++n;
  // The + 1 moves the terminator along: for "  Ab" n is 2 and three bytes move.
  if (n) std::memmove(text, text + n, std::strlen(text + n) + 1);
}

// Grows into so that it takes in rect shifted by by; it never shrinks. A letter box from 0 to 8
// placed at x 12 pushes the right edge out to at least 20.
void AddBounds(FRECT& into, const FRECT& rect, const FPOINT& by) {
  into.left = std::min(into.left, rect.left + by.x);
  into.bottom = std::min(into.bottom, rect.bottom + by.y);
  into.right = std::max(into.right, rect.right + by.x);
  into.top = std::max(into.top, rect.top + by.y);
}

// Starts left and bottom at the extent and right and top at 0, so the first AddBounds pulls the
// lower edges in. CreateText takes left > right as the sign that no letter was added.
void EmptyTextBounds(FRECT& rect) {
  rect.left = rect.bottom = kEmptyBoundsExtent;
  rect.right = rect.top = 0;
}

// Makes the list on first use and stores it in the graphic, so callers can clear or append without
// testing for null. VectorsOf does the same for the outline.
CPointList& LetterPositions(CGraphic& graphic) {
  if (!graphic.PointList) graphic.PointList = new CPointList;
  return *graphic.PointList;
}

VECLIST& VectorsOf(CGraphic& graphic) {
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  return *graphic.Vecs;
}

// Brings the scratch letter of BuildAllChars back to a blank state, so that neither outline, box
// nor scale leaks from one character into the next. Type and flags are replaced, not merged.
void ResetLetter(CGraphic& letter, DWORD type, WORD flags, DWORD flags2) {
  if (letter.Vecs) letter.Vecs->RemoveAll();
  letter.Name[0] = letter.Name[1] = letter.Name[2] = 0;
  letter.Org = FPOINT(0, 0);
  letter.Size = {0, 0};
  letter.Actual = FRECT();
  letter.scale = letter.xScale = 1;
  letter.Rotation = letter.Italic = letter.Shear = 0;
  letter.Type = type;
  letter.Flags = flags;
  letter.Flags2 = flags2;
  letter.Align = 0;
}

}  // namespace textengine

using namespace textengine;

namespace {

bool SameTextIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) !=
        std::toupper(static_cast<unsigned char>(*b)))
      return false;
  // The loop ends at the shorter string, so this is true only when both ended together: "HELV"
  // against "HELVM" compares 0 with 'M' and fails.
  return *a == *b;
}

}  // namespace

// ---- Fonts.

CFontManager& CTextEngine::GetFontManager() const {
  // A manager set on this engine comes before the shared one.
  return fonts_ ? *fonts_ : CFontManager::Instance();
}

// Copies a font file from the data folder into the font folder and answers true only when this
// call made the copy. An existing target is left alone and answers false. OpenFontWithFallback
// asks the manager for the font again after a true.
bool CopyMissingFontFromData(CFontManager& manager, const char* name) {
  if (!name || !name[0]) return false;
  const std::string file = name;
  // A name that carries a folder or climbs out of one is not a font of
  // the data folder's set.
  if (file.find_first_of("/\\:") != std::string::npos || file.find("..") != std::string::npos)
    return false;
  // Five characters are the shortest name with a stem, such as "A.FNT"; the test also keeps size()
  // - 4 below from wrapping round.
  if (file.size() < 5) return false;
  std::string extension = file.substr(file.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (extension != ".FNT") return false;
  namespace fs = std::filesystem;
  // The overloads taking an error code report file system failures through it instead of throwing,
  // so a missing folder ends in false.
  std::error_code ec;
  const fs::path source = NativePath(manager.GetDataPath(("Fonts/" + file).c_str()));
  if (!fs::is_regular_file(source, ec)) return false;
  const fs::path folder = NativePath(manager.GetFontFolder());
  fs::create_directories(folder, ec);
  const fs::path target = folder / file;
  // symlink_status looks at the entry itself, so even a link whose target is gone counts as
  // present and is not written through.
  if (fs::exists(fs::symlink_status(target, ec))) return false;
  const bool copied = fs::copy_file(source, target, fs::copy_options::none, ec) && !ec;
  TraceMsg("[@Fonts] missing font '%s' %s from the data folder", file.c_str(),
           copied ? "copied" : "not copied");
  return copied;
}

// Opens the named font, or the default one when it cannot be had. name is both input and output:
// afterwards it holds the file name of the font actually opened, or is empty when the default
// failed too and null is returned.
CFontBase* CTextEngine::OpenFontWithFallback(char* name, std::size_t size, int flag,
                                             bool copyFromData) {
  for (;;) {
    const char* file = GetFileNameFromPath(name);
    CFontBase* font = GetFontManager().GetFont(file, flag != 0);
    // The copy is tried before any fallback, so a font that only the data folder has is neither
    // reported nor replaced.
    if (!font && copyFromData && CopyMissingFontFromData(GetFontManager(), file))
      font = GetFontManager().GetFont(file, flag != 0);
    if (font) {
      // file points past the start of name when a folder came first; the buffer is then cut down
      // to the bare file name.
      if (file != name) CopyText(name, size, std::string(file).c_str());
      return font;
    }
    // This ends the loop: the first failure puts the default name in the buffer, and a failure of
    // that name stops here instead of trying it again.
    if (SameTextIgnoringCase(file, kDefaultTextFont)) {
      name[0] = 0;
      return nullptr;
    }
    TraceMsg("[@Fonts] font '%s' not found, using %s", name, kDefaultTextFont);
    ReportMissingFont(name);
    CopyText(name, size, kDefaultTextFont);
  }
}

// Looks up the graphic's font without any fallback and refreshes FontAvgCharWidth on success. An
// empty font name gives null with no report; a name that is not found is reported and leaves the
// stored width alone.
CFontBase* CTextEngine::FindFont(CGraphic* graphic) {
  if (!graphic || !graphic->FontFileName[0]) return nullptr;
  CFontBase* font = GetFontManager().GetFont(graphic->FontFileName, true);
  if (font) {
    graphic->FontAvgCharWidth = font->GetAvgCapWidth();
    return font;
  }
  ReportMissingFont(graphic->FontFileName);
  return nullptr;
}

void CTextEngine::ReportMissingFont(const std::string& name) {
  // insert says whether the name is new to the set, so rebuilding many texts in one missing font
  // beeps and shows the message once.
  if (!reported_.insert(name).second) return;
  ++reportCount_;
  AppMessageBeep(0);
  ShowInfoLine(("Font not found: " + name).c_str());
}

// ---- Building.

int CTextEngine::BuildAllChars(CGraphic* graphic, CFontBase* font, const char* text,
                               bool newSpacing) {
  // One scratch letter serves the whole text; ResetLetter clears it before each character.
  CGraphic letter;
  int sum = 0;
  FPOINT pen(0, 0);
  int previous = 0;
  for (const char* p = text; *p;) {
    const int bytes = TextCharBytes(p);
    const int code = TextCharCode(p);
    p += bytes;
    // A character the font lacks is dropped without a position and without becoming previous, so
    // the next letter is spaced against the last one really built. Letter positions can thus be
    // fewer than the characters of text.
    if (!font->HasChar(code)) continue;
    ResetLetter(letter, EO_TEXTLINE, newSpacing ? PF_NEWSPACING : 0, 0);
    // BuildChar moves pen by the gap in front of the letter, and the letter's width is added after
    // it. From pen 20, a gap of 1 and a right edge of 6 put the letter at 21 and leave the pen at
    // 27. The bounds must be taken between the two moves, while pen is the letter's origin.
    sum += BuildChar(&letter, font, graphic, code, previous, pen);
    AddBounds(graphic->Actual, letter.Actual, pen);
    pen.x += letter.Actual.right * letter.scale;
    previous = code;
  }
  return sum;
}

// Appends one character to the text's outline and returns its font record, or 0 for a blank. The
// outline is first built at (0, 0), then headed by a marker, reduced or rotated as the flags ask,
// and last shifted to its place. pen leaves as the letter's origin.
int CTextEngine::BuildChar(CGraphic* letter, CFontBase* font, CGraphic* text, int character,
                           int previous, FPOINT& pen) {
  const bool textLine = (text->Type & EO_TEXTLINE) != 0;
  VECLIST& vectors = VectorsOf(*text);
  // Taken before anything is added: whatever follows this element later on belongs to the new
  // letter. Null means that the text had no elements yet.
  VEC* last = vectors.GetLast();
  const bool smallCaps = (text->Flags2 & PF2_SMALLCAPS) != 0;
  // Both codes are raised, so that the gap is looked up for the pair of capitals that is really
  // drawn.
  if (smallCaps) {
    character = UpperCaseCode(character);
    previous = UpperCaseCode(previous);
  }
  // Size depends on place, not on the case typed: in "ab cd" the A and C stay full size, while B
  // and D follow a letter and are reduced.
  const bool reduced = smallCaps && previous != ' ' && previous != 0;
  // The letter is named by its character; one byte, as the fonts read it.
  letter->Name[0] = static_cast<char>(character & 0xFF);
  letter->Name[1] = 0;

  int record = 0;
  // A space never loads an outline, and a character whose load gives 0 takes the same path,
  // becoming a blank of the width of a space.
  if (character != ' ') record = font->LoadCharGraphic(character, *letter, 1);
  if (record == 0) {
    MakeSpaceLetter(letter, pen.x, pen.y, text->WordSpacing / 200, font);
  } else {
    ProgramProgress().EnableBusy(false);
    font->BuildCharGraphic(text, character, record, *letter);
    ProgramProgress().EnableBusy(true);
    // The first element of every outline of a text line starts a polygon,
    // also when the font built the letter into its own list.
    VEC* firstAdded = last ? vectors.GetNext(last) : vectors.GetFirst();
    if (firstAdded && textLine) firstAdded->flags |= VT_NEWPOLY;
    text->Actual.left = 0;
    letter->scale = 1;
    float advance = font->GetAdvanceOfGraphic(*letter, previous);
    if (smallCaps) advance *= kSmallCapsFactor;
    // Only the measures shrink here; the elements themselves follow once the marker is in. The
    // marker takes its size from these reduced measures.
    if (reduced) {
      letter->Actual.left *= kSmallCapsFactor;
      letter->Actual.right *= kSmallCapsFactor;
      letter->Actual.top *= kSmallCapsFactor;
      letter->Actual.bottom *= kSmallCapsFactor;
      letter->Size.cx *= kSmallCapsFactor;
      letter->Size.cy *= kSmallCapsFactor;
    }
    // In vertical text the pen moves by a fixed 1 and ignores the pair's gap.
    pen.x += (text->Flags2 & PF2_VERTICALTEXT) ? 1.0f : advance;
    letter->Org = pen;
  }

  // The marker is placed between the earlier letters and the new outline, so each letter's
  // elements run from its own marker to the next one. A space gets a marker with nothing behind
  // it. Graphics that are not text lines get none.
  VEC* marker = nullptr;
  if (textLine) {
    VEC fresh(VT_NEWPART, 0, 0);
    fresh.aux = FPOINT(letter->Actual.bottom, letter->Actual.top);
    fresh.SetWidth(letter->Actual.right - letter->Actual.left);
    // Plain list insertion: the marker takes no part in the loops around it.
    marker = static_cast<VEC*>(last ? vectors.InsertAfter(last, &fresh)
                                    : vectors.InsertBefore(vectors.GetFirst(), &fresh));
  }
  if (reduced && marker) {
    // Starts behind the marker, whose height and width already hold the reduced values; including
    // it would shrink it twice.
    for (VEC* v = vectors.GetNext(marker); v; v = vectors.GetNext(v))
      ScaleElement(*v, kSmallCapsFactor);
  }
  if ((text->Flags2 & PF2_VERTICALTEXT) && marker) {
    RotateChar(text, marker, letter->Actual.top, letter->Actual);
    CenterLettersVertically(text);
  }
  // Marker and outline move together from (0, 0) to the letter's origin. Without a marker the
  // shift starts at the first element added, so earlier letters stay put.
  OffsetVectorsFrom(text, letter->Org.x, letter->Org.y,
                    marker ? marker : (last ? vectors.GetNext(last) : vectors.GetFirst()));
  // Spaces are recorded too, which keeps the positions in step with the markers.
  if (textLine) LetterPositions(*text).Points.push_back(letter->Org);
  return record;
}

// fraction is WordSpacing / 200, so a word spacing of 100 arrives as 0.5. The old spacing then
// gives 0.5 x 10 = 5 units whatever the font; the new one gives 0.5 x average x 0.66 x 2, which is
// 4.62 for the average of 7 used when there is no font.
void CTextEngine::MakeSpaceLetter(CGraphic* letter, float penX, float penY, float fraction,
                                  CFontBase* font) {
  const float average = font ? font->GetAvgCapWidth() : 7.0f;
  letter->Size.cx =
      (letter->Flags & PF_NEWSPACING) ? fraction * average * 0.66f * 2 : fraction * 10;
  letter->Size.cy = 10;
  letter->Actual.left = 0;
  letter->Actual.bottom = 0;
  letter->Actual.right = letter->Size.cx;
  letter->Actual.top = 10;
  letter->scale = 1;
  letter->Org = FPOINT(penX, penY);
}

// Builds a text line from a record and returns 1, or 0 for a null graphic or when not even the
// default font opens. definition.FontName is changed to the font really used. The letters are laid
// out from x 0 first; scale, alignment and spacing follow, as they work from the finished boxes.
int CTextEngine::CreateText(CGraphic* graphic, TEXTDEF& definition, CGraphicHost* owner,
                            int fontFlag) {
  if (!graphic) return 0;
  TraceMsg(">> CTextEngine::CreateText(%s)", definition.Text);
  CBusyScope busy;
  graphic->Create(nullptr, owner, false);
  SetTextRecord(graphic, definition);
  StripLeadingSpace(graphic->Name);
  // Remembered because the letters below are built with new spacing whatever the record says; the
  // graphic gets its own choice back further down.
  const WORD newSpacing = graphic->Flags & PF_NEWSPACING;

  CFontBase* font =
      OpenFontWithFallback(definition.FontName, sizeof definition.FontName, fontFlag, false);
  CopyText(graphic->FontFileName, sizeof graphic->FontFileName, definition.FontName);
  if (!font) {
    TraceMsg("<< CTextEngine::CreateText: no font");
    return 0;
  }
  graphic->FontAvgCharWidth = font->GetAvgCapWidth();

  EmptyTextBounds(graphic->Actual);
  graphic->Org = definition.Origin;
  LetterPositions(*graphic).Clear();
  BuildAllChars(graphic, font, graphic->Name, true);
  // Still inverted, so no letter was added: the box becomes zero wide and one line high, which
  // keeps the sizes below meaningful for an empty text.
  if (graphic->Actual.left > graphic->Actual.right) {
    graphic->Actual.left = graphic->Actual.right = graphic->Actual.bottom = 0;
    graphic->Actual.top = graphic->Size.cy;
  }

  // Letters live in units of a box 10 high, so a wanted height of 1 gives a scale of 0.1.
  graphic->scale = definition.Height / graphic->Size.cy;
  graphic->Size.cx = graphic->Actual.right - graphic->Actual.left;
  graphic->TextRight = graphic->Actual.right;
  graphic->Type |= EO_TEXTLINE;
  graphic->Actual.bottom -= graphic->Size.cy / 10;
  graphic->Flags = static_cast<WORD>((graphic->Flags & ~PF_NEWSPACING) | newSpacing);

  // The letters start at x 0, which is left alignment, so the field must say so before
  // SetTextAlignment changes it to the wanted one.
  graphic->Align = 0;
  SetTextAlignment(*graphic, definition.Align);
  CalcCharSpacingDelta(graphic);
  ApplyCharSpacing(graphic);
  graphic->MarkLetterStarts();
  if (Globals.LiveSpellCheck) SpellCheck(graphic);
  TraceMsg("<< CTextEngine::CreateText");
  return 1;
}

// Spacings, slants and colours replace the graphic's values, while type and flag bits are only
// added: a bit already set on the graphic stays, even if the record lacks it.
void CTextEngine::SetTextRecord(CGraphic* graphic, const TEXTDEF& definition) {
  CopyText(graphic->FontFileName, 128, definition.FontName);
  CopyText(graphic->Name, kMaxTextChars + 1, definition.Text);
  graphic->CharSpacing = definition.CharSpacing;
  graphic->WordSpacing = definition.WordSpacing;
  graphic->LineSpacing = definition.LineSpacing;
  graphic->Italic = definition.HSlant;
  graphic->Shear = definition.VSlant;
  graphic->xScale = definition.XScale;
  graphic->Rotation = definition.Rotation;
  graphic->FillColor = definition.FillColor;
  graphic->Stroke.Color = definition.StrokeColor;
  graphic->Type |= definition.TypeBits | EO_TEXTLINE;
  // GetTextHeight and SetTextHeight count on this box height of 10.
  graphic->Size.cy = 10;
  graphic->Flags |= definition.FlagBits;
  graphic->Flags2 |= definition.Flags2Bits;
  graphic->Flags3 |= definition.Flags3Bits;
}

// Rebuilds outline, letter positions and bounds from Name and the current settings, and returns
// the sum of the font records. 0 can mean a null graphic, no font, or a text of blanks only.
// Pointers to elements of the old outline are invalid afterwards.
int CTextEngine::RecreateText(CGraphic* graphic, int flags, int keepLetters) {
  if (!graphic) return 0;
  // A paragraph text is rebuilt by the paragraph engine once it is there.
  if (CTextEngine* para = CBaseGraphic::GetTextEngine(graphic); para != this && graphic->IsParaText(0))
    return para->RecreateText(graphic, flags, keepLetters);
  TraceMsg(">> CTextEngine::RecreateText(%s)", graphic->Name);
  // Read before the rebuild, which sets Align to 0 and needs the old value again for
  // SetTextAlignment.
  const int align = graphic->Align;
  const bool textLine = !(graphic->Type & EO_CHAR);
  const bool neon = IsNeonGraphic(graphic);
  const WORD newSpacing = graphic->Flags & PF_NEWSPACING;

  if (IsConnectedFont(graphic))
    AddConnectionMarks(graphic);
  else if (graphic->Flags3 & kPF3ConnectionMarks)
    RemoveConnectionMarks(graphic);

  StripLeadingSpace(graphic->Name);
  CBusyScope busy;
  // Unlike CreateText, this may fetch the font from the data folder first. On fallback the
  // graphic's own font name changes to the default, and it is emptied when that fails too.
  CFontBase* font =
      OpenFontWithFallback(graphic->FontFileName, sizeof graphic->FontFileName, 1, true);
  if (!font) {
    graphic->ClearVectors();
    LetterPositions(*graphic).Clear();
    FindFont(graphic);
    TraceMsg("<< CTextEngine::RecreateText: no font");
    return 0;
  }
  graphic->FontAvgCharWidth = font->GetAvgCapWidth();

  if (textLine) {
    graphic->Type |= EO_TEXTLINE;
  } else {
    graphic->Type |= EO_CHAR;
  }
  EmptyTextBounds(graphic->Actual);
  graphic->Size.cy = 10;
  // BuildAllChars appends, so old elements and positions must go first or the text would be there
  // twice.
  if (graphic->Vecs) graphic->Vecs->RemoveAll();
  LetterPositions(*graphic).Clear();

  int sum = 0;
  if (graphic->Name[0]) {
    sum = BuildAllChars(graphic, font, graphic->Name, newSpacing != 0);
  } else {
    graphic->Actual.left = graphic->Actual.right = graphic->Actual.bottom = 0;
    graphic->Actual.top = graphic->Size.cy;
  }

  RebuildLetterPositions(graphic);
  // A character graphic keeps no letter positions: its one letter is its
  // text.
  const bool hasLetters = textLine ? GetTextLen(graphic) > 0 : graphic->Name[0] != 0;
  // Name alone does not tell: a text line may hold only characters that its font lacks, and then
  // has no width.
  if (hasLetters) {
    graphic->Size.cx = graphic->Actual.right - graphic->Actual.left;
    graphic->TextRight = graphic->Actual.right;
  } else {
    graphic->Size.cx = 0;
  }
  graphic->Actual.bottom -= graphic->Size.cy / 10;
  graphic->Align = 0;
  SetTextAlignment(*graphic, align);

  // The bounds stay those of the letter boxes built above (not of the
  // ink), so that the letter positions, the alignment and the spacing all
  // measure from the same edges.
  if (textLine) {
    ApplyCharSpacing(graphic);
    // Letter spacing can move the right edge, so the value stored above is taken again.
    graphic->TextRight = graphic->Actual.right;
    graphic->Flags &= static_cast<WORD>(~TE_RECREATE);
  } else if (hasLetters) {
    // A character has no markers: its bounds are those of its outline.
    graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  }
  if (neon) graphic->RegenNeonTube(0, 0);
  // The effect list is played over the fresh letters: a warped or bent
  // text stays so when it is rebuilt.
  if (graphic->EffectList && graphic->EffectList->ApplyAll(graphic, (flags & 0x1) | 0x20) > 0)
    graphic->RecalcBoundsAndOrigin(0, 0, nullptr);

  CalcCharSpacingDelta(graphic);
  graphic->MarkLetterStarts();
  // The quiet flag leaves out the path notice and the dependent effects; the outline, the effect
  // list and the spelling check are done either way.
  if (!(flags & kRecreateQuiet)) {
    graphic->OnVectorPathChanged(1);
    RebuildEffects(graphic, flags);
  }
  graphic->FlagRegen(0, 0, 0, 0);
  if (Globals.LiveSpellCheck) SpellCheck(graphic);
  TraceMsg("<< CTextEngine::RecreateText: %d", sum);
  return sum;
}

void CTextEngine::RebuildEffects(CGraphic* graphic, int flags) {
  if (!graphic) return;
  if (graphic->EffectList) graphic->UpdateEffects(flags, 0);
  RegenEffects(graphic);
}

// The result is always 0; call RecreateText for the sum of the records.
int CTextEngine::Regenerate(CGraphic* graphic) {
  RecreateText(graphic, 1, 0);
  return 0;
}

// ---- Texts and settings.

void CTextEngine::SetText(CGraphic* graphic, const char* text, int regenerate) {
  if (!graphic) return;
  if (CTextEngine* para = CBaseGraphic::GetTextEngine(graphic); para != this && graphic->IsParaText(0))
    return para->SetText(graphic, text, regenerate);
  // Without regenerate only the string changes, and the outline goes on showing the old text until
  // something rebuilds it.
  CopyText(graphic->Name, kMaxTextChars + 1, text);
  if (regenerate) {
    // Update is called on both sides of the rebuild, once with the old shape and once with the
    // new.
    graphic->Update(0, 0);
    Regenerate(graphic);
    graphic->Update(0, 0);
  }
}

// buffer must have room for kMaxTextChars + 1 bytes; no length is passed.
void CTextEngine::GetText(CGraphic* graphic, char* buffer) {
  if (graphic && buffer) CopyText(buffer, kMaxTextChars + 1, graphic->Name);
}

void CTextEngine::GetSelectedText(CGraphic* graphic, char* buffer) { GetText(graphic, buffer); }

// Sets the font and returns its average capital width, or 0 when it cannot be found. With
// noRebuild the outline stays in the old font, and undo is ignored.
float CTextEngine::SetFontName(CGraphic* graphic, const char* name, int undo, int noRebuild) {
  if (!graphic) return 0;
  if (noRebuild) {
    CopyText(graphic->FontFileName, 128, name);
  } else {
    graphic->Update(0, 0);
    // Created before the name changes and committed after the rebuild, so the undo step spans
    // both.
    COVDeepAction* action =
        undo ? new COVDeepAction("Font", graphic, false, 0, __LINE__, "TextEngine.cpp") : nullptr;
    CopyText(graphic->FontFileName, 128, name);
    RecreateText(graphic, 1, 0);
    if (action) action->Commit();
    graphic->Update(0, 0);
  }
  // Looked up after the rebuild, which may have put the default font's name in place of the wanted
  // one.
  CFontBase* font = FindFont(graphic);
  graphic->FontAvgCharWidth = font ? font->GetAvgCapWidth() : 0;
  return graphic->FontAvgCharWidth;
}

// Stores the name and width only: no Update, no undo step and no new outline.
float CTextEngine::SetFontNameQuiet(CGraphic* graphic, const char* name) {
  if (!graphic) return 0;
  CopyText(graphic->FontFileName, 128, name);
  CFontBase* font = FindFont(graphic);
  graphic->FontAvgCharWidth = font ? font->GetAvgCapWidth() : 0;
  return graphic->FontAvgCharWidth;
}

float CTextEngine::GetTextHeight(CGraphic* graphic) { return graphic ? graphic->scale * 10 : 0; }

// Keeps line spacing in proportion to height: going from height 2 with spacing 1 to height 3 gives
// 3 x 0.5 = 1.5. From an old height of 0 there is no ratio, and the spacing becomes 0. The letters
// need no rebuild, as only scale changes.
void CTextEngine::SetTextHeight(CGraphic* graphic, float height) {
  if (!graphic) return;
  const float old = GetTextHeight(graphic);
  const float ratio = old != 0 ? graphic->LineSpacing / old : 0;
  graphic->scale = height / 10;
  graphic->LineSpacing = GetTextHeight(graphic) * ratio;
}

// Like the two setters below, this only stores the value; the letters move when the text is next
// spaced or rebuilt.
void CTextEngine::SetLineSpacingValue(CGraphic* graphic, float value) {
  if (graphic) graphic->LineSpacing = value;
}

void CTextEngine::SetCharSpacingValue(CGraphic* graphic, float value) {
  if (graphic) graphic->CharSpacing = value;
}

void CTextEngine::SetWordSpacingValue(CGraphic* graphic, float value) {
  if (graphic) graphic->WordSpacing = value;
}

namespace {
// 0 stands for no choice, and InitDefaults then takes the height from the global settings.
float g_chosenTextHeight = 0;
}  // namespace

float GetChosenTextHeight() { return g_chosenTextHeight; }
void SetChosenTextHeight(float height) { g_chosenTextHeight = height; }

// Prepares a graphic as an empty, left-aligned text line with the user's defaults. No outline is
// built here.
void CTextEngine::InitDefaults(CGraphic* graphic) {
  if (!graphic) return;
  CopyText(graphic->FontFileName, 128, Globals.CurFont);
  graphic->Type = EO_PART | EO_TEXTLINE;
  graphic->Name[0] = 0;
  graphic->Org = FPOINT(0, 0);
  // A provisional scale: SetTextHeight below sets the final one, and line spacing is worked out
  // again after it.
  graphic->scale = 0.1f;
  graphic->CharSpacing = 0;
  graphic->Flags = PF_NEWSPACING;
  float wordSpacing = 100;
  RegistryGetFloat(&wordSpacing, "DefWordSpacing", "100");
  // Writing the value straight back leaves an explicit entry in the settings, even when the
  // default was used.
  RegistryWriteFloat("DefWordSpacing", wordSpacing);
  graphic->WordSpacing = wordSpacing;
  graphic->LineSpacing = 0.5f;
  graphic->Rotation = graphic->Italic = graphic->Shear = 0;
  float xScale = 1;
  RegistryGetFloat(&xScale, "DefTextXScale", "1.0");
  RegistryWriteFloat("DefTextXScale", xScale);
  graphic->xScale = xScale;
  graphic->Align = 0;
  graphic->ObjType = 0;
  graphic->Size.cy = 10;
  SetTextHeight(graphic, g_chosenTextHeight != 0 ? g_chosenTextHeight : Globals.DefTextHeight);
  graphic->CharSpacing = Globals.DefLtrSpacingNew / 100;
  // Must follow SetTextHeight, because the setting is a percentage of the height: 120 at height 2
  // gives 2.4.
  graphic->LineSpacing = GetTextHeight(graphic) * Globals.DefLineSpacing / 100;
  const int flatBlends = RegistryGetInt("Globals.FlatBlendsAlways", 0);
  RegistryWriteInt("Globals.FlatBlendsAlways", flatBlends);
  // A flat blend fill of black, the blend kind that holds one colour.
  if (flatBlends && graphic->Editor) graphic->SetBlendFill(CColor6(nullptr, nullptr, 0), 1);
}
