// Rebuilding a paragraph graphic's vectors after a change: layout, the
// graphic's bounds from its letters and the copy of the placed letters'
// outlines into its vector list; inserting a letter, and taking the
// letters' outlines back from vectors the user edited, with undo.
#include <algorithm>

#include "core/logs/ActivityLogScope.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PointList.h"
#include "platform/windows/Timers.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"
#include "text/UpdateLetterVecsAction.h"

namespace {


// Turns laid-out letters into the graphic's vector list, and edited vectors back into letters.
// Regeneration formats first, takes the bounds from the letters if they are drawn singly, and then
// copies the outlines of letters, bullets and list numbers, in that order. ReloadLetterVecs
// depends on this order, and on the same letters being skipped, to match vector sections to
// letters.
CPointList& PlacementsOf(CGraphic& graphic) {
  if (!graphic.PointList) graphic.PointList = new CPointList();
  return *graphic.PointList;
}

// Formatting, the graphic's bounds from its letters when they are drawn one
// by one, and the copy: what every regeneration after an edit runs.
void FormatBoundAndCopy(CParaText& text, CGraphic& graphic, bool updateGraphic) {
  CActivityLogScope scope("CParaText::RegenParaText", nullptr);
  if (updateGraphic) graphic.Update(0, 0);
  if (text.FormatParaText(graphic)) {
    // The copy below may leave early for letters drawn singly and then sets no bounds, so they are
    // worked out here.
    if (CParaText::DrawsSeparateLetters(&graphic)) text.CalcGraphicBounds(graphic);
    text.CopyFormattedLetterVecsInto(graphic, true, false);
  }
  if (updateGraphic) graphic.RegenAndUpdate(0);
}

}  // namespace

// full forces the copy even for letters drawn singly and, unless keepVectorPath is set, reports
// the path as changed. separateBefore is the drawing mode before the edit.
void CParaText::RegenParaText(CGraphic& graphic, bool full, bool updateGraphic,
                              bool separateBefore, bool keepVectorPath) {
  CActivityLogScope scope("CParaText::RegenParaText", nullptr);
  if (updateGraphic) graphic.Update(0, 0);
  if (FormatParaText(graphic)) {
    const bool separate = DrawsSeparateLetters(&graphic);
    // True when letters are drawn singly now or were before, so a change of mode in either
    // direction also renews the bounds.
    if (separate || separate != separateBefore) CalcGraphicBounds(graphic);
    CopyFormattedLetterVecsInto(graphic, true, full);
  }
  if (updateGraphic) {
    if (full && !keepVectorPath) graphic.OnVectorPathChanged(1);
    graphic.RegenAndUpdate(0);
  }
}

// For callers that refresh the display themselves: it neither updates nor regenerates the graphic.
void CParaText::FormatAndCopy(CGraphic& graphic) {
  if (!FormatParaText(graphic)) return;
  if (DrawsSeparateLetters(&graphic)) CalcGraphicBounds(graphic);
  CopyFormattedLetterVecsInto(graphic, true, false);
}

int CParaText::CopyFormattedLetterVecsInto(CGraphic& graphic, bool clear, bool forced) {
  const DWORD start = GetTickCount();
  TraceMsg("CParaText::CopyFormattedLetterVecsInto");
  // Letters drawn singly need no common vector list unless the graphic has effects or a copy is
  // forced. Leaving here keeps the old vectors and the dirty mark.
  if (!(graphic.Flags3 & PF3_EFFECTED) && HasFlags(PT_SEP_LETTER_DRAW) &&
      !HasFlags(PT_FORCE_VECTOR_COPY) && !forced)
    return 0;
  CPointList& placements = PlacementsOf(graphic);
  placements.Clear();
  if (clear) graphic.ClearVectorsAndCaches();
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  LetterColors.clear();
  LetterColors.reserve(Letters.size());
  auto copy = [&](const CNewLetter& l) {
    if (l.HasFlags(NL_HIDDEN | NL_LEFT_OUT)) return;
    l.CopyVecsInto(graphic, nullptr);
    // Added together with the outline, so placements follow the order of the copied letters and
    // hidden ones have no entry.
    placements.Points.emplace_back(l.PlacementX, l.PlacementY);
  };
  for (const CNewLetter& l : Letters) {
    // Hidden letters are entered too, which keeps each color at its letter's index. Bullets and
    // numbers have none.
    LetterColors.push_back(l.FillColor);
    copy(l);
  }
  for (const CNewLetter& l : Bullets) copy(l);
  for (const CNewLetter& l : NumberLetters) copy(l);
  // The laid-out vectors the graphic falls back on stay those just copied.
  LetterVectors.clear();
  LetterVectors.reserve(static_cast<std::size_t>(graphic.Vecs->GetCount()));
  for (VEC* v = graphic.Vecs->GetFirst(); v; v = graphic.Vecs->GetNext(v)) LetterVectors.push_back(*v);
  // The bounds of the outlines; a paragraph of blanks alone takes its
  // letters' boxes.
  const FRECT bounds = graphic.Vecs->GetBounds();
  if (bounds.left <= bounds.right && bounds.bottom <= bounds.top)
    graphic.Actual = bounds;
  else
    CalcGraphicBounds(graphic);
  SetDirty(false);
  TraceMsg("CParaText::CopyFormattedLetterVecsInto(): time = %d",
           static_cast<int>(GetTickCount() - start));
  return 0;
}

