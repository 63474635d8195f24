// The paragraph engine's settings and edits: the text record and defaults,
// the case of words, finding a letter under a point, fonts and heights of
// the whole text or the selection, the frame link, and the line-wise
// settings of the last layout.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/EditorLink.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextDef.h"
#include "text/TextEngine2.h"
#include "text/TextEngineInternals.h"
#include "text/fonts/FontBase.h"

namespace {

// The cut writes a terminator at this index, so the name buffer has to hold at least 200 bytes.
constexpr std::size_t kMaxRecordChars = 199;
// `type2` of a new paragraph text, and its raster-effects lock.
constexpr DWORD kParaTextType2 = 0x800000;
constexpr DWORD kRasterEffectsLocked = 0x10000000;
// A letter's box grows by this share of its layout height for a hit.
constexpr float kHitGrowth = 0.15f;

// The selection's bounds, the whole text without one.
void SelectionOf(const CParaText& text, int& first, int& end) {
  // The result is a half-open range clamped to the text. In a text of 5 characters, a selection 2
  // to 9 gives 2 to 5, and an empty one at 3 gives 0 to 5. A selection lying wholly past the end
  // gives 5 to 5, so a loop over it does nothing.
  const int n = static_cast<int>(text.Text.size());
  if (text.SelFirst >= 0 && text.SelEnd > text.SelFirst) {
    first = std::min<int>(text.SelFirst, n);
    end = std::min<int>(text.SelEnd, n);
  } else {
    first = 0;
    end = n;
  }
}

// The common height factor of the letters, kParaNotSet when they differ.
double CommonScaleY(const CParaText& text) { return text.GetSelScaleY(true); }

}  // namespace

void CTextEngine2::SetTextRecord(CGraphic* graphic, const TEXTDEF& definition) {
  if (!graphic) return;
  // The type word is saved across the plain engine's call and put back whole, so whatever bits
  // that call sets or clears are dropped.
  const DWORD type = graphic->Type;
  CTextEngine::SetTextRecord(graphic, definition);
  graphic->Type = type;
  if (std::strlen(graphic->Name) > kMaxRecordChars) graphic->Name[kMaxRecordChars] = 0;
}

// The width returned is the one the graphic already holds. It can still belong to the previous
// font, because only the name changes here.
float CTextEngine2::SetFontNameQuiet(CGraphic* graphic, const char* name) {
  if (!graphic) return 0;
  textengine::CopyText(graphic->FontFileName, sizeof graphic->FontFileName, name);
  return graphic->FontAvgCharWidth;
}

void CTextEngine2::InitDefaults(CGraphic* graphic) {
  if (!graphic) return;
  // The paragraph has to exist before the last lines of this method, which use the pointer without
  // a test.
  GetOrCreateParaText(*graphic);
  CTextEngine::InitDefaults(graphic);
  // Assigned after the plain defaults, and not or-ed in, so that no type bit set by them survives.
  graphic->Type = EO_PART;
  graphic->Type2 = kParaTextType2 | (Globals.LockRasterEffectsDefault ? kRasterEffectsLocked : 0);
  graphic->SetAnchor(2);
  graphic->ParaText->SetText("");
  graphic->ParaText->Clear();
}

void CTextEngine2::CapitalizeWords(CGraphic* graphic) {
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!text) return;
  graphic->Flags2 &= ~PF2_SMALLCAPS;
  text->Flags &= ~PT_SMALL_CAPS;
  MakeLowerCase(graphic);
  int first = 0;
  int end = 0;
  SelectionOf(*text, first, end);
  // Copied only after the lower-case pass; an earlier copy would bring the old capitals back when
  // it is stored below.
  std::string s = text->Text;
  // The first character of the range counts as a word start even inside a word: with 2 to 5 of
  // "hello" selected the result is "heLlo". Looking back at i - 1 stays in bounds, since i ==
  // first is tested before it.
  for (int i = first; i < end; ++i) {
    const int code = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
    const bool starts = i == first || IsTextWhiteSpace(static_cast<unsigned char>(s[static_cast<std::size_t>(i - 1)]));
    if (starts && IsTextAlphanumeric(code)) s[static_cast<std::size_t>(i)] = static_cast<char>(UpperCaseCode(code));
  }
  // Stored without a regeneration (the 0); SyncLetters then works from the new text, so it has to
  // come second.
  SetText(graphic, s.c_str(), 0);
  text->SyncLetters(*graphic);
}