// use supplies a whole letter to start from, and settings then replaces its scales, shifts, slant,
// shear and rotation. An index outside the letters appends.
CNewLetter* CParaText::InsertCharBefore(CGraphic& graphic, CFontBase* font, int index,
                                        int character, bool regenerate, const CNewLetter* use,
                                        const CNewLetter* settings) {
  CActivityLogScope scope("CParaText::InsertCharBefore", nullptr);
  CNewLetter letter = use ? *use : CNewLetter();
  // A letter copied from use would otherwise share its serial with the original.
  letter.Serial = CNewLetter::NewSerial();
  const int previous = index - 1 >= 0 && index - 1 < GetLetterCount()
                           ? Letters[static_cast<std::size_t>(index - 1)].GetCode()
                           : 0;
  if (settings) {
    letter.ScaleX = settings->ScaleX;
    letter.ScaleY = settings->ScaleY;
    letter.MoveX = settings->MoveX;
    letter.MoveY = settings->MoveY;
    letter.Slant = settings->Slant;
    letter.Shear = settings->Shear;
    letter.Rotation = settings->Rotation;
  }
  int at = GetLetterCount();
  if (index >= 0 && index < GetLetterCount()) {
    at = index;
    // The position is capped because the text may be shorter than the letters.
    Text.insert(Text.begin() + std::min<std::size_t>(static_cast<std::size_t>(index), Text.size()),
                static_cast<char>(character));
    Letters.insert(Letters.begin() + index, letter);
  } else {
    Text += static_cast<char>(character);
    Letters.push_back(letter);
  }
  // Taken after the insertion, which may move the whole array in memory.
  CNewLetter& added = Letters[static_cast<std::size_t>(at)];
  added.Setup(font, character, previous, Flags);
  SetDirty(true);
  ++EditCount;
  const DWORD start = GetTickCount();
  if (regenerate) {
    if (DrawsSeparateLetters(&graphic)) {
      FormatParaText(graphic);
      // Left-aligned letters drawn singly need no more than the new layout; other alignments also
      // get new bounds and a forced copy.
      if (CBaseGraphic::GetTextAlignment(&graphic) != 0) {
        CalcGraphicBounds(graphic);
        CopyFormattedLetterVecsInto(graphic, true, true);
      }
    } else {
      FormatBoundAndCopy(*this, graphic, true);
    }
    // Comes last, since the frame alignment rests on the graphic's new size.
    if (graphic.ParaTextFrame) PlaceInFrame(graphic, *graphic.ParaTextFrame);
  }
  TraceMsg("InsertCharBefore() heavy time: %d",
           regenerate ? static_cast<int>(GetTickCount() - start) : 0);
  // Points into Letters, so it holds until letters are next added or removed.
  return &Letters[static_cast<std::size_t>(at)];
}

// Walks the sections and the shown letters side by side. With letters A, B and C and B hidden, the
// second section goes to C.
void CParaText::ReloadLetterVecs(CGraphic& graphic, bool withUndo) {
  CUpdateLetterVecsAction* action = withUndo ? new CUpdateLetterVecsAction(&graphic, true) : nullptr;
  if (graphic.Vecs) {
    // Hidden letters were copied without a section, so the sections name
    // the shown letters in text order.
    const int n = GetLetterCount();
    int next = 0;
    for (VEC* v = graphic.Vecs->GetFirst(); v; v = graphic.Vecs->GetNext(v)) {
      // Only the vector that opens a section matters here; the letter reads on from it.
      if (v->flags != VT_NEWPART) continue;
      while (next < n && Letters[static_cast<std::size_t>(next)].HasFlags(NL_HIDDEN | NL_LEFT_OUT)) ++next;
      // Sections left over belong to bullets and list numbers, which were copied after the
      // letters.
      if (next >= n) break;
      CNewLetter& l = Letters[static_cast<std::size_t>(next++)];
      // A blank uses up its section without reading it.
      if (!l.IsBlank()) l.ReloadVecsFromGraphic(graphic, v, action);
    }
  }
  if (action) action->Commit();
  // Must follow the walk, since the copy clears the vectors that v points to.
  FormatBoundAndCopy(*this, graphic, true);
}