void CTextEngine2::CapitalizeFirst(CGraphic* graphic) {
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!text) return;
  graphic->Flags2 &= ~PF2_SMALLCAPS;
  text->Flags &= ~PT_SMALL_CAPS;
  MakeLowerCase(graphic);
  std::string s = text->Text;
  // A negative SelFirst counts as 0. Only the character at this very position is tried: a text
  // starting with a bracket or a space gets no capital, though it has been put in lower case.
  const std::size_t at = static_cast<std::size_t>(std::max<LONG>(text->SelFirst, 0));
  if (at < s.size() && IsTextAlphanumeric(static_cast<unsigned char>(s[at])))
    s[at] = static_cast<char>(UpperCaseCode(static_cast<unsigned char>(s[at])));
  SetText(graphic, s.c_str(), 0);
  text->SyncLetters(*graphic);
}

int CTextEngine2::HitTestLetter(CGraphic* graphic, const FPOINT& point, int all, int* index) {
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!text) return 0;
  // Letters are tried in index order, so where grown boxes overlap the lower index wins.
  for (int i = 0; i < text->GetLetterCount(); ++i) {
    const CNewLetter& l = text->Letters[static_cast<std::size_t>(i)];
    if (!all && !l.HasFlags(NL_MISSPELLED)) continue;
    // The corners run top left, top right, bottom right, bottom left. Each is converted on its
    // own, so the outline follows a rotated text instead of being an upright rectangle.
    FPOINT corners[4] = {
        graphic->LocalToLayoutPoint(l.PlacementX + l.Actual.left, l.PlacementY + l.Actual.top),
        graphic->LocalToLayoutPoint(l.PlacementX + l.Actual.right, l.PlacementY + l.Actual.top),
        graphic->LocalToLayoutPoint(l.PlacementX + l.Actual.right, l.PlacementY + l.Actual.bottom),
        graphic->LocalToLayoutPoint(l.PlacementX + l.Actual.left, l.PlacementY + l.Actual.bottom)};
    const float e = kHitGrowth * std::fabs(corners[0].y - corners[3].y);
    // The rows match the corner order. For an upright letter 6 wide and 10 high, e is 1.5 and the
    // tested box is 9 by 13.
    const float grow[4][2] = {{-e, e}, {e, e}, {e, -e}, {-e, -e}};
    CNodeArray box;
    for (int k = 0; k < 4; ++k)
      box.AddNode(NODE(corners[k].x + grow[k][0], corners[k].y + grow[k][1],
                       k == 0 ? VT_START : (k == 3 ? VT_LINE | VT_END : VT_LINE)));
    if (box.ContainsPoint(point.x, point.y)) {
      // Written on a hit alone; after a miss the caller's index is unchanged.
      if (index) *index = i;
      return 1;
    }
  }
  return 0;
}

float CTextEngine2::SetFontName(CGraphic* graphic, const char* name, int unused, int storeName,
                                int selectionOnly) {
  (void)unused;
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!graphic || !name) return 0;
  if (!text) return CTextEngine::SetFontName(graphic, name, 0, 0);
  if (storeName) textengine::CopyText(graphic->FontFileName, sizeof graphic->FontFileName, name);
  // In this branch the graphic's own font name changes only through storeName, while the letters
  // take theirs from the selection call. RecreateText is told to keep the letters, as a rebuild
  // from the text would lose fonts set letter by letter.
  if (selectionOnly || text->SelEnd > text->SelFirst) {
    graphic->Update(0, 0);
    text->SetSelectionFontName(name);
    RecreateText(graphic, 1, 1);
    graphic->Update(0, 0);
    return graphic->FontAvgCharWidth;
  }
  graphic->Update(0, 0);
  // Taken before the font changes the width. If the text ran from 10 to 50, a right-aligned one is
  // put back to the right edge 50 and a centred one to the centre 30, whatever its new width.
  const FRECT before = graphic->GetRotatedBounds();
  // Stored here whatever storeName says, because FindFont below receives the graphic and not the
  // name.
  textengine::CopyText(graphic->FontFileName, sizeof graphic->FontFileName, name);
  CFontBase* font = FindFont(graphic);
  text->SetLettersFont(font);
  RecreateText(graphic, 1, 1);
  if (graphic->Type & EO_RIGHT)
    graphic->SetRight(before.right, false);
  else if (graphic->Type & EO_CENTERED)
    graphic->SetCenterX((before.left + before.right) / 2);
  graphic->GetCenter(true);
  graphic->Update(0, 0);
  return graphic->FontAvgCharWidth;
}

void CTextEngine2::SetTextHeight(CGraphic* graphic, float height, int withGraphic,
                                 int selectionOnly) {
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!text) {
    if (graphic) CTextEngine::SetTextHeight(graphic, height);
    return;
  }
  const bool selected = text->SelEnd > text->SelFirst;
  // With scale 2.5 the text's height is 25, so asking for 50 means a height factor of 2. When
  // selectionOnly comes without a selection, the negated flag passed below extends the change to
  // every letter.
  if (selectionOnly || selected) {
    // A letter's height on the layout is the text's (scale x 10) times its
    // height factor.
    text->SetTextHeight(height, graphic->scale * 10, !selected, withGraphic ? graphic : nullptr);
    return;
  }
  // Differing heights stop the change only if some letter is not blank; a paragraph of nothing but
  // blanks still takes the new scale.
  if (CommonScaleY(*text) == kParaNotSet && !text->Letters.empty()) {
    bool anyVisible = false;
    for (const CNewLetter& l : text->Letters) anyVisible = anyVisible || !l.IsBlank();
    if (anyVisible) return;
  }
  // The old scale is needed for the ratio: going from scale 2 to height 30 gives scale 3, and a
  // line spacing of 3 becomes 4.5. From a scale of 0 there is no ratio and the spacing stays. The
  // letters are not laid out anew here.
  const float old = graphic->scale;
  graphic->scale = height / 10;
  if (old != 0) graphic->LineSpacing = graphic->LineSpacing * graphic->scale / old;
}

void CTextEngine2::SetTextLength(CGraphic* graphic, float length) {
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!text || CommonScaleY(*text) == kParaNotSet) return;
  const double current = GetTextLength(graphic, nullptr);
  // Written as a negation so that a NaN length is turned away along with zero, before the
  // division.
  if (!(current > 0)) return;
  const float old = graphic->scale;
  // The measured length grows in step with the scale: a text 40 long at scale 2, wanted 60 long,
  // gets scale 3.
  graphic->scale = static_cast<float>(length / current * graphic->scale);
  if (old != 0) graphic->LineSpacing = graphic->LineSpacing * graphic->scale / old;
}

CGraphic* CTextEngine2::GetFrame(CGraphic* graphic, bool verify) {
  if (!graphic) return nullptr;
  CGraphic* frame = graphic->ParaTextFrame;
  // The cached frame is returned only with verify; without it the search below runs each time.
  if (verify && frame && frame->SourceID == graphic->LinkID) return frame;
  // Cleared before the early returns, so a failed search leaves no old frame behind.
  graphic->ParaTextFrame = nullptr;
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor || !graphic->LinkID.IsSet()) return nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position)) {
    if (g == graphic || !(g->Type & EO_SHAPE) || !(g->SourceID == graphic->LinkID)) continue;
    // The link is made in both directions: the same field leads from the frame to its text and
    // from the text to its frame.
    g->ParaTextFrame = graphic;
    g->Flags5 |= PF5_PARATEXT_FRAME;
    g->Type |= EO_SHAPE;
    graphic->ParaTextFrame = g;
    return g;
  }
  return nullptr;
}

void CTextEngine2::FitTextToFrame(CGraphic* frame, bool reformat, bool update) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!frame || !editor || !frame->SourceID.IsSet()) return;
  // The frame's source id is the text's link id, the reverse of the lookup in GetFrame.
  CGraphic* text = editor->FindByLinkId(frame->SourceID, frame);
  if (!text || !text->ParaText) return;
  if (reformat && update) text->Update(0, 0);
  // Placed before formatting, so the layout works with the new position. Without reformat this is
  // the only step, and update then has no effect.
  text->ParaText->PlaceInFrame(*text, *frame);
  if (reformat) {
    text->ParaText->FormatAndCopy(*text);
    if (update) text->Update(0, 0);
  }
}

void CTextEngine2::SetWrapWidth(CGraphic* graphic, float width) {
  if (!graphic || !graphic->ParaText) return;
  // The paragraph lays its letters out in its own units: the layout width
  // undone by the text's scale and its extend or condense.
  const float scale = graphic->scale * graphic->xScale;
  // A layout width of 300 at scale 2 and xScale 0.75 is stored as 200. A zero scale stores the
  // width unchanged to avoid the division.
  graphic->ParaText->WrapWidth = scale != 0 ? width / scale : width;
}

void CTextEngine2::SetLineSlant(CGraphic* graphic, int line, float slant) {
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!text || line < 0 || line >= static_cast<int>(text->Lines.size())) return;
  // A line holds indexes into the paragraph's letters, so the lines must still belong to the
  // current letters when this is called.
  for (int k : text->Lines[static_cast<std::size_t>(line)].Letters)
    text->Letters[static_cast<std::size_t>(k)].Slant = slant;
  graphic->RegenAndUpdate(0);
}

void CTextEngine2::SetLineColors(CGraphic* graphic, int line, const CColor6& fill,
                                 const STROKE& stroke) {
  CParaText* text = graphic ? graphic->ParaText : nullptr;
  if (!text || line < 0 || line >= static_cast<int>(text->Lines.size())) return;
  for (int k : text->Lines[static_cast<std::size_t>(line)].Letters) {
    CNewLetter& l = text->Letters[static_cast<std::size_t>(k)];
    l.FillColor = fill;
    l.Stroke = stroke;
  }
  // Regenerated once after the whole line is set, since a new layout may replace the lines being
  // walked.
  graphic->RegenAndUpdate(0);
}

